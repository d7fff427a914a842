// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class LanguageLines;
class QDialog;
class QPrinter;
class QUrl;
class QWidget;

// What a file-open or file-save dialog is asked for. The filter is in Qt's
// form: "Bitmap files (*.bmp);;Text files (*.txt)".
struct FileDialogRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString initialFile;
    QString defaultSuffix;
    // When set, a save dialog reports here the filter chosen when the file
    // was, as written in `filter` ("Text files (*.txt)"), and a name typed
    // without an extension gets that filter's.
    QString* chosenFilter = nullptr;
};

enum class MessageKind { Information, Warning, Error };

// The texts of a question's two buttons; an empty one is the pack's Yes or No.
struct AnswerTexts {
    QString yes;
    QString no;
};

// An answer to a yes/no question; as its default button, the one Enter presses.
enum class YesNoAnswer { Yes, No };

// Everything the desktop provides that a test must be able to stand in for:
// message boxes, questions, common dialogs, modal windows, sounds and the web
// browser. Production uses QtPlatform; tests install a recording fake.
class Platform {
public:
    virtual ~Platform() = default;

    static Platform& instance();
    // Makes the given platform the program-wide one; nullptr goes back to Qt's.
    static void install(Platform* platform);

    // The language pack whose words the boxes' buttons show, whichever
    // platform is installed; without one they show the program's English.
    static void useLanguage(const LanguageLines* lines);
    static const LanguageLines& language();

    // Boxes and questions show their text as plain text: it may come from a
    // language pack or the update site, and markup in it stays as written.
    // The error box: caption "Tallimo", error icon, one OK button, and with
    // details (an address, a server's own words) a button that shows them.
    virtual void showErrorBox(const QString& text, const QString& details = {}) = 0;
    virtual void showMessage(const QString& caption, const QString& text, MessageKind kind) = 0;
    // A question whose Yes does what cannot be undone has No as its default.
    virtual bool askYesNo(const QString& caption, const QString& text,
                          const AnswerTexts& answers = {},
                          YesNoAnswer defaultAnswer = YesNoAnswer::Yes) = 0;
    // Asks for a password, its letters hidden as they are typed; none when
    // cancelled.
    virtual std::optional<QString> askPassword(const QString& caption, const QString& text) = 0;
    // A question with a button per answer, in their order; returns the
    // position of the one chosen, or none when the box is closed without an
    // answer. The default answer is the position of the button Enter presses.
    virtual std::optional<int> askChoice(const QString& caption, const QString& text,
                                         const QStringList& answers, int defaultAnswer) = 0;

    // Each returns the chosen file's path, or an empty text when cancelled.
    virtual QString chooseOpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString chooseSaveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;

    // Shows a window modally and returns its result once it has closed.
    virtual int runModal(QDialog& dialog) = 0;

    virtual void beep() = 0;
    // Plays a wave file asynchronously; a new sound stops the one playing,
    // and a file that cannot be played gives the system beep.
    virtual void playWave(const QString& path) = 0;
    virtual void openUrl(const QUrl& url) = 0;
};
