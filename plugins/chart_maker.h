// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

// One coloured series of bars, a value for each category.
struct BarSeriesData {
    QString name;
    QColor colour;
    QList<double> values;
};

// Bars of counts grouped by category, counted from zero in whole numbers.
struct BarChartData {
    QString title;
    QStringList categories;
    QList<BarSeriesData> series;
};

// One line of points: x is the place of a day among the chart's days,
// counted from 0, y a percentage.
struct LineSeriesData {
    QString name;
    QList<QPointF> points;
};

// Lines of percentages over consecutive days, each day drawn whole, the
// first and the last too.
struct TrendChartData {
    QString title;
    // The label of each day, oldest first; the chart shows those of as many
    // days as fit, counting back from the last.
    QStringList days;
    QList<LineSeriesData> series;
};

// Draws the progress window's charts. Loaded as a plugin, so that starting
// the program does not load the chart library: the progress window does.
class ChartMaker {
public:
    virtual ~ChartMaker() = default;
    // Each returns a new chart widget, a child of `parent`.
    virtual QWidget* makeBarChart(const BarChartData& chart, QWidget* parent) = 0;
    virtual QWidget* makeTrendChart(const TrendChartData& chart, QWidget* parent) = 0;
};

// The version after the slash changes with every change to the classes above,
// so a plugin built against another one is refused rather than called.
#define TALLIMO_CHART_MAKER_ID "org.tallimo.ChartMaker/2"
Q_DECLARE_INTERFACE(ChartMaker, TALLIMO_CHART_MAKER_ID)
