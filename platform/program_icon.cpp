// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_icon.h"

QIcon programIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/tallimo-48.png"));
    icon.addFile(QStringLiteral(":/tallimo.png"));
    return icon;
}
