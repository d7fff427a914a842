// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "platform/qt_platform.h"

namespace {

Platform* installedPlatform = nullptr;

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
