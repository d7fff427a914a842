// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/platform.h"

#include <QPointer>
#include <memory>

class QInputDialog;
class QMessageBox;
class SoundAfterShow;

// The desktop's own dialogs, sounds and browser, through Qt. Sound and the
// print dialog come from the parts loaded on demand, and a sound waits until
// the windows are on the screen (SoundAfterShow).
class QtPlatform final : public Platform {
public:
    // The boxes as they are shown, made apart from showing them so that what
    // they say can be looked at without waiting on them. Their buttons say
    // the words of the language in use.
    static std::unique_ptr<QMessageBox> makeMessageBox(const QString& caption, const QString& text,
                                                       MessageKind kind,
                                                       const QString& details = {});
    static std::unique_ptr<QMessageBox> makeYesNoBox(const QString& caption, const QString& text,
                                                     const AnswerTexts& answers,
                                                     YesNoAnswer defaultAnswer);
    static std::unique_ptr<QInputDialog> makePasswordBox(const QString& caption,
                                                         const QString& text);

    void showErrorBox(const QString& text, const QString& details = {}) override;
    void showMessage(const QString& caption, const QString& text, MessageKind kind) override;
    std::optional<QString> askPassword(const QString& caption, const QString& text) override;
    bool askYesNo(const QString& caption, const QString& text, const AnswerTexts& answers = {},
                  YesNoAnswer defaultAnswer = YesNoAnswer::Yes) override;
    std::optional<int> askChoice(const QString& caption, const QString& text,
                                 const QStringList& answers, int defaultAnswer) override;
    QString chooseOpenFile(QWidget* parent, const FileDialogRequest& request) override;
    QString chooseSaveFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    int runModal(QDialog& dialog) override;
    void beep() override;
    void playWave(const QString& path) override;
    void openUrl(const QUrl& url) override;

private:
    QPointer<SoundAfterShow> sounds;
};
