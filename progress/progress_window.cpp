// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/progress_window.h"

#include "core/answers/answer_log_aside.h"
#include "core/answers/answers_csv.h"
#include "core/answers/class_summary_order.h"
#include "core/error.h"
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/plugins.h"
#include "platform/teacher_access.h"
#include "platform/window_frame.h"
#include "plugins/chart_maker.h"
#include "progress/facts_grid.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int questionsToShow = 10;
constexpr int trendDays = 30;
// Wide enough for the facts grid beside the figures.
constexpr QSize startingSize(1010, 720);
// Wide enough for most names; a longer one shows whole in the list.
constexpr int pupilChoiceCharacters = 16;
// Between the pupil's choice and the period's.
constexpr int choiceSpacing = 12;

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

// The width that shows every column whole, heads and cells.
int contentsWidth(const QTableWidget& table) {
    // The room each column's cells need, which QTableView keeps to itself.
    const QAbstractItemView& cells = table;
    const QHeaderView& columns = *table.horizontalHeader();
    int width = 2 * table.frameWidth();
    for (int column = 0; column < table.columnCount(); ++column)
        width += std::max(cells.sizeHintForColumn(column), columns.sectionSizeHint(column));
    return width;
}

// As high as its rows and at least as wide as its columns, so that all of it
// shows without scrolling, which would take a row's or a column's room for
// its bar.
void fitToContents(QTableWidget& table) {
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView& rows = *table.verticalHeader();
    rows.resizeSections(QHeaderView::ResizeToContents);
    table.setMinimumWidth(contentsWidth(table));
    table.setFixedHeight(2 * table.frameWidth() + table.horizontalHeader()->sizeHint().height() +
                         rows.length());
}

