// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_platform.h"

#include "core/error.h"
#include "core/language/language_lines.h"
#include "platform/plugins.h"
#include "platform/sound_after_show.h"
#include "plugins/sound_player.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The caption of every error box.
const QString applicationTitle = QStringLiteral("Tallimo");

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        break;
    }
    // Error, and any value the switch does not list, gives the critical icon.
    return QMessageBox::Critical;
}

// Applies the request to the dialog and returns that same dialog, so a call can be passed straight
// to chosenFile.
QFileDialog& prepared(QFileDialog& dialog, const FileDialogRequest& request) {
    // Without a title of its own the dialog keeps the desktop's ("Open", "Save As").
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    dialog.setNameFilter(request.filter);
    // With no folder of its own the dialog starts in the user's documents.
    dialog.setDirectory(request.initialFolder.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            : request.initialFolder);
    // An empty suffix leaves a name typed without an extension as it was typed.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    return dialog;
}

// The extension of a filter's first pattern: "txt" for "Text files (*.txt)".
QString filterSuffix(const QString& filter) {
    // Made once and reused; only the first match counts, so "Bitmap files (*.bmp);;Text files
    // (*.txt)" gives "bmp", and a filter without "*.ext" gives an empty text.
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    return firstPattern.match(filter).captured(1);
}

// The box's own button for the details keeps the pack's word: Qt puts its
// English back each time the details are shown or hidden, once the click's
// other handlers have run.
void nameDetailsButton(QMessageBox& box, const QString& word) {
    for (QAbstractButton* button : box.buttons()) {
        // Each ActionRole button is renamed; the boxes made here have only OK besides the details
        // button.
        if (box.buttonRole(button) != QMessageBox::ActionRole)
            continue;
        button->setText(word);
        // The connection belongs to the button, so it goes away along with the button.
        QObject::connect(
            button, &QAbstractButton::clicked, button, [button, word] { button->setText(word); },
            Qt::QueuedConnection);
    }
}

QString chosenFile(QFileDialog& dialog) {
    // A rejected dialog, or one that returns no file, gives the empty text callers take as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::unique_ptr<QMessageBox> QtPlatform::makeMessageBox(const QString& caption, const QString& text,
                                                        MessageKind kind, const QString& details) {
    const LanguageLines& lines = language();
    // The box is parented to the active window and owned by the returned pointer; the caller
    // decides when to run it, and it is destroyed with the pointer.
    auto box = std::make_unique<QMessageBox>(iconFor(kind), caption, text, QMessageBox::Ok,
                                             QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    // The pack's word for OK, or the program's English when no pack is in use.
    box->button(QMessageBox::Ok)->setText(lines.text(LanguageLine::Ok));
    if (!details.isEmpty()) {
        box->setDetailedText(details);
        nameDetailsButton(*box, lines.text(LanguageLine::Details));
    }
    return box;
}

std::unique_ptr<QMessageBox> QtPlatform::makeYesNoBox(const QString& caption, const QString& text,
                                                      const AnswerTexts& answers,
                                                      YesNoAnswer defaultAnswer) {
    const LanguageLines& lines = language();
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, caption, text,
                                             QMessageBox::Yes | QMessageBox::No,
                                             QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Yes)
        ->setText(answers.yes.isEmpty() ? lines.text(LanguageLine::Yes) : answers.yes);
    box->button(QMessageBox::No)
        ->setText(answers.no.isEmpty() ? lines.text(LanguageLine::No) : answers.no);
    // Only an explicit No makes No the default; every other value gives Yes.
    box->setDefaultButton(defaultAnswer == YesNoAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    return box;
}

std::unique_ptr<QInputDialog> QtPlatform::makePasswordBox(const QString& caption,
                                                          const QString& text) {
    const LanguageLines& lines = language();
    auto dialog = std::make_unique<QInputDialog>(QApplication::activeWindow());
    dialog->setWindowTitle(caption);
    dialog->setLabelText(text);
    dialog->setTextEchoMode(QLineEdit::Password);
    // Asks input methods neither to keep nor to suggest what is typed.
    dialog->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    dialog->setOkButtonText(lines.text(LanguageLine::Ok));
    dialog->setCancelButtonText(lines.text(LanguageLine::Cancel));
    return dialog;
}

void QtPlatform::showErrorBox(const QString& text, const QString& details) {
    // The temporary box lives until this statement ends, that is until the user has closed it.
    makeMessageBox(applicationTitle, text, MessageKind::Error, details)->exec();
}

void QtPlatform::showMessage(const QString& caption, const QString& text, MessageKind kind) {
    makeMessageBox(caption, text, kind)->exec();
}

bool QtPlatform::askYesNo(const QString& caption, const QString& text, const AnswerTexts& answers,
                          YesNoAnswer defaultAnswer) {
    // Any result other than Yes, such as pressing No or closing the box, gives false.
    return makeYesNoBox(caption, text, answers, defaultAnswer)->exec() == QMessageBox::Yes;
}

std::optional<QString> QtPlatform::askPassword(const QString& caption, const QString& text) {
    const std::unique_ptr<QInputDialog> dialog = makePasswordBox(caption, text);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted box with nothing typed gives an empty password, unlike cancel, which gives none.
    return dialog->textValue();
}

std::optional<int> QtPlatform::askChoice(const QString& caption, const QString& text,
                                         const QStringList& answers, int defaultAnswer) {
    // No standard buttons, so only the given answers show.
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton*> buttons;
    for (const QString& answer : answers)
        buttons.append(box.addButton(answer, QMessageBox::AcceptRole));
    // A default outside the answers is ignored and Qt picks the default itself.
    if (defaultAnswer >= 0 && defaultAnswer < buttons.size())
        box.setDefaultButton(buttons[defaultAnswer]);
    // Escape and the window's close button press the escape button; a hidden
    // one of its own tells closing the box apart from every answer.
    QPushButton* closed = box.addButton(QString(), QMessageBox::RejectRole);
    closed->hide();
    box.setEscapeButton(closed);
    box.exec();
    // The hidden button is not in `buttons`, so closing gives -1 and no answer: with answers A, B,
    // C, Escape gives none and B gives 1.
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    return chosen < 0 ? std::nullopt : std::optional<int>(int(chosen));
}

QString QtPlatform::chooseOpenFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(prepared(dialog, request));
}

