// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_look.h"

#include "core/error.h"
#include "platform/bitmap.h"
#include "platform/platform.h"

ProgramLook::ProgramLook(QObject* parent) : QObject(parent) {
    Platform::useLanguage(&languageLines);
}

ProgramLook::~ProgramLook() {
    if (&Platform::language() == &languageLines)
        Platform::useLanguage(nullptr);
}

void ProgramLook::setCaption(const QString& caption) {
    title = caption;
    emit captionChanged(title);
}

void ProgramLook::loadBackground(const QString& path) {
    backgroundPicture = loadBitmap(path);
    emit backgroundChanged(backgroundPicture);
}

void ProgramLook::loadLanguagePack(const QString& path) {
    const bool samePack = path == packPath;
    packPath = path;
    languageLines.clear();
    try {
        languageLines.load(path);
    } catch (const TallimoError&) {
        // The windows relabel in English, then the failure is shown.
        emit languageChanged();
        throw;
    }
    emit languageChanged();
    // Told once for each pack: applying the settings again does not repeat it.
    if (!languageLines.isComplete() && !samePack)
        throw TallimoError::incompletePack(path, languageLines.count());
}

void ProgramLook::setLevelHelpColours(const QColor& text, const QColor& shadow) {
    emit levelHelpColoursChanged(text, shadow);
}
