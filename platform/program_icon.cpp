// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_icon.h"

namespace {

// Device pixels up to which the 48 px picture is enough.
constexpr int smallPictureSize = 48;

} // namespace

QIcon programIcon() {
    return QIcon(QStringLiteral(":/tallimo-48.png"));
}

QPixmap programPicture(int pixels, qreal pixelRatio) {
    // 32 px at ratio 2 is 64 device pixels, above 48, so the large picture is scaled; at ratio
    // 1.25 it is 40 and the 48 px one is used.
    const int devicePixels = qRound(pixels * pixelRatio);
    QPixmap picture(devicePixels <= smallPictureSize ? QStringLiteral(":/tallimo-48.png")
                                                     : QStringLiteral(":/tallimo.png"));
    picture =
        picture.scaled(devicePixels, devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // With the ratio set, the picture paints `pixels` wide in logical pixels.
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}
