// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_frame.h"

#include <QFontDatabase>
#include <QResource>
#include <QScreen>
#include <QWidget>

namespace {

// Metric-compatible with the Arial face the windows' layouts were made for.
const QString shippedFamily = QStringLiteral("Liberation Sans");
// Only the faces the windows draw: the bold one for the credits' headings and
// the settings window's sample text. A style left out would be taken from
// whatever the machine has, or made up from these.
const char* const shippedFaces[] = {":/fonts/LiberationSans-Regular.ttf",
                                    ":/fonts/LiberationSans-Bold.ttf"};

// Faces added by the program take the place of the machine's own of the same
// name and style. The faces are stored uncompressed, so they are handed over
// where they lie, neither unpacked nor copied: the start stays as quick.
bool loadShippedFaces() {
    for (const char* face : shippedFaces)
        QFontDatabase::addApplicationFontFromData(
            QResource(QString::fromLatin1(face)).uncompressedData());
    return true;
}

} // namespace

QFont windowFont() {
    [[maybe_unused]] static const bool loaded = loadShippedFaces();
    QFont font(shippedFamily);
    font.setPointSize(8);
    // Letters keep their designed widths however the machine hints its
    // fonts, so a caption fits alike everywhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void makeFixedDialog(QWidget& window, int clientWidth, int clientHeight) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(clientWidth, clientHeight);
    window.setFont(windowFont());
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect placed = window.frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}
