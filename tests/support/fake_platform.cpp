// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_platform.h"

#include <QPrinter>
#include <QUrl>

namespace {

// Gives the front of a scripted queue, or nothing when it is empty; each caller turns nothing into
// its own cancel result, such as false, an empty path or no value.
template <typename Answer> std::optional<Answer> takeAnswer(QQueue<Answer>& answers) {
    if (answers.isEmpty())
        return std::nullopt;
    return answers.dequeue();
}

} // namespace

FakePlatform::FakePlatform() {
    // From construction on, every Platform call made by the code under test reaches this fake.
    Platform::install(this);
}

FakePlatform::~FakePlatform() {
    // Installs nullptr rather than any platform installed before, so none is installed once the
    // fake is gone.
    Platform::install(nullptr);
}

QStringList FakePlatform::callsOf(const QString& kind) const {
    QStringList found;
    // The colon is part of the prefix, so "open" matches none of "openFile:..." while "modal"
    // turns "modal:QDialog" into "QDialog".
    const QString prefix = kind + QLatin1Char(':');
    for (const QString& call : calls) {
        if (call.startsWith(prefix))
            found.append(call.mid(prefix.size()));
    }
    return found;
}

void FakePlatform::showErrorBox(const QString& text, const QString& details) {
    calls.append(QStringLiteral("errorBox:") + text);
    // Details are appended for every box, empty ones too, so errorDetails stays index-aligned with
    // errorBoxes().
    errorDetails.append(details);
    // The callback runs after the box is recorded, so it already finds the box in calls.
    if (whileErrorBox)
        whileErrorBox();
}

void FakePlatform::showMessage(const QString& caption, const QString& text, MessageKind kind) {
    // The kind is recorded as its integer, e.g. "message:Title|Body|2".
    calls.append(QStringLiteral("message:%1|%2|%3").arg(caption, text).arg(int(kind)));
}

bool FakePlatform::askYesNo(const QString& caption, const QString& text, const AnswerTexts& answers,
                            YesNoAnswer defaultAnswer) {
    calls.append(QStringLiteral("askYesNo:%1|%2").arg(caption, text));
    // Buttons and defaults are appended once per question, in step with the askYesNo entries in
    // calls.
    yesNoButtons.append(answers);
    yesNoDefaults.append(defaultAnswer);
    // An empty queue answers no.
    return takeAnswer(yesNoAnswers).value_or(false);
}

std::optional<QString> FakePlatform::askPassword(const QString& caption, const QString& text) {
    calls.append(QStringLiteral("askPassword:%1|%2").arg(caption, text));
    return takeAnswer(passwordAnswers);
}

std::optional<int> FakePlatform::askChoice(const QString& caption, const QString& text,
                                           const QStringList& answers, int defaultAnswer) {
    calls.append(QStringLiteral("askChoice:%1|%2").arg(caption, text));
    choiceButtons.append(answers);
    choiceDefaults.append(defaultAnswer);
    return takeAnswer(choiceAnswers);
}

QString FakePlatform::chooseOpenFile(QWidget*, const FileDialogRequest& request) {
    calls.append(QStringLiteral("openFile:") + request.title);
    fileRequests.append(request);
    // An empty queue gives an empty path, which stands for a cancelled dialog.
    return takeAnswer(openFileAnswers).value_or(QString());
}

QString FakePlatform::chooseSaveFile(QWidget*, const FileDialogRequest& request) {
    calls.append(QStringLiteral("saveFile:") + request.title);
    fileRequests.append(request);
    // A filter answer is taken for every save dialog, even when the request has no chosenFilter to
    // receive it.
    const std::optional<QString> chosenFilter = takeAnswer(saveFilterAnswers);
    if (request.chosenFilter)
        *request.chosenFilter =
            chosenFilter.value_or(request.filter.section(QStringLiteral(";;"), 0, 0));
    // An empty queue gives an empty path, as a cancelled dialog does.
    return takeAnswer(saveFileAnswers).value_or(QString());
}

std::optional<QColor> FakePlatform::chooseColour(QWidget*, const QColor& initial) {
    calls.append(QStringLiteral("colour:") + initial.name());
    return takeAnswer(colourAnswers);
}

std::optional<QFont> FakePlatform::chooseFont(QWidget*, const QFont& initial) {
    calls.append(QStringLiteral("font:") + initial.toString());
    return takeAnswer(fontAnswers);
}

bool FakePlatform::choosePrinter(QWidget*, QPrinter& printer) {
    calls.append(QStringLiteral("printer:"));
    const bool chosen = takeAnswer(printerAnswers).value_or(false);
    // The printer is changed only when it is chosen and a file is set; otherwise it is left as the
    // caller configured it.
    if (chosen && !printerOutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerOutputFile);
    }
    return chosen;
}

int FakePlatform::runModal(QDialog& dialog) {
    // Records the class name from the meta-object, so it names the nearest class in the dialog's
    // hierarchy that declares Q_OBJECT.
    calls.append(QStringLiteral("modal:") + dialog.metaObject()->className());
    if (whileModal)
        return whileModal(dialog);
    // Without a callback, every modal window ends as if it had been cancelled.
    return QDialog::Rejected;
}

void FakePlatform::beep() {
    // Nothing follows the colon, so callsOf("beep") gives one empty entry per beep, and its size
    // counts them.
    calls.append(QStringLiteral("beep:"));
}

void FakePlatform::playWave(const QString& path) {
    calls.append(QStringLiteral("playWave:") + path);
}

void FakePlatform::openUrl(const QUrl& url) {
    calls.append(QStringLiteral("openUrl:") + url.toString());
}
