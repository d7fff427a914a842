// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/practice_settings_dialog.h"

#include "core/language/language_lines.h"
#include "platform/button_glyphs.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/school_locks.h"
#include "platform/text_fit.h"
#include "platform/window_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Every control is placed at a fixed pixel position in a client area of this size.
constexpr int clientWidth = 290;
constexpr int clientHeight = 196;
constexpr int left = 8;
// 290 - 2 * 8 = 274: a row running from the left margin to the right one.
constexpr int rowWidth = clientWidth - 2 * left;
// Where the combo box starts; its label gets the width to the left of it.
constexpr int choiceLeft = 120;
constexpr int tableBoxWidth = 30;
constexpr int labelGap = 2;
constexpr int wrongChoicesTop = 8;
constexpr int wrongChoicesHeight = 21;
// Level with the text of the choice beside it.
constexpr int wrongChoicesLabelTop = 11;
constexpr int checkBoxHeight = 20;
constexpr int easyDivisionsTop = 38;
constexpr int tablesLabelTop = 66;
constexpr int tableBoxesTop = 84;
constexpr int repeatMissedTop = 116;
// OK and Cancel at the bottom right: their row holds them and the margin below.
constexpr int dialogButtonRowHeight = 33;
// 196 - 33 = 163.
constexpr int dialogButtonsTop = clientHeight - dialogButtonRowHeight;
constexpr int dialogButtonSpacing = 80;
constexpr QSize dialogButtonSize(75, 25);
// Cancel sits 80 pixels left of the right margin, and OK another 80 to the left of it. OK is at x
// 122 and Cancel at x 202, each 75 wide, leaving 5 pixels between them, with Cancel ending at 277.
constexpr QRect okButtonRect(QPoint(clientWidth - 2 * dialogButtonSpacing - left, dialogButtonsTop),
                             dialogButtonSize);
constexpr QRect cancelButtonRect(QPoint(clientWidth - dialogButtonSpacing - left, dialogButtonsTop),
                                 dialogButtonSize);

} // namespace

