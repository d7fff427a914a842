#include "platform/program_look.h"

#include "platform/bitmap.h"

ProgramLook::ProgramLook(QObject* parent) : QObject(parent) {}

void ProgramLook::setCaption(const QString& caption) {
    title = caption;
    emit captionChanged(title);
}

void ProgramLook::loadBackground(const QString& path) {
    backgroundPicture = loadBitmap(path);
    emit backgroundChanged(backgroundPicture);
}

void ProgramLook::loadLanguagePack(const QString& path) {
    languageLines.clear();
    languageLines.load(path);
    emit languageChanged();
}

void ProgramLook::setLevelHelpColours(const QColor& text, const QColor& shadow) {
    emit levelHelpColoursChanged(text, shadow);
}
