// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bitmap.h"

#include "core/error.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

// The file is read as BMP whatever its extension. A file that cannot be opened and data that will
// not decode throw different errors.
QPixmap loadBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TallimoError::cannotOpenFile(path);
    QImageReader reader(&file, "bmp");
    const QImage image = reader.read();
    if (image.isNull())
        throw TallimoError::bitmapNotValid();
    return QPixmap::fromImage(image);
}

QString pictureProblem(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    QImageReader reader(&file, "bmp");
    // The size comes from the header alone. When the header cannot be read, the size is invalid
    // (-1 × -1), passes this check, and the read below then refuses the file.
    const QSize size = reader.size();
    if (size.width() > largestPictureSide || size.height() > largestPictureSide)
        return QStringLiteral("larger than %1 x %1 pixels").arg(largestPictureSide);
    if (reader.read().isNull())
        return QStringLiteral("not a bitmap");
    return QString();
}