PracticeSettingsDialog::PracticeSettingsDialog(const LanguageLines& lines,
                                               const PracticeOptions& shown,
                                               const Settings& settings, QWidget* parent)
    : QDialog(parent), language(lines) {
    setObjectName(QStringLiteral("practiceSettingsDialog"));
    // The controls must exist before captions and options are put in them. The captions also fill
    // in the combo's items, which showOptions then chooses among.
    createControls();
    setCaptions();
    showOptions(shown);
    showSchoolLocks(settings);
    // OK runs through the handler wrapper; Cancel only rejects.
    connectHandler(okButton, &QPushButton::clicked, this, &PracticeSettingsDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PracticeSettingsDialog::createControls() {
    makeFixedDialog(*this, clientWidth, clientHeight);
    placeWhenShown(*this);
    wrongChoicesLabel = new QLabel(this);
    wrongChoicesLabel->setObjectName(QStringLiteral("wrongChoicesLabel"));
    wrongChoicesLabel->move(left, wrongChoicesLabelTop);
    wrongChoicesChoice = new QComboBox(this);
    wrongChoicesChoice->setObjectName(QStringLiteral("wrongChoicesChoice"));
    // 290 - 120 - 8 = 162 pixels wide, reaching the right margin.
    wrongChoicesChoice->setGeometry(choiceLeft, wrongChoicesTop, clientWidth - choiceLeft - left,
                                    wrongChoicesHeight);
    easyDivisionsBox = new QCheckBox(this);
    easyDivisionsBox->setObjectName(QStringLiteral("easyDivisionsBox"));
    easyDivisionsBox->setGeometry(left, easyDivisionsTop, rowWidth, checkBoxHeight);
    tablesLabel = new QLabel(this);
    tablesLabel->setObjectName(QStringLiteral("tablesLabel"));
    tablesLabel->move(left, tablesLabelTop);
    for (std::size_t index = 0; index < tableBoxes.size(); ++index) {
        QCheckBox* box = new QCheckBox(QString::number(index + 1), this);
        box->setObjectName(QStringLiteral("table%1Box").arg(index + 1));
        // Each box sits at x = 8 + 30 * index, so the fourth box, index 3, is at 98. Its caption
        // is its table's number, index + 1.
        box->setGeometry(left + int(index) * tableBoxWidth, tableBoxesTop, tableBoxWidth,
                         checkBoxHeight);
        tableBoxes[index] = box;
    }
    repeatMissedBox = new QCheckBox(this);
    repeatMissedBox->setObjectName(QStringLiteral("repeatMissedBox"));
    repeatMissedBox->setGeometry(left, repeatMissedTop, rowWidth, checkBoxHeight);
    // Shown with its glyph and no text until setCaptions gives it a caption.
    okButton = new QPushButton(okGlyph(), QString(), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(okButtonRect);
    // Enter presses OK.
    okButton->setDefault(true);
    cancelButton = new QPushButton(cancelGlyph(), QString(), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(cancelButtonRect);
}

void PracticeSettingsDialog::setCaptions() {
    setWindowTitle(language.text(LanguageLine::Practice));
    // Fitted to 120 - 8 - 2 = 110 pixels, so the label stops 2 pixels short of the combo box.
    setFittedText(*wrongChoicesLabel, language.text(LanguageLine::WrongChoicesLabel) + ':',
                  choiceLeft - left - labelGap);
    // Random is at index 0 and Close at index 1; showOptions and chosen read the index in this
    // order.
    wrongChoicesChoice->addItem(language.text(LanguageLine::WrongChoicesRandom));
    wrongChoicesChoice->addItem(language.text(LanguageLine::WrongChoicesClose));
    // The label is not the combo's buddy, so the combo gets the label's text as its accessible
    // name.
    wrongChoicesChoice->setAccessibleName(language.text(LanguageLine::WrongChoicesLabel));
    setFittedText(*easyDivisionsBox, language.text(LanguageLine::EasyDivisions));
    setFittedText(*tablesLabel, language.text(LanguageLine::PracticeTables) + ':', rowWidth);
    for (QCheckBox* box : tableBoxes)
        box->setAccessibleName(language.text(LanguageLine::PracticeTables) + ' ' + box->text());
    setFittedText(*repeatMissedBox, language.text(LanguageLine::RepeatMissed));
    setFittedText(*okButton, language.text(LanguageLine::Ok));
    setFittedText(*cancelButton, language.text(LanguageLine::Cancel));
}

void PracticeSettingsDialog::showOptions(const PracticeOptions& options) {
    // Any value other than Close shows as Random.
    wrongChoicesChoice->setCurrentIndex(options.questions.wrongChoices == WrongChoices::Close ? 1
                                                                                              : 0);
    easyDivisionsBox->setChecked(options.questions.easyDivisions);
    for (std::size_t index = 0; index < tableBoxes.size(); ++index)
        tableBoxes[index]->setChecked(options.questions.tables.test(index));
    repeatMissedBox->setChecked(options.repeatMissed);
}

void PracticeSettingsDialog::showSchoolLocks(const Settings& settings) {
    ::showSchoolLocks(
        settings, language,
        {
            {Setting::WrongChoicesKind, {wrongChoicesChoice}},
            {Setting::EasyDivisions, {easyDivisionsBox}},
            {Setting::PracticeTables, QList<QWidget*>(tableBoxes.begin(), tableBoxes.end())},
            {Setting::RepeatMissed, {repeatMissedBox}},
        });
}

PracticeOptions PracticeSettingsDialog::chosen() const {
    // Starts from default options, so any field not read from a control keeps its default.
    PracticeOptions options;
    options.questions.wrongChoices =
        wrongChoicesChoice->currentIndex() == 1 ? WrongChoices::Close : WrongChoices::Random;
    options.questions.easyDivisions = easyDivisionsBox->isChecked();
    for (std::size_t index = 0; index < tableBoxes.size(); ++index)
        options.questions.tables.set(index, tableBoxes[index]->isChecked());
    options.repeatMissed = repeatMissedBox->isChecked();
    return options;
}

void PracticeSettingsDialog::onOkClicked() {
    // With no table checked, the dialog warns and stays open.
    if (chosen().questions.tables.none()) {
        Platform::instance().showMessage(language.text(LanguageLine::Practice),
                                         language.text(LanguageLine::PracticeTablesEmpty),
                                         MessageKind::Warning);
        return;
    }
    accept();
}
