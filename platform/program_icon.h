// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon for window titles and the desktop's task bar: only the
// 48 px picture, the one size those use, so a start decodes nothing bigger.
QIcon programIcon();

// The program's picture `pixels` wide and high on a screen of the given
// pixel ratio, scaled from the smallest stored size that covers it.
QPixmap programPicture(int pixels, qreal pixelRatio);
