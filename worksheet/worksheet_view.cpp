// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/worksheet_view.h"

#include "core/error.h"
#include "core/language/language_lines.h"
#include "core/worksheet/worksheet_builder.h"
#include "core/worksheet/worksheet_export.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/text_fit.h"
#include "platform/window_frame.h"
#include "worksheet/print_job.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

namespace {

constexpr int clientWidth = 203;
constexpr int clientHeight = 343;
// Room left on the screen for the window manager's frame around the view.
constexpr int screenFrameRoom = 16;
constexpr int panelHeight = 63;
constexpr int buttonWidth = 95;
constexpr int buttonHeight = 26;
// The buttons in two columns and two rows on the panel.
constexpr int leftButtonX = 4;
constexpr int rightButtonX = 105;
constexpr int topButtonY = 4;
constexpr int bottomButtonY = 34;
constexpr int printerPictureSize = 20;
constexpr int diskettePictureSize = 16;

QFont startingFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(10);
    return font;
}

// The font last chosen, unless it was uninstalled since: then the starting one.
QFont viewFont(const Settings& settings) {
    const std::optional<QFont> stored = settings.worksheetFont();
    if (stored && QFontDatabase::hasFamily(stored->family()))
        return *stored;
    return startingFont();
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

} // namespace

void saveWorksheet(const SaveTarget& target, const PrintedText& text) {
    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly))
        throw TallimoError::cannotCreateFile(target.path, file.errorString());
    bool written = false;
    switch (target.format) {
    case SaveFormat::Pdf:
        written = writePdf(file, text);
        break;
    case SaveFormat::Html: {
        const QByteArray bytes = htmlFileBytes(
            worksheetHtmlLines(text.lines, text.font, text.colour, text.parts.newPageLine));
        written = file.write(bytes) == bytes.size();
        break;
    }
    case SaveFormat::Text: {
        const QByteArray bytes = fileBytes(text.lines);
        written = file.write(bytes) == bytes.size();
        break;
    }
    }
    if (!written || !file.commit())
        throw TallimoError::cannotCreateFile(target.path, file.errorString());
}

WorksheetView::WorksheetView(const LanguageLines& lines, const QStringList& worksheetLines,
                             QWidget* parent)
    : QDialog(parent), language(lines) {
    setObjectName(QStringLiteral("worksheetView"));
    createControls();
    connectHandlers();
    runHandler([this] { onCreate(); });
    worksheetText->setPlainText(worksheetLines.join(QLatin1Char('\n')));
    fitToLines(worksheetLines);
}

// Wide enough for the longest line, so that the heading and every question
// show whole, but never larger than the screen, where longer lines wrap. Each
// window size scales the text and the window alike.
void WorksheetView::fitToLines(const QStringList& lines) {
    const QFontMetrics metrics(worksheetText->font());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int textRoom =
        2 * (worksheetText->frameWidth() + qCeil(worksheetText->document()->documentMargin())) +
        worksheetText->verticalScrollBar()->sizeHint().width();
    const QRect available = screen()->availableGeometry();
    resize(std::min(std::max(widest + textRoom, clientWidth), available.width() - screenFrameRoom),
           std::min(clientHeight, available.height() - screenFrameRoom));
    placeWhenShown(*this);
}

QPushButton* WorksheetView::addButton(const char* name, int x, int y) {
    auto* button = new QPushButton(buttonPanel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, buttonWidth, buttonHeight);
    button->setAutoDefault(false);
    return button;
}

void WorksheetView::createControls() {
    resize(clientWidth, clientHeight);
    worksheetText = new QPlainTextEdit(this);
    worksheetText->setObjectName(QStringLiteral("worksheetText"));
    // What is wider than the screen wraps rather than being cut off.
    worksheetText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leads on to the buttons below, which a keyboard user could not
    // reach if it typed a tab into the worksheet.
    worksheetText->setTabChangesFocus(true);
    worksheetText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    worksheetText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    worksheetText->setFont(viewFont(settings));

    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel->setFixedHeight(panelHeight);
    // The buttons in the windows' face; the worksheet keeps the teacher's font.
    buttonPanel->setFont(windowFont());
    fontButton = addButton("fontButton", leftButtonX, topButtonY);
    copyButton = addButton("copyButton", rightButtonX, topButtonY);
    printButton = addButton("printButton", leftButtonX, bottomButtonY);
    saveButton = addButton("saveButton", rightButtonX, bottomButtonY);
    printButton->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), drawnPrinterPicture()));
    printButton->setIconSize(QSize(printerPictureSize, printerPictureSize));
    saveButton->setIcon(QIcon::fromTheme(QStringLiteral("document-save"),
                                         style()->standardIcon(QStyle::SP_DialogSaveButton)));
    saveButton->setIconSize(QSize(diskettePictureSize, diskettePictureSize));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(worksheetText);
    layout->addWidget(buttonPanel);
}

