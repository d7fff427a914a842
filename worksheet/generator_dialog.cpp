/*
 * Sets up a fixed-size dialog of twelve read-only counters, three columns by four rows, with row
 * and column labels, a generate button and a status bar that shows their total. The constructor
 * builds the controls, then FormCreate fills their captions from the language lines and their
 * values from the Quiz section of the settings store. Every counter change recomputes the total
 * through CountQuestions. Button1Click builds a worksheet from the counts and shows it modally in
 * TForm3. done saves the counts back under the same SpinEdit keys before the dialog closes.
 */
#include "worksheet/generator_dialog.h"

#include "core/handler.h"
#include "core/language_lines.h"
#include "core/settings_store.h"
#include "core/startup_settings.h"
#include "platform/platform.h"
#include "platform/window_frame.h"
#include "practice/question_generator.h"
#include "worksheet/worksheet_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Pixel sizes of the fixed client area: the status bar takes its bottom 20 pixels, from y 177,
// just below the button that ends at 172.
constexpr int clientWidth = 266;
constexpr int clientHeight = 197;
constexpr int statusBarHeight = 20;
// Left edges of the three columns and tops of the four rows: 56 apart across for 40-wide boxes,
// and 32 apart down for 22-high ones.
constexpr std::array<int, 3> columnX{104, 160, 216};
constexpr std::array<int, 4> rowY{24, 56, 88, 120};
constexpr int labelX = 8;
constexpr int columnHeadY = 3;
// Row labels sit level with the text of the spin edits beside them.
constexpr int rowLabelOffset = 3;

// Gives both a counter's object name and its settings key, so renaming it changes which stored
// counts are read and written; 1 gives SpinEdit1.
QString spinEditName(int number) {
    return QStringLiteral("SpinEdit%1").arg(number);
}

} // namespace

CountSpinEdit::CountSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(smallestCount, largestCount);
    setSingleStep(1);
    setValue(0);
    // With the text read-only and the context menu off, a count changes only by the arrows or the
    // Up and Down keys.
    lineEdit()->setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

// Up and Down step the count; any other key is ignored and so passes on to the dialog, which lets
// Enter reach the default button.
void CountSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        QSpinBox::keyPressEvent(event);
        return;
    }
    event->ignore();
}

TForm2::TForm2(SettingsStore& store, LanguageLines& lines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings(store), language(lines) {
    setObjectName(QStringLiteral("TForm2"));
    createControls();
    // The controls must exist before FormCreate sets their captions and values.
    runHandler([this] { FormCreate(); });
}

void TForm2::createControls() {
    setFixedSize(clientWidth, clientHeight);
    for (std::size_t row = 0; row < rowLabels.size(); ++row) {
        rowLabels[row] = new QLabel(this);
        // Row labels are Label1 to Label4 and column heads are Label5 to Label7.
        rowLabels[row]->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        rowLabels[row]->move(labelX, rowY[row] + rowLabelOffset);
    }
    for (std::size_t column = 0; column < columnHeads.size(); ++column) {
        columnHeads[column] = new QLabel(this);
        columnHeads[column]->setObjectName(QStringLiteral("Label%1").arg(column + 5));
        columnHeads[column]->move(columnX[column], columnHeadY);
    }
    for (std::size_t index = 0; index < spinEdits.size(); ++index) {
        CountSpinEdit* spinEdit = new CountSpinEdit(this);
        spinEdit->setObjectName(spinEditName(int(index) + 1));
        // Indexes 0 to 3 fill the first column from top to bottom; index 5 lands in column 5/4 = 1
        // and row 5%4 = 1.
        spinEdit->setGeometry(columnX[index / 4], rowY[index % 4], 40, 22);
        // Every value change, including the ones made while FormCreate loads the stored counts,
        // recomputes the total.
        connect(spinEdit, &QSpinBox::valueChanged, this,
                [this] { runHandler([this] { CountQuestions(); }); });
        spinEdits[index] = spinEdit;
    }
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(104, 152, 153, 20);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this,
            [this] { runHandler([this] { Button1Click(); }); });
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, clientHeight - statusBarHeight, clientWidth, statusBarHeight);
    centreOnScreen(*this);
}

void TForm2::FormCreate() {
    setWindowTitle(language.Get(9));
    const std::array<QString, 4> signs{QStringLiteral(" (+)"), QStringLiteral(" (-)"),
                                       QStringLiteral(" (x)"), QStringLiteral(" (:)")};
    for (std::size_t row = 0; row < rowLabels.size(); ++row) {
        rowLabels[row]->setText(language.Get(4 + int(row)) + signs[row]);
        rowLabels[row]->adjustSize();
    }
    for (std::size_t column = 0; column < columnHeads.size(); ++column) {
        columnHeads[column]->setText(language.Get(13) + QStringLiteral(" %1").arg(column + 1));
        columnHeads[column]->adjustSize();
    }
    // The leading ampersand makes the caption's first letter the button's keyboard shortcut.
    Button1->setText(QStringLiteral("&") + language.Get(22));
    for (std::size_t index = 0; index < spinEdits.size(); ++index) {
        const QString stored =
            settings.ReadString(Section::Quiz, spinEditName(int(index) + 1), QString());
        spinEdits[index]->setValue(countFromStoredText(stored));
    }
    // Set only after all twelve counts are read, so FormClose saves nothing if loading stopped
    // part way.
    countsLoaded = true;
    // Called again because a counter whose stored count is zero keeps its value and sends no
    // change, so an all-zero load would otherwise show no total.
    CountQuestions();
}

WorksheetCounts TForm2::counts() const {
    WorksheetCounts values{};
    for (std::size_t index = 0; index < spinEdits.size(); ++index)
        values[index] = spinEdits[index]->value();
    return values;
}

void TForm2::CountQuestions() {
    int total = 0;
    for (const int count : counts())
        total += count;
    StatusBar1->showMessage(language.Get(23) + QStringLiteral(": ") + QString::number(total));
}

void TForm2::Button1Click() {
    const QStringList worksheet = buildWorksheet(programRandomSource(), counts());
    TForm3 view(language, worksheet, this);
    Platform::instance().runModal(view);
}

void TForm2::FormClose() {
    // When the opening stopped before the counts were read, the zeros shown
    // are not the user's counts and must not replace the stored ones.
    if (!countsLoaded)
        return;
    // Counts are stored as decimal text under the same keys that FormCreate reads.
    for (std::size_t index = 0; index < spinEdits.size(); ++index) {
        settings.WriteString(Section::Quiz, spinEditName(int(index) + 1),
                             QString::number(spinEdits[index]->value()));
    }
}

void TForm2::done(int result) {
    // The counts are saved before the base class hides the dialog and sets its result.
    runHandler([this] { FormClose(); });
    QDialog::done(result);
}
