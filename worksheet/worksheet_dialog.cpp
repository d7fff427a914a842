// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/worksheet_dialog.h"

#include "core/language/language_lines.h"
#include "core/language/spoken_texts.h"
#include "core/questions/question_generator.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/text_fit.h"
#include "platform/window_frame.h"
#include "worksheet/worksheet_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QWheelEvent>

namespace {

// Pixel sizes of the fixed client area: the three options at 150, 170 and 190 end at 210, the
// button at 216 ends at 236, and the status bar holds the last 20 pixels, from 239.
constexpr int clientWidth = 266;
constexpr int clientHeight = 259;
constexpr int statusBarHeight = 20;
// Count boxes are 40 wide in columns 56 apart and 22 high in rows 32 apart, which leaves a gap of
// 16 across and 10 down between them.
constexpr std::array<int, 3> columnX{104, 160, 216};
constexpr std::array<int, 4> rowY{24, 56, 88, 120};
constexpr int labelX = 8;
// The space kept between a caption and the control after it.
constexpr int captionGap = 2;
constexpr int columnHeadY = 3;
// Row labels sit level with the text of the count boxes beside them.
constexpr int rowLabelOffset = 3;
// The check boxes for what goes around the questions, one to a line below the counts.
constexpr int firstOptionY = 150;
constexpr int optionHeight = 20;
constexpr int generateY = 216;
constexpr QSize countBoxSize(40, 22);
// Under the columns of counts.
constexpr QRect generateButtonRect(columnX[0], generateY, 153, 20);

// The words the control names are made of, in row and column order.
constexpr std::array<const char*, 4> operationWords{"addition", "subtraction", "multiplication",
                                                    "division"};
constexpr std::array<const char*, 3> levelWords{"One", "Two", "Three"};

// "multiplicationLevelTwoCount" for the count of multiplication at level 2.
QString countBoxName(Operation operation, Level level) {
    // positionOf gives the index of the operation and the level into these word tables, so the
    // names follow the rows and columns.
    return QLatin1String(operationWords[positionOf(operation)]) + QStringLiteral("Level") +
           QLatin1String(levelWords[positionOf(level)]) + QStringLiteral("Count");
}

} // namespace

CountBox::CountBox(QWidget* parent) : QSpinBox(parent) {
    setRange(smallestCount, largestCount);
    setSingleStep(1);
    setValue(0);
}

// A number past the largest count, typed or pasted, is taken as the largest,
// where the arrows stop too, rather than refused as a whole.
QValidator::State CountBox::validate(QString& text, int& position) const {
    // Only a whole number above the maximum is rewritten, with the cursor put after it; text below
    // the minimum, partial text and non-numbers go to QSpinBox's own check unchanged.
    bool isNumber = false;
    const int typed = text.toInt(&isNumber);
    if (isNumber && typed > maximum()) {
        text = QString::number(maximum());
        position = int(text.size());
    }
    return QSpinBox::validate(text, position);
}

void CountBox::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event passes on to the dialog instead of stepping the box.
    event->ignore();
}