QString QtPlatform::chooseSaveFile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Any name may be given, including one for a file not yet made.
    dialog.setFileMode(QFileDialog::AnyFile);
    prepared(dialog, request);
    if (!request.chosenFilter)
        return chosenFile(dialog);
    // The name gets the extension of the format chosen, so the dialog asks
    // before replacing the very file that is written.
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    // Keeps the suffix in step as the user switches formats; the lambda holds the dialog by
    // reference, and the connection ends when the dialog does at the end of this function.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    const QString path = chosenFile(dialog);
    *request.chosenFilter = dialog.selectedNameFilter();
    return path;
}

std::optional<QColor> QtPlatform::chooseColour(QWidget* parent, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Cancelling gives an invalid colour, reported as none.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> QtPlatform::chooseFont(QWidget* parent, const QFont& initial) {
    // getFont returns a font either way, so only this flag tells cancel from a choice.
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial, parent);
    if (!accepted)
        return std::nullopt;
    return chosen;
}

bool QtPlatform::choosePrinter(QWidget* parent, QPrinter& printer) {
    // The dialog writes the chosen settings into the caller's printer itself.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int QtPlatform::runModal(QDialog& dialog) {
    return dialog.exec();
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::playWave(const QString& path) {
    // Made on the first sound only and owned by the application object; later calls reuse it and
    // its playing function.
    if (!sounds) {
        sounds = new SoundAfterShow(
            [this](const QString& wave) {
                // Without the sound plugin no file can be played: the beep
                // stands in, as it does for a file that cannot be, and the
                // lesson goes on.
                SoundPlayer* player = optionalPart<SoundPlayer>(soundPluginName());
                if (!player) {
                    beep();
                    return;
                }
                try {
                    player->playWave(wave);
                } catch (const std::exception& error) {
                    // After this refusal, later sounds find no plugin and beep without trying it
                    // again.
                    refusePlugin(soundPluginName(),
                                 QStringLiteral("it failed to play %1 (%2)")
                                     .arg(wave, QString::fromLocal8Bit(error.what())));
                    beep();
                } catch (...) {
                    refusePlugin(soundPluginName(),
                                 QStringLiteral("it failed to play %1").arg(wave));
                    beep();
                }
            },
            qApp);
    }
    // The path goes through the SoundAfterShow object, which calls the function above with the
    // file to play.
    sounds->playWave(path);
}

void QtPlatform::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}
