// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "core/language/language_lines.h"
#include "platform/qt_platform.h"

namespace {

Platform* installedPlatform = nullptr;
const LanguageLines* languageInUse = nullptr;

} // namespace

Platform& Platform::instance() {
    if (installedPlatform)
        return *installedPlatform;
    static QtPlatform qtPlatform;
    return qtPlatform;
}

void Platform::install(Platform* platform) {
    installedPlatform = platform;
}

void Platform::useLanguage(const LanguageLines* lines) {
    languageInUse = lines;
}

const LanguageLines& Platform::language() {
    // No lines at all: every text is the built-in English one.
    static const LanguageLines english;
    return languageInUse ? *languageInUse : english;
}
