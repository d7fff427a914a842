// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language/language_lines.h"

#include <QColor>
#include <QObject>
#include <QPixmap>

// How the program looks right now: its title, background picture, interface
// texts and level help colours. The main window shows what this holds and
// listens for changes; the settings and update windows change it here, so no
// window reaches into another. The desktop's boxes speak its language too,
// for as long as it lives.
class ProgramLook : public QObject {
    Q_OBJECT

public:
    explicit ProgramLook(QObject* parent = nullptr);
    ~ProgramLook() override;

    const QString& caption() const { return title; }
    void setCaption(const QString& caption);

    // Loads a bitmap file as the background; throws the bitmap errors,
    // leaving the background as it was.
    void loadBackground(const QString& path);
    const QPixmap& background() const { return backgroundPicture; }

    // Replaces the interface texts with a pack's lines. Throws when the pack
    // cannot be read or lacks lines, once the windows are relabelled: the
    // texts it lacks are then shown in English. That a pack lacks lines is
    // told once, not each time the same pack is loaded again.
    void loadLanguagePack(const QString& path);
    const LanguageLines& lines() const { return languageLines; }

    void setLevelHelpColours(const QColor& text, const QColor& shadow);

signals:
    void captionChanged(const QString& caption);
    void backgroundChanged(const QPixmap& background);
    void languageChanged();
    void levelHelpColoursChanged(const QColor& text, const QColor& shadow);

private:
    QString title;
    QPixmap backgroundPicture;
    QString packPath;
    LanguageLines languageLines;
};
