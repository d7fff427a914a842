// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

// The widest and tallest picture the update window installs as a background.
inline constexpr int largestPictureSide = 8192;

// Loads a BMP file. Throws "Cannot open file %s" when the file cannot be
// opened and "Bitmap image is not valid" when it holds no bitmap.
QPixmap loadBitmap(const QString& path);

// Why a file downloaded as a background picture is not one, in the words the
// update window shows ("not a bitmap"); empty when it loads as a bitmap of at
// most largestPictureSide pixels each way. The size is read from the header,
// so an oversized picture is refused before it is loaded.
QString pictureProblem(const QString& path);
