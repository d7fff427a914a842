// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/platform.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Stands in for the desktop in tests: records every call in `calls` and
// answers dialogs from scripted queues (cancel when a queue is empty).
// Installed for its lifetime.
class FakePlatform final : public Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    void showErrorBox(const QString& text, const QString& details = {}) override;
    void showMessage(const QString& caption, const QString& text, MessageKind kind) override;
    bool askYesNo(const QString& caption, const QString& text, const AnswerTexts& answers = {},
                  YesNoAnswer defaultAnswer = YesNoAnswer::Yes) override;
    std::optional<QString> askPassword(const QString& caption, const QString& text) override;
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

    // The calls of one kind, e.g. callsOf("playWave") gives the played paths.
    QStringList callsOf(const QString& kind) const;
    QStringList errorBoxes() const { return callsOf(QStringLiteral("errorBox")); }

    QStringList calls;
    // The details of every error box, in order; empty for a box without.
    QStringList errorDetails;
    QList<FileDialogRequest> fileRequests;
    QQueue<bool> yesNoAnswers;
    // What is typed at each password question; cancelled when empty.
    QQueue<QString> passwordAnswers;
    // The button texts and the default button of every question asked, in order.
    QList<AnswerTexts> yesNoButtons;
    QList<YesNoAnswer> yesNoDefaults;
    // The answer chosen in each question of several answers; the box is
    // closed without one when the queue is empty.
    QQueue<int> choiceAnswers;
    // The answers offered and the default of every such question, in order.
    QList<QStringList> choiceButtons;
    QList<int> choiceDefaults;
    QQueue<QString> openFileAnswers;
    QQueue<QString> saveFileAnswers;
    // The filter each save dialog reports as chosen; the first of its
    // filters, as a dialog starts with, when the queue is empty.
    QQueue<QString> saveFilterAnswers;
    QQueue<QColor> colourAnswers;
    QQueue<QFont> fontAnswers;
    QQueue<bool> printerAnswers;
    // When set, a chosen printer writes a PDF file here instead of printing.
    QString printerOutputFile;
    // Runs while a modal window is "shown"; its result is the window's result.
    std::function<int(QDialog&)> whileModal;
    // Runs while an error box is "shown", as the events a real box's own
    // event loop would deliver.
    std::function<void()> whileErrorBox;
};
