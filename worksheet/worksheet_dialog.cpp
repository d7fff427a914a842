#include "worksheet/worksheet_dialog.h"

#include "core/language_lines.h"
#include "core/questions/question_generator.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/window_frame.h"
#include "worksheet/worksheet_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int clientWidth = 266;
constexpr int clientHeight = 197;
constexpr int statusBarHeight = 20;
constexpr std::array<int, 3> columnX{104, 160, 216};
constexpr std::array<int, 4> rowY{24, 56, 88, 120};
constexpr int labelX = 8;
constexpr int columnHeadY = 3;
// Row labels sit level with the text of the spin edits beside them.
constexpr int rowLabelOffset = 3;

QString spinEditName(int number) {
    return QStringLiteral("SpinEdit%1").arg(number);
}

} // namespace

CountSpinEdit::CountSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(smallestCount, largestCount);
    setSingleStep(1);
    setValue(0);
    lineEdit()->setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CountSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        QSpinBox::keyPressEvent(event);
        return;
    }
    event->ignore();
}

WorksheetDialog::WorksheetDialog(const LanguageLines& lines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      language(lines) {
    setObjectName(QStringLiteral("WorksheetDialog"));
    createControls();
    runHandler([this] { FormCreate(); });
}

void WorksheetDialog::createControls() {
    setFixedSize(clientWidth, clientHeight);
    for (std::size_t row = 0; row < rowLabels.size(); ++row) {
        rowLabels[row] = new QLabel(this);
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
        spinEdit->setGeometry(columnX[index / 4], rowY[index % 4], 40, 22);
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

void WorksheetDialog::FormCreate() {
    setWindowTitle(language.text(LanguageLine::MakeWorksheet));
    const std::array<QString, 4> signs{QStringLiteral(" (+)"), QStringLiteral(" (-)"),
                                       QStringLiteral(" (x)"), QStringLiteral(" (:)")};
    for (std::size_t row = 0; row < rowLabels.size(); ++row) {
        rowLabels[row]->setText(language.text(operationName(int(row) + 1)) + signs[row]);
        rowLabels[row]->adjustSize();
    }
    for (std::size_t column = 0; column < columnHeads.size(); ++column) {
        columnHeads[column]->setText(language.text(LanguageLine::Level) +
                                     QStringLiteral(" %1").arg(column + 1));
        columnHeads[column]->adjustSize();
    }
    Button1->setText(QStringLiteral("&") + language.text(LanguageLine::Generate));
    const WorksheetCounts stored = settings.worksheetCounts();
    for (std::size_t index = 0; index < spinEdits.size(); ++index)
        spinEdits[index]->setValue(stored[index]);
    countsLoaded = true;
    CountQuestions();
}

WorksheetCounts WorksheetDialog::counts() const {
    WorksheetCounts values{};
    for (std::size_t index = 0; index < spinEdits.size(); ++index)
        values[index] = spinEdits[index]->value();
    return values;
}

void WorksheetDialog::CountQuestions() {
    int total = 0;
    for (const int count : counts())
        total += count;
    StatusBar1->showMessage(language.text(LanguageLine::TotalQuestions) + QStringLiteral(": ") +
                            QString::number(total));
}

void WorksheetDialog::Button1Click() {
    const QStringList worksheet = buildWorksheet(programRandomSource(), counts());
    WorksheetView view(language, worksheet, this);
    Platform::instance().runModal(view);
}

void WorksheetDialog::FormClose() {
    // When the opening stopped before the counts were read, the zeros shown
    // are not the user's counts and must not replace the stored ones.
    if (!countsLoaded)
        return;
    settings.setWorksheetCounts(counts());
}

void WorksheetDialog::done(int result) {
    runHandler([this] { FormClose(); });
    QDialog::done(result);
}
