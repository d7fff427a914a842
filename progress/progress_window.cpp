// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progress_window.h"

#include "core/error.h"
#include "core/language_lines.h"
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
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int questionsToShow = 10;
constexpr int trendDays = 30;

// The name of each period, in the order of Period.
constexpr LanguageLine periodNames[] = {LanguageLine::Today, LanguageLine::LastSevenDays,
                                        LanguageLine::LastThirtyDays, LanguageLine::AllTime};

QString buttonCaption(const LanguageLines& lines, LanguageLine line) {
    return QStringLiteral("&") + lines.text(line) + QStringLiteral("...");
}

// A column head of several words in two lines, broken at the space nearest
// its middle, so that a column of short numbers stays narrow in any language;
// a break that would leave a line of one or two characters is not made.
QString inTwoLines(const QString& head) {
    constexpr qsizetype shortestLine = 3;
    qsizetype best = -1;
    for (qsizetype at = head.indexOf(QLatin1Char(' ')); at >= 0;
         at = head.indexOf(QLatin1Char(' '), at + 1)) {
        if (at < shortestLine || head.size() - at - 1 < shortestLine)
            continue;
        if (best < 0 || std::abs(head.size() - 2 * at) < std::abs(head.size() - 2 * best))
            best = at;
    }
    return best < 0 ? head : head.left(best) + QLatin1Char('\n') + head.mid(best + 1);
}

QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& heads) {
    auto* table = new QTableWidget(0, int(heads.size()), parent);
    table->setObjectName(QLatin1String(name));
    QStringList shownHeads{heads.first()};
    for (const QString& head : heads.sliced(1))
        shownHeads.append(inTwoLines(head));
    table->setHorizontalHeaderLabels(shownHeads);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab goes on to the next control rather than from cell to cell, which
    // would hold a keyboard user inside the table; the arrows read the cells.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretched last column is otherwise never narrower than a default
    // column, however little it holds.
    table->horizontalHeader()->setDefaultSectionSize(
        table->horizontalHeader()->minimumSectionSize());
    table->horizontalHeader()->setStretchLastSection(true);
    // Rows as high as one line of their text, so that all twelve of the
    // figures fit: a cell wraps only while its column is still narrow.
    table->setWordWrap(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setMinimumSectionSize(1);
    return table;
}

// As high as its rows and at least as wide as its columns, so that all of it
// shows without scrolling, which would take a row's or a column's room for
// its bar.
void fitToContents(QTableWidget& table) {
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The room each column's cells need, which QTableView keeps to itself.
    const QAbstractItemView& cells = table;
    const QHeaderView& columns = *table.horizontalHeader();
    int width = 2 * table.frameWidth();
    for (int column = 0; column < table.columnCount(); ++column)
        width += std::max(cells.sizeHintForColumn(column), columns.sectionSizeHint(column));
    QHeaderView& rows = *table.verticalHeader();
    rows.resizeSections(QHeaderView::ResizeToContents);
    table.setMinimumWidth(width);
    table.setFixedHeight(2 * table.frameWidth() + columns.sizeHint().height() + rows.length());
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
void showChart(QWidget& place, const char* name, const QString& spokenName,
               const QString& description,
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
    chart->setAccessibleName(spokenName);
    chart->setAccessibleDescription(description);
    place.layout()->addWidget(chart);
}

} // namespace

ProgressWindow::ProgressWindow(const LanguageLines& lines, const QString& logPath, QWidget* parent,
                               std::function<QDateTime()> clock)
    : QDialog(parent), lines(lines), logPath(logPath), clock(std::move(clock)) {
    setObjectName(QStringLiteral("progressWindow"));
    createControls();
    connectHandlers();
    runHandler([this] { onCreate(); });
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::createControls() {
    setWindowTitle(lines.text(LanguageLine::Progress));
    setSizeGripEnabled(true);
    resize(780, 720);

    periodChoice = new QComboBox(this);
    periodChoice->setObjectName(QStringLiteral("periodChoice"));
    for (const LanguageLine name : periodNames)
        periodChoice->addItem(lines.text(name));
    periodChoice->setCurrentIndex(int(Period::LastSevenDays));
    auto* periodLabel =
        new QLabel(QStringLiteral("&") + lines.text(LanguageLine::Period) + QLatin1Char(':'), this);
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
                  {lines.text(LanguageLine::Operation), lines.text(LanguageLine::Level),
                   lines.text(LanguageLine::RightAnswers), lines.text(LanguageLine::WrongAnswers),
                   lines.text(LanguageLine::PercentRight)});
    barChartPlace = makeChartPlace(figures, "barChartPlace");
    // As high as the figures beside it, leaving the rest of the height to
    // the trend and the questions.
    barChartPlace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    trendChartPlace = makeChartPlace(figures, "trendChartPlace");
    const QStringList questionHeads{
        lines.text(LanguageLine::Question), lines.text(LanguageLine::WrongAnswers),
        lines.text(LanguageLine::Asked), lines.text(LanguageLine::SecondsToRightAnswer)};
    mostMissedList = makeTable(figures, "mostMissedList", questionHeads);
    slowestList = makeTable(figures, "slowestList", questionHeads);
    tallyTable->setAccessibleName(lines.text(LanguageLine::TallyTableName));
    mostMissedList->setAccessibleName(lines.text(LanguageLine::MostMissed));
    slowestList->setAccessibleName(lines.text(LanguageLine::Slowest));

    auto* grid = new QGridLayout(figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(tallyTable, 0, 0);
    grid->addWidget(barChartPlace, 0, 1);
    grid->addWidget(trendChartPlace, 1, 0, 1, 2);
    auto* missedBox = new QVBoxLayout;
    missedBox->addWidget(new QLabel(lines.text(LanguageLine::MostMissed), figures));
    missedBox->addWidget(mostMissedList);
    auto* slowBox = new QVBoxLayout;
    slowBox->addWidget(new QLabel(lines.text(LanguageLine::Slowest), figures));
    slowBox->addWidget(slowestList);
    grid->addLayout(missedBox, 2, 0);
    grid->addLayout(slowBox, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);
    pages->addWidget(figures);
    pages->addWidget(unreadableText);

    exportButton = new QPushButton(buttonCaption(lines, LanguageLine::ExportCsv), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    startAfreshButton = new QPushButton(buttonCaption(lines, LanguageLine::StartAfresh), this);
    startAfreshButton->setObjectName(QStringLiteral("startAfreshButton"));
    closeButton = new QPushButton(lines.text(LanguageLine::Close), this);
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
    // Made anew for each period, the charts would come last to Tab: they go
    // back after the tally, as they stand in the window.
    QWidget* previous = tallyTable;
    for (QWidget* place : {barChartPlace, trendChartPlace}) {
        QWidget* chart = place->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (chart && (chart->focusPolicy() & Qt::TabFocus)) {
            setTabOrder(previous, chart);
            previous = chart;
        }
    }
    showQuestions(*mostMissedList, log->mostMissed(period(), now, questionsToShow));
    showQuestions(*slowestList, log->slowest(period(), now, questionsToShow));
}

void ProgressWindow::showTally(const TallyTable& table) {
    tallyTable->setRowCount(0);
    tallyTable->setRowCount(12);
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels) {
            const int row = int(positionOf(operation) * allLevels.size() + positionOf(level));
            const Tally& tally = table[positionOf(operation)][positionOf(level)];
            setCell(*tallyTable, row, 0,
                    level == allLevels.front() ? operationCaption(lines, operation) : QString(),
                    Qt::AlignLeft | Qt::AlignVCenter);
            setCell(*tallyTable, row, 1, QString::number(storedNumber(level)));
            setCell(*tallyTable, row, 2, QString::number(tally.right));
            setCell(*tallyTable, row, 3, QString::number(tally.wrong));
            setCell(*tallyTable, row, 4, percent(tally));
        }
    }
    fitToContents(*tallyTable);
}

void ProgressWindow::showBarChart(const TallyTable& table) {
    BarSeriesData right{lines.text(LanguageLine::RightAnswers), QColor(0x2e, 0x9d, 0x4a), {}};
    BarSeriesData wrong{lines.text(LanguageLine::WrongAnswers), QColor(0xd9, 0x4b, 0x3b), {}};
    for (const auto& levels : table) {
        Tally sum;
        for (const Tally& tally : levels) {
            sum.right += tally.right;
            sum.wrong += tally.wrong;
        }
        right.values.append(double(sum.right));
        wrong.values.append(double(sum.wrong));
    }
    BarChartData chart{periodChoice->currentText(), {}, {right, wrong}};
    // What the bars show, in words: "Add (+): Right answers 5, Wrong answers 2; ...".
    QStringList described;
    for (const Operation operation : allOperations) {
        chart.categories.append(operationSign(operation));
        const int index = int(positionOf(operation));
        described << operationCaption(lines, operation) + QStringLiteral(": ") + right.name +
                         QLatin1Char(' ') + QString::number(right.values.at(index)) +
                         QStringLiteral(", ") + wrong.name + QLatin1Char(' ') +
                         QString::number(wrong.values.at(index));
    }
    showChart(*barChartPlace, "barChart",
              lines.text(LanguageLine::BarChartName) + QStringLiteral(", ") + chart.title,
              described.join(QStringLiteral("; ")), [&chart](ChartMaker& charts, QWidget* place) {
                  return charts.makeBarChart(chart, place);
              });
}

void ProgressWindow::showTrend(const QList<DayAccuracy>& days) {
    const QDate firstDay = clock().toLocalTime().date().addDays(1 - trendDays);
    TrendChartData chart{lines.text(LanguageLine::PercentRight) + QStringLiteral(" \u2013 ") +
                             lines.text(LanguageLine::LastThirtyDays),
                         {},
                         {}};
    // The pack's format, with the English month names it promises.
    const QString dayFormat = lines.text(LanguageLine::TrendDayFormat);
    for (int day = 0; day < trendDays; ++day)
        chart.days.append(QLocale::c().toString(firstDay.addDays(day), dayFormat));
    // What the lines show, in words: "Add (+): 3 Mar: 80 %, 4 Mar: 75 %; ...".
    QStringList described;
    for (const Operation operation : allOperations) {
        LineSeriesData line{operationCaption(lines, operation), {}};
        QStringList dayValues;
        for (const DayAccuracy& day : days) {
            if (day.operation != operation)
                continue;
            line.points.append({double(firstDay.daysTo(day.day)), day.percentRight});
            dayValues << lines.text(LanguageLine::ChartDayValue)
                             .arg(QLocale::c().toString(day.day, dayFormat))
                             .arg(day.percentRight, 0, 'f', 0);
        }
        described << line.name + QStringLiteral(": ") +
                         (dayValues.isEmpty() ? lines.text(LanguageLine::NoAnswersYet)
                                              : dayValues.join(QStringLiteral(", ")));
        chart.series.append(line);
    }
    showChart(*trendChartPlace, "trendChart", chart.title, described.join(QStringLiteral("; ")),
              [&chart](ChartMaker& charts, QWidget* place) {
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
        setCell(list, row, 3,
                question.secondsToRight ? QString::number(*question.secondsToRight, 'f', 1)
                                        : QStringLiteral("-"));
    }
}

void ProgressWindow::onExportClicked() {
    FileDialogRequest request;
    request.title = lines.text(LanguageLine::ExportCsv);
    request.filter = QStringLiteral("CSV (*.csv)");
    request.initialFile = QStringLiteral("tallimo-answers.csv");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = Platform::instance().chooseSaveFile(this, request);
    if (path.isEmpty())
        return;
    const QByteArray bytes = answersAsCsv(log->answers(period(), clock()), log->pupils()).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TallimoError::cannotCreateFile(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw TallimoError::cannotCreateFile(path, file.errorString());
}

// Every answer goes for good, so Enter alone must not say yes.
void ProgressWindow::onStartAfreshClicked() {
    if (!Platform::instance().askYesNo(
            lines.text(LanguageLine::StartAfresh), lines.text(LanguageLine::StartAfreshQuestion),
            {lines.text(LanguageLine::Yes), lines.text(LanguageLine::No)}, YesNoAnswer::No))
        return;
    log->clear(wholeClass);
    Settings settings;
    settings.setText(Setting::RightAnswerCount, QStringLiteral("0"));
    settings.setText(Setting::WrongAnswerCount, QStringLiteral("0"));
    showFigures();
}