WorksheetDialog::WorksheetDialog(const LanguageLines& lines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      language(lines) {
    setObjectName(QStringLiteral("worksheetDialog"));
    // The controls are made before the handlers are connected to them, and both happen before
    // onCreate loads their texts and values.
    createControls();
    connectHandlers();
    runHandler([this] { onCreate(); });
}

void WorksheetDialog::createControls() {
    setFixedSize(clientWidth, clientHeight);
    // The controls made below take this font as their own.
    setFont(windowFont());
    for (std::size_t row = 0; row < operationLabels.size(); ++row) {
        operationLabels[row] = new QLabel(this);
        operationLabels[row]->setObjectName(QLatin1String(operationWords[row]) +
                                            QStringLiteral("Label"));
        operationLabels[row]->move(labelX, rowY[row] + rowLabelOffset);
    }
    for (std::size_t column = 0; column < levelHeads.size(); ++column) {
        levelHeads[column] = new QLabel(this);
        levelHeads[column]->setObjectName(
            QStringLiteral("level") + QLatin1String(levelWords[column]) + QStringLiteral("Head"));
        levelHeads[column]->move(columnX[column], columnHeadY);
    }
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels) {
            // Each box is stored at its WorksheetCounts index but placed by its level's column and
            // its operation's row, so counts() reads them in that order whatever the layout.
            CountBox*& countBox = countBoxes[worksheetCountIndex(operation, level)];
            countBox = new CountBox(this);
            countBox->setObjectName(countBoxName(operation, level));
            countBox->setGeometry(QRect(
                QPoint(columnX[positionOf(level)], rowY[positionOf(operation)]), countBoxSize));
        }
    }
    answerKeyBox = new QCheckBox(this);
    answerKeyBox->setObjectName(QStringLiteral("answerKeyBox"));
    // Each option spans the width less the 8-pixel margin on both sides, 250 pixels, one 20-pixel
    // line below the other.
    answerKeyBox->setGeometry(labelX, firstOptionY, clientWidth - 2 * labelX, optionHeight);
    nameAndDateBox = new QCheckBox(this);
    nameAndDateBox->setObjectName(QStringLiteral("nameAndDateBox"));
    nameAndDateBox->setGeometry(labelX, firstOptionY + optionHeight, clientWidth - 2 * labelX,
                                optionHeight);
    asInPracticeBox = new QCheckBox(this);
    asInPracticeBox->setObjectName(QStringLiteral("asInPracticeBox"));
    asInPracticeBox->setGeometry(labelX, firstOptionY + 2 * optionHeight, clientWidth - 2 * labelX,
                                 optionHeight);
    generateButton = new QPushButton(this);
    generateButton->setObjectName(QStringLiteral("generateButton"));
    generateButton->setGeometry(generateButtonRect);
    generateButton->setDefault(true);
    totalBar = new QStatusBar(this);
    totalBar->setObjectName(QStringLiteral("totalBar"));
    totalBar->setSizeGripEnabled(false);
    totalBar->setGeometry(0, clientHeight - statusBarHeight, clientWidth, statusBarHeight);
    placeWhenShown(*this);
}

void WorksheetDialog::connectHandlers() {
    for (CountBox* countBox : countBoxes)
        connectHandler(countBox, &QSpinBox::valueChanged, this, &WorksheetDialog::showTotal);
    connectHandler(generateButton, &QPushButton::clicked, this,
                   &WorksheetDialog::onGenerateClicked);
}

void WorksheetDialog::onCreate() {
    setWindowTitle(language.text(LanguageLine::MakeWorksheet));
    for (std::size_t row = 0; row < operationLabels.size(); ++row) {
        // Operation captions are fitted between the label's left edge and the first column, less
        // the gap: 104 - 8 - 2 = 94 pixels.
        setFittedText(*operationLabels[row], operationCaption(language, allOperations[row]),
                      columnX[0] - labelX - captionGap);
    }
    for (std::size_t column = 0; column < levelHeads.size(); ++column) {
        // Each head may run up to the next column, or to the right edge for the last one: widths
        // are 160 - 104 - 2 = 54, then 54, then 266 - 216 - 2 = 48.
        const int headEnd = column + 1 < columnX.size() ? columnX[column + 1] : clientWidth;
        setFittedText(*levelHeads[column],
                      language.text(LanguageLine::Level) + QStringLiteral(" %1").arg(column + 1),
                      headEnd - columnX[column] - captionGap);
    }
    setFittedText(*answerKeyBox, language.text(LanguageLine::AnswerKey));
    setFittedText(*nameAndDateBox, language.text(LanguageLine::NameAndDateOption));
    setFittedText(*asInPracticeBox, language.text(LanguageLine::AsInPractice));
    // The leading ampersand makes the caption's first letter the button's keyboard shortcut.
    setFittedText(*generateButton, QStringLiteral("&") + language.text(LanguageLine::Generate));
    const WorksheetCounts stored = settings.worksheetCounts();
    // Loaded quietly and totalled once, rather than once for each count.
    for (std::size_t index = 0; index < countBoxes.size(); ++index) {
        const QSignalBlocker quiet(countBoxes[index]);
        countBoxes[index]->setValue(stored[index]);
    }
    answerKeyBox->setChecked(settings.answerKey());
    nameAndDateBox->setChecked(settings.nameAndDateLine());
    asInPracticeBox->setChecked(settings.worksheetAsInPractice());
    // A locked setting leaves the box showing the stored choice without letting it change, so
    // onClose writes that same value back.
    asInPracticeBox->setEnabled(!settings.isLocked(Setting::WorksheetAsInPractice));
    // Set only after every count and option is loaded, so onClose saves nothing if loading stopped
    // part way.
    choicesLoaded = true;
    // Needed because the blocked loads sent no change signals.
    showTotal();
}

