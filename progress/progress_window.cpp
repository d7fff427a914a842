// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progress_window.h"

#include "core/error.h"
#include "core/settings.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/plugins.h"
#include "platform/window_frame.h"
#include "plugins/chart_maker.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int questionsToShow = 10;

const QStringList operationNames{QStringLiteral("Addition (+)"), QStringLiteral("Subtraction (-)"),
                                 QStringLiteral("Multiplication (x)"),
                                 QStringLiteral("Division (:)")};
const QStringList periodNames{QStringLiteral("Today"), QStringLiteral("Last 7 days"),
                              QStringLiteral("Last 30 days"), QStringLiteral("All time")};

QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& heads) {
    auto* table = new QTableWidget(0, int(heads.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(heads);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // Rows as high as their text, so that all twelve fit without scrolling.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setMinimumSectionSize(1);
    return table;
}

void setCell(QTableWidget& table, int row, int column, const QString& text,
             Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    table.setItem(row, column, item);
}

QString percent(const Tally& tally) {
    return tally.total() ? QStringLiteral("%1 %").arg(tally.percentRight(), 0, 'f', 0)
                         : QStringLiteral("-");
}

QWidget* makeChartPlace(QWidget* parent, const char* name) {
    auto* place = new QWidget(parent);
    place->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    return place;
}

// Puts a chart, made by the chart plugin, into its place in the window in
// the stead of the one shown before; without the plugin, the place says why.
void showChart(QWidget& place, const char* name,
               const std::function<QWidget*(ChartMaker&, QWidget*)>& make) {
    while (QLayoutItem* shown = place.layout()->takeAt(0)) {
        delete shown->widget();
        delete shown;
    }
    QString refusal;
    QWidget* chart = nullptr;
    if (ChartMaker* charts = optionalPart<ChartMaker>(chartsPluginName(), &refusal)) {
        try {
            chart = make(*charts, &place);
        } catch (...) {
            refusePlugin(chartsPluginName(), QStringLiteral("it failed to draw a chart"));
            optionalPart<ChartMaker>(chartsPluginName(), &refusal);
        }
    }
    if (!chart) {
        auto* reason = new QLabel(refusal, &place);
        reason->setTextFormat(Qt::PlainText);
        reason->setWordWrap(true);
        reason->setAlignment(Qt::AlignCenter);
        chart = reason;
    }
    chart->setObjectName(QLatin1String(name));
    place.layout()->addWidget(chart);
}

} // namespace

ProgressWindow::ProgressWindow(const QString& logPath, QWidget* parent,
                               std::function<QDateTime()> clock)
    : QDialog(parent), logPath(logPath), clock(std::move(clock)) {
    setObjectName(QStringLiteral("progressWindow"));
    createControls();
    connectHandlers();
    runHandler([this] { onCreate(); });
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::createControls() {
    setWindowTitle(QStringLiteral("Progress"));
    setSizeGripEnabled(true);
    resize(780, 720);

    periodChoice = new QComboBox(this);
    periodChoice->setObjectName(QStringLiteral("periodChoice"));
    periodChoice->addItems(periodNames);
    periodChoice->setCurrentIndex(int(Period::LastSevenDays));
    auto* periodLabel = new QLabel(QStringLiteral("&Period:"), this);
    periodLabel->setBuddy(periodChoice);

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    unreadableText = new QLabel(pages);
    unreadableText->setObjectName(QStringLiteral("unreadableText"));
    unreadableText->setWordWrap(true);
    unreadableText->setTextFormat(Qt::PlainText);
    unreadableText->setAlignment(Qt::AlignCenter);

    auto* figures = new QWidget(pages);
    tallyTable =
        makeTable(figures, "tallyTable",
                  {QStringLiteral("Operation"), QStringLiteral("Level"), QStringLiteral("Right"),
                   QStringLiteral("Wrong"), QStringLiteral("% right")});
    barChartPlace = makeChartPlace(figures, "barChartPlace");
    trendChartPlace = makeChartPlace(figures, "trendChartPlace");
    const QStringList questionHeads{QStringLiteral("Question"), QStringLiteral("Wrong"),
                                    QStringLiteral("Asked"), QStringLiteral("Seconds")};
    mostMissedList = makeTable(figures, "mostMissedList", questionHeads);
    slowestList = makeTable(figures, "slowestList", questionHeads);

    auto* grid = new QGridLayout(figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(tallyTable, 0, 0);
    grid->addWidget(barChartPlace, 0, 1);
    grid->addWidget(trendChartPlace, 1, 0, 1, 2);
    auto* missedBox = new QVBoxLayout;
    missedBox->addWidget(new QLabel(QStringLiteral("Most missed"), figures));
    missedBox->addWidget(mostMissedList);
    auto* slowBox = new QVBoxLayout;
    slowBox->addWidget(new QLabel(QStringLiteral("Slowest"), figures));
    slowBox->addWidget(slowestList);
    grid->addLayout(missedBox, 2, 0);
    grid->addLayout(slowBox, 2, 1);
    grid->setRowStretch(1, 1);
    pages->addWidget(figures);
    pages->addWidget(unreadableText);

    exportButton = new QPushButton(QStringLiteral("&Export CSV..."), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    startAfreshButton = new QPushButton(QStringLiteral("&Start afresh..."), this);
    startAfreshButton->setObjectName(QStringLiteral("startAfreshButton"));
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(periodLabel);
    top->addWidget(periodChoice);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(exportButton);
    bottom->addWidget(startAfreshButton);
    bottom->addStretch();
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);
    centreOnScreen(*this);
}

void ProgressWindow::connectHandlers() {
    connectHandler(periodChoice, &QComboBox::currentIndexChanged, this,
                   &ProgressWindow::onPeriodChosen);
    connectHandler(exportButton, &QPushButton::clicked, this, &ProgressWindow::onExportClicked);
    connectHandler(startAfreshButton, &QPushButton::clicked, this,
                   &ProgressWindow::onStartAfreshClicked);
    connectHandler(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

Period ProgressWindow::period() const {
    return Period(periodChoice->currentIndex());
}

void ProgressWindow::onCreate() {
    try {
        log = std::make_unique<AnswerLog>(logPath);
    } catch (const TallimoError& error) {
        // The window says why there are no figures; the file stays as it is.
        showUnreadable(error.message());
        throw;
    }
    showFigures();
}

void ProgressWindow::showUnreadable(const QString& message) {
    unreadableText->setText(message);
    pages->setCurrentWidget(unreadableText);
    for (QWidget* control :
         {static_cast<QWidget*>(periodChoice), static_cast<QWidget*>(exportButton),
          static_cast<QWidget*>(startAfreshButton)})
        control->setEnabled(false);
}

void ProgressWindow::onPeriodChosen() {
    if (log)
        showFigures();
}

void ProgressWindow::showFigures() {
    const QDateTime now = clock();
    const TallyTable table = log->tally(period(), now);
    showTally(table);
    showBarChart(table);
    showTrend(log->dailyAccuracy(now));
    showQuestions(*mostMissedList, log->mostMissed(period(), now, questionsToShow));
    showQuestions(*slowestList, log->slowest(period(), now, questionsToShow));
}

void ProgressWindow::showTally(const TallyTable& table) {
    tallyTable->setRowCount(0);
    tallyTable->setRowCount(12);
    for (int operation = 0; operation < 4; ++operation) {
        for (int level = 0; level < 3; ++level) {
            const int row = operation * 3 + level;
            const Tally& tally = table[operation][level];
            setCell(*tallyTable, row, 0, level == 0 ? operationNames[operation] : QString(),
                    Qt::AlignLeft | Qt::AlignVCenter);
            setCell(*tallyTable, row, 1, QString::number(level + 1));
            setCell(*tallyTable, row, 2, QString::number(tally.right));
            setCell(*tallyTable, row, 3, QString::number(tally.wrong));
            setCell(*tallyTable, row, 4, percent(tally));
        }
    }
    tallyTable->setMinimumHeight(tallyTable->horizontalHeader()->sizeHint().height() +
                                 12 * tallyTable->verticalHeader()->sectionSizeHint(0) +
                                 2 * tallyTable->frameWidth());
}

void ProgressWindow::showBarChart(const TallyTable& table) {
    BarSeriesData right{QStringLiteral("Right"), QColor(0x2e, 0x9d, 0x4a), {}};
    BarSeriesData wrong{QStringLiteral("Wrong"), QColor(0xd9, 0x4b, 0x3b), {}};
    for (const auto& levels : table) {
        Tally sum;
        for (const Tally& tally : levels) {
            sum.right += tally.right;
            sum.wrong += tally.wrong;
        }
        right.values.append(double(sum.right));
        wrong.values.append(double(sum.wrong));
    }
    const BarChartData chart{
        QStringLiteral("Right and wrong by operation"),
        {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("x"), QStringLiteral(":")},
        {right, wrong}};
    showChart(*barChartPlace, "barChart", [&chart](ChartMaker& charts, QWidget* place) {
        return charts.makeBarChart(chart, place);
    });
}

void ProgressWindow::showTrend(const QList<DayAccuracy>& days) {
    const QDate today = clock().toLocalTime().date();
    TrendChartData chart{
        QStringLiteral("% right per day, last 30 days"), today.addDays(-29), today, {}};
    for (const Operation operation : allOperations) {
        LineSeriesData line{operationNames[qsizetype(positionOf(operation))], {}};
        for (const DayAccuracy& day : days) {
            if (day.operation == operation)
                line.points.append(
                    {double(day.day.startOfDay().toMSecsSinceEpoch()), day.percentRight});
        }
        chart.series.append(line);
    }
    showChart(*trendChartPlace, "trendChart", [&chart](ChartMaker& charts, QWidget* place) {
        return charts.makeTrendChart(chart, place);
    });
}

void ProgressWindow::showQuestions(QTableWidget& list, const QList<QuestionToPractise>& questions) {
    list.setRowCount(0);
    list.setRowCount(int(questions.size()));
    for (int row = 0; row < questions.size(); ++row) {
        const QuestionToPractise& question = questions[row];
        setCell(list, row, 0, question.question, Qt::AlignLeft | Qt::AlignVCenter);
        setCell(list, row, 1, QString::number(question.wrong));
        setCell(list, row, 2, QString::number(question.asked));
        setCell(list, row, 3, QString::number(question.averageSeconds, 'f', 1));
    }
}

void ProgressWindow::onExportClicked() {
    FileDialogRequest request;
    request.title = QStringLiteral("Export CSV");
    request.filter = QStringLiteral("CSV file (*.csv)");
    request.initialFile = QStringLiteral("tallimo-answers.csv");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = Platform::instance().chooseSaveFile(this, request);
    if (path.isEmpty())
        return;
    const QByteArray bytes = answersAsCsv(log->answers(period(), clock())).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TallimoError::cannotCreateFile(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw TallimoError::cannotCreateFile(path, file.errorString());
}

void ProgressWindow::onStartAfreshClicked() {
    if (!Platform::instance().askYesNo(
            QStringLiteral("Start afresh"),
            QStringLiteral("Forget every answer and set the right and wrong counts to 0?")))
        return;
    log->clear();
    Settings settings;
    settings.setText(Setting::RightAnswerCount, QStringLiteral("0"));
    settings.setText(Setting::WrongAnswerCount, QStringLiteral("0"));
    showFigures();
}