// Wide enough for every column, and for the bar that scrolls a long class.
void fitToColumns(QTableWidget& table) {
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setMinimumWidth(contentsWidth(table) + table.verticalScrollBar()->sizeHint().width());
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

// A moment as the pupil's computer tells the time, the same in every language.
QString momentText(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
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

ProgressWindow::ProgressWindow(const LanguageLines& lines, AnswerLogPlace place,
                               TeacherAccess& teacher, QWidget* parent, PupilChoice pupil,
                               std::function<QDateTime()> clock)
    : QDialog(parent), lines(lines), place(std::move(place)), teacher(teacher),
      clock(std::move(clock)), shownPupil(pupil) {
    setObjectName(QStringLiteral("progressWindow"));
    createControls();
    connectHandlers();
    runHandler([this] { openLog(); });
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::createControls() {
    setWindowTitle(lines.text(LanguageLine::Progress));
    setSizeGripEnabled(true);
    resize(startingSize);

    pupilChoice = new QComboBox(this);
    pupilChoice->setObjectName(QStringLiteral("pupilChoice"));
    pupilChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pupilChoice->setMinimumContentsLength(pupilChoiceCharacters);
    auto* pupilLabel =
        new QLabel(QStringLiteral("&") + lines.text(LanguageLine::Pupil) + QLatin1Char(':'), this);
    pupilLabel->setBuddy(pupilChoice);
    periodChoice = new QComboBox(this);
    periodChoice->setObjectName(QStringLiteral("periodChoice"));
    for (const LanguageLine name : periodNames)
        periodChoice->addItem(lines.text(name));
    periodChoice->setCurrentIndex(int(Period::LastSevenDays));
    auto* periodLabel =
        new QLabel(QStringLiteral("&") + lines.text(LanguageLine::Period) + QLatin1Char(':'), this);
    periodLabel->setBuddy(periodChoice);

    readOnlyText = new QLabel(lines.text(LanguageLine::NewerLogReadOnly), this);
    readOnlyText->setObjectName(QStringLiteral("readOnlyText"));
    readOnlyText->setWordWrap(true);
    readOnlyText->setTextFormat(Qt::PlainText);
    readOnlyText->hide();
    schoolText = new QLabel(this);
    schoolText->setObjectName(QStringLiteral("schoolText"));
    schoolText->setWordWrap(true);
    schoolText->setTextFormat(Qt::PlainText);
    schoolText->hide();

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    figures = createFigures();
    pages->addWidget(figures);
    pages->addWidget(createClassPage());
    unreadablePage = createUnreadablePage();
    pages->addWidget(unreadablePage);

    exportButton = new QPushButton(buttonCaption(lines, LanguageLine::ExportCsv), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    startAfreshButton = new QPushButton(buttonCaption(lines, LanguageLine::StartAfresh), this);
    startAfreshButton->setObjectName(QStringLiteral("startAfreshButton"));
    closeButton = new QPushButton(lines.text(LanguageLine::Close), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(pupilLabel);
    top->addWidget(pupilChoice);
    top->addSpacing(choiceSpacing);
    top->addWidget(periodLabel);
    top->addWidget(periodChoice);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(exportButton);
    bottom->addWidget(startAfreshButton);
    bottom->addStretch();
    bottom->addWidget(closeButton);
    // The choices and figures scroll in a window smaller than they need (a
    // small screen, a large window size); the buttons stay in view below.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("progressContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(QMargins());
    contentLayout->addLayout(top);
    contentLayout->addWidget(readOnlyText);
    contentLayout->addWidget(schoolText);
    contentLayout->addWidget(pages, 1);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("progressScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    // The scroller is no stop of Tab's: the controls in it are.
    scroller->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroller, 1);
    layout->addLayout(bottom);
    placeWhenShown(*this);
}

QWidget* ProgressWindow::createFigures() {
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("figures"));
    tallyTable = makeTable(
        page, "tallyTable",
        {lines.text(LanguageLine::Operation), lines.text(LanguageLine::Level),
         lines.text(LanguageLine::RightAnswers), lines.text(LanguageLine::WrongAnswers),
         lines.text(LanguageLine::PercentRight), lines.text(LanguageLine::RightAtFirstTry)});
    barChartPlace = makeChartPlace(page, "barChartPlace");
    // As high as the figures beside it, leaving the rest of the height to
    // the trend and the questions.
    barChartPlace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    trendChartPlace = makeChartPlace(page, "trendChartPlace");
    const QStringList questionHeads{
        lines.text(LanguageLine::Question), lines.text(LanguageLine::WrongAnswers),
        lines.text(LanguageLine::Asked), lines.text(LanguageLine::SecondsToRightAnswer)};
    mostMissedList = makeTable(page, "mostMissedList", questionHeads);
    slowestList = makeTable(page, "slowestList", questionHeads);
    tallyTable->setAccessibleName(lines.text(LanguageLine::TallyTableName));
    mostMissedList->setAccessibleName(lines.text(LanguageLine::MostMissed));
    slowestList->setAccessibleName(lines.text(LanguageLine::Slowest));

    factsGrid = new FactsGrid(lines, page);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(tallyTable, 0, 0);
    grid->addWidget(factsGrid, 0, 2, 3, 1);
    grid->addWidget(barChartPlace, 0, 1);
    grid->addWidget(trendChartPlace, 1, 0, 1, 2);
    auto* missedBox = new QVBoxLayout;
    missedBox->addWidget(new QLabel(lines.text(LanguageLine::MostMissed), page));
    missedBox->addWidget(mostMissedList);
    auto* slowBox = new QVBoxLayout;
    slowBox->addWidget(new QLabel(lines.text(LanguageLine::Slowest), page));
    slowBox->addWidget(slowestList);
    grid->addLayout(missedBox, 2, 0);
    grid->addLayout(slowBox, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

// The class's table takes the whole page: a teacher compares pupils there,
// and picks one of them for their figures.
QWidget* ProgressWindow::createClassPage() {
    QStringList heads{lines.text(LanguageLine::Pupil), lines.text(LanguageLine::Answers)};
    for (const Operation operation : allOperations)
        heads.append(operationCaption(lines, operation));
    heads.append(lines.text(LanguageLine::LastPractised));
    classTable = makeTable(pages, "classTable", heads);
    classTable->setAccessibleName(lines.text(LanguageLine::WholeClass));
    QHeaderView& columns = *classTable->horizontalHeader();
    // The first click on a column puts its smallest values first, whatever
    // the desktop's habit, and the next turns the order round.
    for (int column = 0; column < classTable->columnCount(); ++column)
        classTable->horizontalHeaderItem(column)->setData(Qt::InitialSortOrderRole,
                                                          Qt::AscendingOrder);
    // The room to spare goes to the names, the figures keep to their width.
    columns.setStretchLastSection(false);
    columns.setSectionResizeMode(int(ClassColumn::Pupil), QHeaderView::Stretch);
    columns.setSectionsClickable(true);
    columns.setSortIndicatorShown(true);
    columns.setSortIndicator(int(ClassColumn::Pupil), Qt::AscendingOrder);
    return classTable;
}

// Why the log cannot be shown, and, unless another program only holds it
// for now, the way to a new one.
QWidget* ProgressWindow::createUnreadablePage() {
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("unreadablePage"));
    unreadableText = new QLabel(page);
    unreadableText->setObjectName(QStringLiteral("unreadableText"));
    unreadableText->setWordWrap(true);
    unreadableText->setTextFormat(Qt::PlainText);
    unreadableText->setAlignment(Qt::AlignCenter);
    setAsideButton = new QPushButton(buttonCaption(lines, LanguageLine::SetLogAside), page);
    setAsideButton->setObjectName(QStringLiteral("setAsideButton"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(unreadableText);
    layout->addWidget(setAsideButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

void ProgressWindow::connectHandlers() {
    connectHandler(pupilChoice, &QComboBox::currentIndexChanged, this,
                   &ProgressWindow::onPupilChosen);
    connectHandler(periodChoice, &QComboBox::currentIndexChanged, this,
                   &ProgressWindow::onPeriodChosen);
    connectHandler(classTable->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                   &ProgressWindow::onClassOrderChosen);
    connectHandler(exportButton, &QPushButton::clicked, this, &ProgressWindow::onExportClicked);
    connectHandler(startAfreshButton, &QPushButton::clicked, this,
                   &ProgressWindow::onStartAfreshClicked);
    connectHandler(setAsideButton, &QPushButton::clicked, this, &ProgressWindow::onSetAsideClicked);
    connectHandler(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

Period ProgressWindow::period() const {
    return Period(periodChoice->currentIndex());
}

// On a log that cannot be opened the window says why instead of showing
// figures, leaves the file as it is and offers to set it aside; a log another
// program holds locked is only busy for now, and is not offered.
void ProgressWindow::openLog() {
    schoolText->clear();
    std::optional<TallimoError> schoolProblem;
    try {
        log = openSchoolLog();
    } catch (const TallimoError& error) {
        schoolProblem = error;
        schoolText->setText(lines.text(LanguageLine::SchoolLogUnusable));
    }
    if (!log)
        openLocalLog();
    enableLogControls(true);
    readOnlyText->setVisible(log->isReadOnly());
    // In the stead of the school's log, this computer's copy holds answers
    // that have not reached the school yet: forgetting them would lose them.
    const bool standingIn = place.school && !log->path().isEmpty();
    startAfreshButton->setEnabled(!log->isReadOnly() && !standingIn);
    showChosenView();
    showWaitingAnswers();
    // Said once, as the window opens: practice never is.
    if (schoolProblem)
        throw *schoolProblem;
}

std::unique_ptr<AnswerLog> ProgressWindow::openSchoolLog() {
    if (!place.school)
        return nullptr;
    auto school =
        std::make_unique<AnswerLog>(*place.school, lines.text(LanguageLine::FirstPupilName));
    if (school->mayReadAnswers())
        return school;
    schoolText->setText(lines.text(LanguageLine::SchoolLogThisLoginOnly));
    return nullptr;
}

// Only a computer that sends to a school's log has answers that wait; a
// count the busy file cannot give now is left out.
void ProgressWindow::showWaitingAnswers() {
    QString text = schoolText->text();
    if (place.school && QFileInfo::exists(place.localPath)) {
        try {
            const AnswerLog local(place.localPath, lines.text(LanguageLine::FirstPupilName));
            QStringList said{text};
            if (const qint64 waiting = local.unsentCount())
                said << lines.text(LanguageLine::SchoolLogWaiting).arg(waiting);
            // Why some may wait for ever: the teacher can only see them here.
            if (const qint64 ofNobody = local.unsentOfNoPupil())
                said << lines.text(LanguageLine::SchoolLogWaitingForPupil).arg(ofNobody);
            text = said.join(QLatin1Char(' ')).trimmed();
        } catch (const TallimoError&) {
            // The figures in view say the same file cannot be read.
        }
    }
    schoolText->setText(text);
    schoolText->setVisible(!text.isEmpty());
}

void ProgressWindow::openLocalLog() {
    try {
        log =
            std::make_unique<AnswerLog>(place.localPath, lines.text(LanguageLine::FirstPupilName));
    } catch (const TallimoError& error) {
        unreadableText->setText(error.message());
        setAsideButton->setVisible(!dynamic_cast<const AnswerLogBusy*>(&error));
        pages->setCurrentWidget(unreadablePage);
        enableLogControls(false);
        throw;
    }
}

void ProgressWindow::enableLogControls(bool usable) {
    for (QWidget* control :
         {static_cast<QWidget*>(pupilChoice), static_cast<QWidget*>(periodChoice),
          static_cast<QWidget*>(exportButton), static_cast<QWidget*>(startAfreshButton)})
        control->setEnabled(usable);
}

void ProgressWindow::onPupilChosen() {
    const QVariant pupil = pupilChoice->currentData();
    shownPupil = pupil.isValid() ? PupilChoice(pupil.toLongLong()) : wholeClass;
    showChosenView();
}

void ProgressWindow::onPeriodChosen() {
    if (log)
        showChosenView();
}

// The pupils are read afresh each time: the pupils window or another copy of
// Tallimo may have changed them since. A pupil removed meanwhile leaves the
// class's view in the stead of theirs.
void ProgressWindow::showChosenView() {
    const QList<Pupil> pupils = log->pupils();
    if (shownPupil && !findPupil(pupils, *shownPupil))
        shownPupil = wholeClass;
    listPupils(pupils);
    if (shownPupil)
        showFigures(*shownPupil);
    else
        showClassTable();
}

// Whether the pupil in view has been removed meanwhile: the window then shows
// the class instead, and what was asked for the pupil is not done.
bool ProgressWindow::goneToTheClass() {
    if (!shownPupil || findPupil(log->pupils(), *shownPupil))
        return false;
    showChosenView();
    return true;
}

void ProgressWindow::listPupils(const QList<Pupil>& pupils) {
    const QSignalBlocker quiet(pupilChoice);
    pupilChoice->clear();
    pupilChoice->addItem(lines.text(LanguageLine::WholeClass));
    for (const Pupil& pupil : pupils)
        pupilChoice->addItem(pupil.name, pupil.id);
    pupilChoice->setCurrentIndex(shownPupil ? pupilChoice->findData(*shownPupil) : 0);
}

void ProgressWindow::showFigures(PupilId pupil) {
    const QDateTime now = clock();
    const TallyTable table = log->tally(period(), now, pupil);
    showTally(table, log->firstTryTally(period(), now, pupil));
    factsGrid->showFacts(log->multiplicationFacts(period(), now, pupil));
    showBarChart(table);
    showTrend(log->dailyAccuracy(now, pupil));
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
    showQuestions(*mostMissedList, log->mostMissed(period(), now, questionsToShow, pupil));
    showQuestions(*slowestList, log->slowest(period(), now, questionsToShow, pupil));
    pages->setCurrentWidget(figures);
}

void ProgressWindow::showClassTable() {
    classSummary = log->classSummary(period(), clock());
    onClassOrderChosen();
    pages->setCurrentWidget(classTable);
}

void ProgressWindow::onClassOrderChosen() {
    const QHeaderView& columns = *classTable->horizontalHeader();
    QList<PupilSummary> rows = classSummary;
    sortClassSummary(rows, ClassColumn(columns.sortIndicatorSection()),
                     columns.sortIndicatorOrder());
    classTable->setRowCount(0);
    classTable->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const PupilSummary& summary = rows[row];
        setCell(*classTable, row, int(ClassColumn::Pupil), summary.pupil.name,
                Qt::AlignLeft | Qt::AlignVCenter);
        setCell(*classTable, row, int(ClassColumn::Answers), QString::number(summary.answers));
        for (const Operation operation : allOperations)
            setCell(*classTable, row, int(ClassColumn::Addition) + int(positionOf(operation)),
                    percent(summary.byOperation[positionOf(operation)]));
        setCell(*classTable, row, int(ClassColumn::LastPractised),
                summary.lastPractised ? momentText(*summary.lastPractised) : QStringLiteral("-"));
    }
    fitToColumns(*classTable);
}

void ProgressWindow::showTally(const TallyTable& table, const TallyTable& firstTries) {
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
            setCell(*tallyTable, row, 5,
                    percent(firstTries[positionOf(operation)][positionOf(level)]));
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
    if (goneToTheClass())
        return;
    FileDialogRequest request;
    request.title = lines.text(LanguageLine::ExportCsv);
    request.filter = QStringLiteral("CSV (*.csv)");
    request.initialFile = QStringLiteral("tallimo-answers.csv");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = Platform::instance().chooseSaveFile(this, request);
    if (path.isEmpty())
        return;
    const QByteArray bytes =
        answersAsCsv(log->answers(period(), clock(), shownPupil), log->pupils()).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TallimoError::cannotCreateFile(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw TallimoError::cannotCreateFile(path, file.errorString());
}

// Answers go for good, so Enter alone must not forget any: the default
// button keeps them.
void ProgressWindow::onStartAfreshClicked() {
    if (goneToTheClass() || !teacher.admit(lines))
        return;
    if (shownPupil)
        startAfreshForPupil(*findPupil(log->pupils(), *shownPupil));
    else
        startAfreshForEveryone();
}

// The question names the pupil: the teacher who chose them a while ago sees
// whose answers go before saying so.
void ProgressWindow::startAfreshForPupil(const Pupil& pupil) {
    enum Answer { ThisPupilOnly, WholeClass, Cancel };
    const std::optional<int> answer = Platform::instance().askChoice(
        lines.text(LanguageLine::StartAfresh),
        lines.text(LanguageLine::StartAfreshForPupil).arg(pupil.name),
        {lines.text(LanguageLine::ThisPupilOnly), lines.text(LanguageLine::WholeClass),
         lines.text(LanguageLine::Cancel)},
        Cancel);
    if (answer == ThisPupilOnly) {
        // The counts in the settings are the program's, not the pupil's.
        log->clear(pupil.id);
        showChosenView();
    } else if (answer == WholeClass) {
        forgetEveryAnswer();
    }
}

void ProgressWindow::startAfreshForEveryone() {
    if (Platform::instance().askYesNo(
            lines.text(LanguageLine::StartAfresh), lines.text(LanguageLine::StartAfreshQuestion),
            {lines.text(LanguageLine::Yes), lines.text(LanguageLine::No)}, YesNoAnswer::No))
        forgetEveryAnswer();
}

void ProgressWindow::forgetEveryAnswer() {
    log->clear(wholeClass);
    Settings settings;
    settings.setText(Setting::RightAnswerCount, QStringLiteral("0"));
    settings.setText(Setting::WrongAnswerCount, QStringLiteral("0"));
    showChosenView();
}

// The unusable file keeps its answers under a dated name beside the new log,
// for whoever can mend it.
void ProgressWindow::onSetAsideClicked() {
    if (!Platform::instance().askYesNo(
            lines.text(LanguageLine::SetLogAside), lines.text(LanguageLine::SetLogAsideQuestion),
            {lines.text(LanguageLine::Yes), lines.text(LanguageLine::No)}, YesNoAnswer::No))
        return;
    setAnswerLogAside(place.localPath, clock().toLocalTime().date());
    openLog();
}
