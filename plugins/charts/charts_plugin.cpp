// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/chart_maker.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// What the chart library keeps free around each axis label, with a little
// to spare: a label given less room is cut short to "...".
constexpr qreal labelSpacing = 14;
// The most steps a count axis is divided into.
constexpr int mostCountSteps = 5;

// How many labels of the given extent fit one after another along `length`.
int labelsThatFit(qreal length, qreal labelExtent) {
    return int(length / (labelExtent + labelSpacing));
}

qreal labelHeight(const QAbstractAxis& axis) {
    return QFontMetricsF(axis.labelsFont()).height();
}

// Whole numbers from 0 to the top of the count axis, `step` apart: 1, 2 or
// 5 times a power of ten, so that no count is labelled twice, however small.
struct CountScale {
    int top = 1;
    int step = 1;
};

CountScale countScale(double largest, int steps) {
    for (int power = 1;; power *= 10) {
        for (const int factor : {1, 2, 5}) {
            const int step = factor * power;
            const int needed = std::max(1, int(std::ceil(largest / step)));
            if (needed <= steps)
                return {needed * step, step};
        }
    }
}

// Divides the count axis into as many whole steps as its labels have room
// for along the plot's height.
void scaleCounts(QValueAxis& counts, double largest, qreal plotHeight) {
    const int steps =
        std::clamp(labelsThatFit(plotHeight, labelHeight(counts)) - 1, 1, mostCountSteps);
    const CountScale scale = countScale(largest, steps);
    counts.setRange(0, scale.top);
    counts.setTickCount(scale.top / scale.step + 1);
}

// 0 to 100 in as many equal steps as the labels have room for.
void scaleShares(QValueAxis& shares, qreal plotHeight) {
    const int fit = labelsThatFit(plotHeight, labelHeight(shares));
    for (const int ticks : {6, 5, 3}) {
        if (ticks <= fit) {
            shares.setTickCount(ticks);
            return;
        }
    }
    shares.setTickCount(2);
}

// Labels every day, every other day, every week or every two, four ...
// weeks, counting back from the last, so that the labels have room along the plot's
// width: the axis shares its width among its labels and one more.
void labelDays(QCategoryAxis& axis, const QStringList& days, qreal plotWidth) {
    const QFontMetricsF metrics(axis.labelsFont());
    qreal widest = 0;
    for (const QString& day : days)
        widest = std::max(widest, metrics.horizontalAdvance(day));
    const int fit = labelsThatFit(plotWidth, widest);
    const auto lastDay = int(days.size()) - 1;
    int step = 1;
    while (step <= lastDay && lastDay / step + 2 > fit)
        step = step == 1 ? 2 : (step == 2 ? 7 : 2 * step);
    QList<int> labelled;
    for (int day = lastDay; day >= 0; day -= step)
        labelled.prepend(day);
    QStringList wanted;
    for (const int day : labelled)
        wanted.append(days.at(day));
    if (axis.categoriesLabels() == wanted)
        return;
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    for (const int day : labelled)
        axis.append(days.at(day), day);
}

// The chart in the window's own font, which the labels' room is measured in,
// rather than the chart library's fixed one; the title in bold.
void useFontOf(const QWidget& parent, QChart& chart) {
    const QFont font = parent.font();
    QFont title = font;
    title.setBold(true);
    chart.setTitleFont(title);
    chart.legend()->setFont(font);
    for (QAbstractAxis* axis : chart.axes())
        axis->setLabelsFont(font);
}

bool isBesidePlot(const QLegend& legend) {
    return legend.alignment() & (Qt::AlignLeft | Qt::AlignRight);
}

// The width the legend's names need: side by side below the plot, the sum
// of theirs, each with its marker, no wider than a line of text is high, and
// the room around it; beside the plot, the widest.
qreal legendWidth(QLegend& legend) {
    if (isBesidePlot(legend))
        return legend.effectiveSizeHint(Qt::PreferredSize).width();
    const QFontMetricsF metrics(legend.font());
    qreal width = 0;
    for (const QLegendMarker* marker : legend.markers())
        width += metrics.horizontalAdvance(marker->label()) + metrics.height() + labelSpacing;
    return width;
}

