// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_size.h"

#include "core/settings/settings.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

const char* const scaleFactorVariable = "QT_SCALE_FACTOR";

} // namespace

void scaleWindowsToChosenSize() {
    const int percent = Settings().windowSizeOrDefault();
    // At the first of the sizes nothing is set, so a factor the desktop already set stays as it
    // was.
    if (percent == windowSizes.front())
        return;
    bool isNumber = false;
    double desktopFactor = qEnvironmentVariable(scaleFactorVariable).toDouble(&isNumber);
    // A factor that is unset, unreadable or not positive counts as 1.
    if (!isNumber || desktopFactor <= 0)
        desktopFactor = 1;
    // With a desktop factor of 2 and 150 percent, Qt gets 3.
    qputenv(scaleFactorVariable, QByteArray::number(desktopFactor * percent / 100.0));
}
