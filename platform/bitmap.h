// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

// Loads a BMP file. Throws "Cannot open file %s" when the file cannot be
// opened and "Bitmap image is not valid" when it holds no bitmap.
QPixmap loadBitmap(const QString& path);