// Wide enough for the title, for the legend's names in full and for a plot
// with its axes: a legend given less cuts its names short.
int minimumWidth(QChart& chart) {
    constexpr qreal smallestPlot = 240;
    const qreal legend = legendWidth(*chart.legend());
    const qreal title = QFontMetricsF(chart.titleFont()).horizontalAdvance(chart.title());
    const qreal contents = isBesidePlot(*chart.legend()) ? std::max(title, smallestPlot + legend)
                                                         : std::max({title, legend, smallestPlot});
    const QMargins margins = chart.margins();
    return int(std::ceil(contents + labelSpacing)) + margins.left() + margins.right();
}

QChartView* viewOf(QChart* chart, Qt::Alignment legendPlace, QWidget* parent) {
    chart->legend()->setAlignment(legendPlace);
    // The plot gets the room a rounded card's margins would take.
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(8, 4, 8, 4));
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(minimumWidth(*chart) + 2 * view->frameWidth(), 160);
    return view;
}

} // namespace

// Draws the progress window's charts with Qt's chart library. The axes are
// labelled anew whenever the plot changes size, so that every label has the
// room it needs in any font.
class ChartsPlugin : public QObject, public ChartMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TALLIMO_CHART_MAKER_ID)
    Q_INTERFACES(ChartMaker)

public:
    QWidget* makeBarChart(const BarChartData& data, QWidget* parent) override {
        auto* series = new QBarSeries;
        double largest = 0;
        for (const BarSeriesData& bars : data.series) {
            auto* set = new QBarSet(bars.name);
            set->setColor(bars.colour);
            set->append(bars.values);
            series->append(set);
            for (const double value : bars.values)
                largest = std::max(largest, value);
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
        chart->addAxis(counts, Qt::AlignLeft);
        series->attachAxis(counts);
        useFontOf(*parent, *chart);
        scaleCounts(*counts, largest, 0);
        // Queued: the axes change the layout that reports the plot's size.
        connect(
            chart, &QChart::plotAreaChanged, chart,
            [counts, largest](const QRectF& plot) { scaleCounts(*counts, largest, plot.height()); },
            Qt::QueuedConnection);
        return viewOf(chart, Qt::AlignBottom, parent);
    }

    QWidget* makeTrendChart(const TrendChartData& data, QWidget* parent) override {
        auto* chart = new QChart;
        chart->setTitle(data.title);
        auto* days = new QCategoryAxis;
        days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Half a day beyond the first and the last, so that both are drawn
        // whole rather than cut in half at the plot's edge.
        days->setRange(-0.5, double(data.days.size()) - 0.5);
        days->setStartValue(-0.5);
        auto* shares = new QValueAxis;
        shares->setRange(0, 100);
        shares->setLabelFormat(QStringLiteral("%d %%"));
        chart->addAxis(days, Qt::AlignBottom);
        chart->addAxis(shares, Qt::AlignLeft);
        for (const LineSeriesData& points : data.series) {
            auto* line = new QLineSeries;
            line->setName(points.name);
            line->setPointsVisible(true);
            line->append(points.points);
            chart->addSeries(line);
            line->attachAxis(days);
            line->attachAxis(shares);
        }
        useFontOf(*parent, *chart);
        labelDays(*days, data.days, 0);
        connect(
            chart, &QChart::plotAreaChanged, chart,
            [days, shares, labels = data.days](const QRectF& plot) {
                labelDays(*days, labels, plot.width());
                scaleShares(*shares, plot.height());
            },
            Qt::QueuedConnection);
        return viewOf(chart, Qt::AlignRight, parent);
    }
};

#include "charts_plugin.moc"