void WorksheetView::connectHandlers() {
    connectHandler(fontButton, &QPushButton::clicked, this, &WorksheetView::onFontClicked);
    connectHandler(copyButton, &QPushButton::clicked, this, &WorksheetView::onCopyClicked);
    connectHandler(printButton, &QPushButton::clicked, this, &WorksheetView::onPrintClicked);
    connectHandler(saveButton, &QPushButton::clicked, this, &WorksheetView::onSaveClicked);
}

void WorksheetView::onCreate() {
    setWindowTitle(language.text(LanguageLine::WorksheetCaption));
    setFittedText(*fontButton, language.text(LanguageLine::FontButton));
    setFittedText(*copyButton, language.text(LanguageLine::CopyButton));
    setFittedText(*printButton, language.text(LanguageLine::PrintButton));
    setFittedText(*saveButton, language.text(LanguageLine::SaveButton));
    QPalette palette = worksheetText->palette();
    palette.setColor(QPalette::Text, Qt::black);
    worksheetText->setPalette(palette);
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
    return worksheetText->palette().color(QPalette::Text);
}

QStringList WorksheetView::shownLines() const {
    return textBoxLines(worksheetText->toPlainText());
}

PrintedText WorksheetView::printedText() const {
    const QStringList lines = shownLines();
    return {lines,
            {firstQuestionLine(lines), lines.lastIndexOf(language.text(LanguageLine::AnswerKey))},
            worksheetText->font(),
            fontColour()};
}

QList<std::pair<QString, SaveFormat>> WorksheetView::saveFilters() const {
    return {{language.text(LanguageLine::HtmlPageFilter) + QStringLiteral(" (*.htm)"),
             SaveFormat::Html},
            {language.text(LanguageLine::TextFileFilter) + QStringLiteral(" (*.txt)"),
             SaveFormat::Text},
            {language.text(LanguageLine::PdfFilter) + QStringLiteral(" (*.pdf)"), SaveFormat::Pdf}};
}

void WorksheetView::onFontClicked() {
    if (const std::optional<QFont> chosen =
            Platform::instance().chooseFont(this, worksheetText->font())) {
        worksheetText->setFont(*chosen);
        // The font dialog may name the desktop's default face by a generic
        // family ("Sans Serif") that is not among the installed ones, so the
        // next view would not find it: the face it stands for is kept.
        QFont kept = *chosen;
        kept.setFamily(QFontInfo(*chosen).family());
        settings.setWorksheetFont(kept);
    }
}

void WorksheetView::onCopyClicked() {
    worksheetText->selectAll();
    worksheetText->copy();
}

void WorksheetView::onPrintClicked() {
    QPrinter printer(QPrinter::HighResolution);
    if (!Platform::instance().choosePrinter(this, printer))
        return;
    bool printed = false;
    {
        const BusyPointer busy;
        printed = printText(printer, printedText());
    }
    if (!printed)
        Platform::instance().showErrorBox(language.text(LanguageLine::PrintFailed));
}

void WorksheetView::onSaveClicked() {
    const QList<std::pair<QString, SaveFormat>> filters = saveFilters();
    QStringList filterTexts;
    for (const auto& [filter, format] : filters)
        filterTexts.append(filter);
    QString chosenFilter;
    FileDialogRequest request;
    request.filter = filterTexts.join(QStringLiteral(";;"));
    request.chosenFilter = &chosenFilter;
    const QString path = Platform::instance().chooseSaveFile(this, request);
    if (path.isEmpty())
        return;
    SaveFormat chosenFormat = SaveFormat::Html;
    for (const auto& [filter, format] : filters) {
        if (filter == chosenFilter)
            chosenFormat = format;
    }
    const BusyPointer busy;
    saveWorksheet(saveTarget(path, chosenFormat), printedText());
}
