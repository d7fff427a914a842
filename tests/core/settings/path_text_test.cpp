// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/path_text.h"
#include "tests/support/test_registry.h"

#include <QTest>

// Lets PathStyle travel through QTest data columns.
Q_DECLARE_METATYPE(PathStyle)

class PathTextTest : public QObject {
    Q_OBJECT

private slots:
    // On Windows, paths are lower-cased and forward slashes become backslashes. POSIX paths come
    // back unchanged.
    void showsPathsTheWayTheDesktopCompares_data() {
        QTest::addColumn<PathStyle>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("windows lower-cases") << PathStyle::Windows << "C:\\Sounds\\Ding.WAV"
                                             << "c:\\sounds\\ding.wav";
        QTest::newRow("windows turns slashes round")
            << PathStyle::Windows << "C:/Program Files/Tallimo/BG.bmp"
            << "c:\\program files\\tallimo\\bg.bmp";
        // Only ASCII letters are lowered: "ÇAN" becomes "Çan", and "Ölçü" is kept.
        QTest::newRow("windows keeps letters beyond ASCII")
            << PathStyle::Windows << QString::fromUtf8("D:\\Ölçü\\ÇAN.wav")
            << QString::fromUtf8("d:\\Ölçü\\Çan.wav");
        QTest::newRow("posix keeps case") << PathStyle::Posix << "/home/Ana/Sounds/Ding.WAV"
                                          << "/home/Ana/Sounds/Ding.WAV";
        QTest::newRow("posix keeps backslashes") << PathStyle::Posix << "/home/ana/a\\B.wav"
                                                 << "/home/ana/a\\B.wav";
        // An empty path stays empty.
        QTest::newRow("empty") << PathStyle::Windows << ""
                               << "";
    }
    void showsPathsTheWayTheDesktopCompares() {
        QFETCH(PathStyle, style);
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(shownPath(path, style), shown);
    }

    // Windows splits at the last backslash or slash, or after the drive colon when there is none.
    // The separator after the drive is dropped, while the POSIX root keeps its "/". POSIX splits
    // only at "/".
    void splitsFolderAndFileName_data() {
        QTest::addColumn<PathStyle>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("windows path") << PathStyle::Windows << "c:\\sounds\\ding.wav"
                                      << "c:\\sounds"
                                      << "ding.wav";
        QTest::newRow("windows drive root") << PathStyle::Windows << "c:\\ding.wav"
                                            << "c:"
                                            << "ding.wav";
        // There is no separator here, so the split falls just after the colon.
        QTest::newRow("windows drive without folder") << PathStyle::Windows << "c:ding.wav"
                                                      << "c:"
                                                      << "ding.wav";
        QTest::newRow("windows forward slash") << PathStyle::Windows << "c:/a/ding.wav"
                                               << "c:/a"
                                               << "ding.wav";
        QTest::newRow("posix path") << PathStyle::Posix << "/home/Ana/Ding.WAV"
                                    << "/home/Ana"
                                    << "Ding.WAV";
        QTest::newRow("posix colon is part of the name") << PathStyle::Posix << "/home/ana/a:b.wav"
                                                         << "/home/ana"
                                                         << "a:b.wav";
        QTest::newRow("posix backslash is part of the name")
            << PathStyle::Posix << "/home/ana/a\\b.wav"
            << "/home/ana"
            << "a\\b.wav";
        QTest::newRow("posix root") << PathStyle::Posix << "/bg.bmp"
                                    << "/"
                                    << "bg.bmp";
        // A name without a separator has an empty folder.
        QTest::newRow("bare name") << PathStyle::Posix << "bg.bmp"
                                   << ""
                                   << "bg.bmp";
        // A trailing slash leaves an empty file name, and the folder loses its final slash.
        QTest::newRow("folder only") << PathStyle::Posix << "/home/ana/"
                                     << "/home/ana"
                                     << "";
        QTest::newRow("empty") << PathStyle::Windows << ""
                               << ""
                               << "";
    }
    // Both parts come from the same row. They do not always rejoin with one separator:
    // "c:ding.wav" splits into "c:" and "ding.wav" with none between them.
    void splitsFolderAndFileName() {
        QFETCH(PathStyle, style);
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QCOMPARE(folderPart(path, style), folder);
        QCOMPARE(fileNamePart(path, style), fileName);
    }
};

TALLIMO_TEST(PathTextTest)
#include "path_text_test.moc"
