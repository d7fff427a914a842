// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_frame.h"

#include <QFontDatabase>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QFont installedFont(const QStringList& families, int pointSize) {
    const QStringList installed = QFontDatabase::families();
    QFont font;
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    });
    if (found != families.end())
        font.setFamily(*found);
    font.setPointSize(pointSize);
    return font;
}

QFont windowFont() {
    return installedFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")},
                         8);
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