WorksheetCounts WorksheetDialog::counts() const {
    WorksheetCounts values{};
    for (std::size_t index = 0; index < countBoxes.size(); ++index)
        values[index] = countBoxes[index]->value();
    return values;
}

void WorksheetDialog::showTotal() {
    int total = 0;
    for (const int count : counts())
        total += count;
    // Each count is named by its row and column, which a screen reader cannot
    // see from the box alone.
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels) {
            CountBox* countBox = countBoxes[worksheetCountIndex(operation, level)];
            countBox->setAccessibleName(
                worksheetCountName(language, operation, level, countBox->value()));
        }
    }
    // The total stays until the next count change, or until a shortfall message replaces it.
    totalBar->showMessage(language.text(LanguageLine::TotalQuestions) + QStringLiteral(": ") +
                          QString::number(total));
}

void WorksheetDialog::onGenerateClicked() {
    // When the box is unticked, the questions are made with default-constructed options rather
    // than the practice settings.
    const QuestionOptions options =
        asInPracticeBox->isChecked() ? settings.practiceOptions().questions : QuestionOptions{};
    const Worksheet worksheet = buildWorksheet(programRandomSource(), counts(), options);
    // Shortfalls are shown before the view opens, comparing each asked count with how many
    // distinct questions the same options allow.
    showShortfalls(askableCounts(counts(), options));
    const WorksheetExtras extras{nameAndDateBox->isChecked(), answerKeyBox->isChecked()};
    WorksheetView view(language, worksheetTextLines(worksheet, extras, language), this);
    Platform::instance().runModal(view);
}

// Said in the status bar, which keeps it while the worksheet view is open.
void WorksheetDialog::showShortfalls(const WorksheetCounts& askable) {
    const WorksheetCounts asked = counts();
    QStringList said;
    for (const Operation operation : allOperations) {
        for (const Level level : allLevels) {
            const std::size_t index = worksheetCountIndex(operation, level);
            // For example, asking for 20 of one kind when only 12 distinct ones exist adds a
            // sentence that names its operation, its level number and 12.
            if (askable[index] < asked[index])
                said.append(language.text(LanguageLine::FewerDistinctQuestions)
                                .arg(operationCaption(language, operation))
                                .arg(storedNumber(level))
                                .arg(askable[index]));
        }
    }
    // When every count can be met, the total stays shown.
    if (!said.isEmpty())
        totalBar->showMessage(said.join(QLatin1Char(' ')));
}

void WorksheetDialog::onClose() {
    // When the opening stopped before the counts were read, the zeros and
    // empty boxes shown are not the user's choices and must not replace the
    // stored ones.
    if (!choicesLoaded)
        return;
    // The counts go back in WorksheetCounts order, the order in which settings.worksheetCounts
    // returned them.
    settings.setWorksheetCounts(counts());
    settings.setYesNo(Setting::AnswerKey, answerKeyBox->isChecked());
    settings.setYesNo(Setting::NameAndDateLine, nameAndDateBox->isChecked());
    settings.setYesNo(Setting::WorksheetAsInPractice, asInPracticeBox->isChecked());
}

void WorksheetDialog::done(int result) {
    // The choices are saved before the base class hides the dialog and sets its result.
    runHandler([this] { onClose(); });
    QDialog::done(result);
}
