// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/chart_maker.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

namespace {

QChartView* viewOf(QChart* chart, QWidget* parent) {
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(280, 200);
    return view;
}

} // namespace

// Draws the progress window's charts with Qt's chart library.
class ChartsPlugin : public QObject, public ChartMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TALLIMO_CHART_MAKER_ID)
    Q_INTERFACES(ChartMaker)

public:
    QWidget* makeBarChart(const BarChartData& data, QWidget* parent) override {
        auto* series = new QBarSeries;
        for (const BarSeriesData& bars : data.series) {
            auto* set = new QBarSet(bars.name);
            set->setColor(bars.colour);
            set->append(bars.values);
            series->append(set);
        }
        auto* chart = new QChart;
        chart->setTitle(data.title);
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->append(data.categories);
        chart->addAxis(categories, Qt::AlignBottom);
        series->attachAxis(categories);
        auto* counts = new QValueAxis;
        counts->setLabelFormat(QStringLiteral("%d"));
        counts->setMin(0);
        chart->addAxis(counts, Qt::AlignLeft);
        series->attachAxis(counts);
        counts->applyNiceNumbers();
        return viewOf(chart, parent);
    }

    QWidget* makeTrendChart(const TrendChartData& data, QWidget* parent) override {
        auto* chart = new QChart;
        chart->setTitle(data.title);
        auto* time = new QDateTimeAxis;
        time->setFormat(QStringLiteral("d MMM"));
        time->setRange(data.firstDay.startOfDay(), data.lastDay.startOfDay());
        time->setTickCount(6);
        auto* share = new QValueAxis;
        share->setRange(0, 100);
        share->setLabelFormat(QStringLiteral("%d %%"));
        chart->addAxis(time, Qt::AlignBottom);
        chart->addAxis(share, Qt::AlignLeft);
        for (const LineSeriesData& points : data.series) {
            auto* line = new QLineSeries;
            line->setName(points.name);
            line->setPointsVisible(true);
            line->append(points.points);
            chart->addSeries(line);
            line->attachAxis(time);
            line->attachAxis(share);
        }
        return viewOf(chart, parent);
    }
};

#include "charts_plugin.moc"
