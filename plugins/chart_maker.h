// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDate>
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

// Bars grouped by category, counted from zero.
struct BarChartData {
    QString title;
    QStringList categories;
    QList<BarSeriesData> series;
};

// One line of points: x is a day's start in milliseconds since the epoch, y a
// percentage.
struct LineSeriesData {
    QString name;
    QList<QPointF> points;
};

// Lines of percentages over the days from `firstDay` to `lastDay`.
struct TrendChartData {
    QString title;
    QDate firstDay;
    QDate lastDay;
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
#define TALLIMO_CHART_MAKER_ID "org.tallimo.ChartMaker/1"
Q_DECLARE_INTERFACE(ChartMaker, TALLIMO_CHART_MAKER_ID)
