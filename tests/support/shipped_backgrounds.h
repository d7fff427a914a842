// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QStringList>

// Every background picture a pupil may see: the program's own and those its
// update site offers, by path.
inline QStringList shippedBackgrounds() {
    QStringList pictures{QStringLiteral(TALLIMO_DATA_FOLDER "/bg.bmp")};
    const QDir site(QStringLiteral(TALLIMO_DATA_FOLDER "/../update-server/tallimo"));
    for (const QString& name : site.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        pictures.append(site.filePath(name));
    return pictures;
}
