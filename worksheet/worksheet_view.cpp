#include "worksheet/worksheet_view.h"

#include "core/error.h"
#include "core/language_lines.h"
#include "core/worksheet/worksheet_export.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/window_frame.h"
#include "worksheet/print_job.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int clientWidth = 203;
constexpr int clientHeight = 343;
constexpr int panelHeight = 63;
constexpr int buttonWidth = 95;
constexpr int buttonHeight = 26;
constexpr int printerPictureSize = 20;
constexpr int diskettePictureSize = 16;

QFont startingFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(10);
    return font;
}

// A printer for desktops whose icon theme has none: paper coming out of a
// grey body, drawn at the button's picture size.
QIcon drawnPrinterPicture() {
    QPixmap picture(printerPictureSize, printerPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(Qt::white);
    painter.drawRect(5, 1, 9, 7);
    painter.setBrush(QColor(170, 170, 170));
    painter.drawRect(1, 7, 17, 7);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 12, 11, 6);
    painter.setPen(QColor(120, 120, 120));
    painter.drawLine(6, 14, 13, 14);
    painter.drawLine(6, 16, 11, 16);
    painter.setPen(Qt::green);
    painter.drawPoint(15, 9);
    return QIcon(picture);
}

// Shows the busy pointer for as long as it lives.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

TallimoError cannotCreateFile(const QString& path, const QString& reason) {
    return TallimoError(
        QStringLiteral("Cannot create file %1. %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

void saveWorksheet(const QString& path, const QStringList& lines, const QFont& font,
                   const QColor& colour) {
    const QByteArray bytes =
        fileBytes(savesAsHtml(path) ? worksheetHtmlLines(lines, font, colour) : lines);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotCreateFile(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw cannotCreateFile(path, file.errorString());
}

WorksheetView::WorksheetView(const LanguageLines& lines, const QStringList& worksheetLines,
                             QWidget* parent)
    : QDialog(parent), language(lines) {
    setObjectName(QStringLiteral("WorksheetView"));
    createControls();
    runHandler([this] { FormCreate(); });
    Memo1->setPlainText(worksheetLines.join(QLatin1Char('\n')));
}

QPushButton* WorksheetView::addButton(const QString& name, int x, int y) {
    auto* button = new QPushButton(Panel1);
    button->setObjectName(name);
    button->setGeometry(x, y, buttonWidth, buttonHeight);
    button->setAutoDefault(false);
    return button;
}

void WorksheetView::createControls() {
    resize(clientWidth, clientHeight);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(startingFont());

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(panelHeight);
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), 4, 4);
    BitBtn2 = addButton(QStringLiteral("BitBtn2"), 105, 4);
    BitBtn3 = addButton(QStringLiteral("BitBtn3"), 4, 34);
    BitBtn4 = addButton(QStringLiteral("BitBtn4"), 105, 34);
    BitBtn3->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), drawnPrinterPicture()));
    BitBtn3->setIconSize(QSize(printerPictureSize, printerPictureSize));
    BitBtn4->setIcon(QIcon::fromTheme(QStringLiteral("document-save"),
                                      style()->standardIcon(QStyle::SP_DialogSaveButton)));
    BitBtn4->setIconSize(QSize(diskettePictureSize, diskettePictureSize));
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { runHandler([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { runHandler([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { runHandler([this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { runHandler([this] { BitBtn4Click(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1);
    layout->addWidget(Panel1);
    centreOnScreen(*this);
}

void WorksheetView::FormCreate() {
    setWindowTitle(language.text(LanguageLine::WorksheetCaption));
    BitBtn1->setText(language.text(LanguageLine::FontButton));
    BitBtn2->setText(language.text(LanguageLine::CopyButton));
    BitBtn3->setText(language.text(LanguageLine::PrintButton));
    BitBtn4->setText(language.text(LanguageLine::SaveButton));
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(palette);
}

// The view has no cancel button, so Escape does not close it: a stray key
// would throw away the edits. It closes by its close box.
void WorksheetView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QColor WorksheetView::fontColour() const {
    return Memo1->palette().color(QPalette::Text);
}

QStringList WorksheetView::shownLines() const {
    return memoLines(Memo1->toPlainText());
}

QString WorksheetView::saveFilter() const {
    return language.text(LanguageLine::HtmlPageFilter) + QStringLiteral(" (*.htm);;") +
           language.text(LanguageLine::TextFileFilter) + QStringLiteral(" (*.txt)");
}

void WorksheetView::BitBtn1Click() {
    if (const std::optional<QFont> chosen = Platform::instance().chooseFont(this, Memo1->font()))
        Memo1->setFont(*chosen);
}

void WorksheetView::BitBtn2Click() {
    Memo1->selectAll();
    Memo1->copy();
}

void WorksheetView::BitBtn3Click() {
    QPrinter printer(QPrinter::HighResolution);
    if (!Platform::instance().choosePrinter(this, printer))
        return;
    bool printed = false;
    {
        const BusyPointer busy;
        printed = printText(printer, shownLines(), Memo1->font(), fontColour());
    }
    if (!printed)
        Platform::instance().showErrorBox(language.text(LanguageLine::PrintFailed));
}

void WorksheetView::BitBtn4Click() {
    FileDialogRequest request;
    request.filter = saveFilter();
    request.defaultSuffix = QStringLiteral("htm");
    const QString path = Platform::instance().chooseSaveFile(this, request);
    if (path.isEmpty())
        return;
    const BusyPointer busy;
    saveWorksheet(path, shownLines(), Memo1->font(), fontColour());
}
