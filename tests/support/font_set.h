// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontDatabase>
#include <QTest>

// A test run over one of the tests' font sets (tests/CMakeLists.txt) first
// checks that the machine has the families the set must hold: without them
// the test would measure over other fonts than its name says.
inline void expectFontSetFamilies() {
    const QStringList expected =
        qEnvironmentVariable("TALLIMO_FONT_SET_FAMILIES").split(',', Qt::SkipEmptyParts);
    for (const QString& family : expected)
        QVERIFY2(QFontDatabase::hasFamily(family),
                 qPrintable(family + " is missing: install the packages scripts/setup.sh lists"));
}
