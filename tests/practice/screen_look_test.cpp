// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"
#include "practice/main_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/random_sources.h"
#include "tests/support/shipped_backgrounds.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);
const QString recordedFolder = QStringLiteral(TALLIMO_SOURCE_FOLDER "/tests/practice/screens");

// Set to a folder, the test writes the screens it takes there rather than
// holding them against the recorded ones: how the recorded ones were made.
const char* const recordVariable = "TALLIMO_RECORD_SCREENS";

// How the two pictures differ: the pixels that do and the largest
// difference of a colour channel among them.
QString difference(const QImage& taken, const QImage& recorded) {
    if (taken.size() != recorded.size()) {
        return QStringLiteral("%1 x %2 where %3 x %4 was recorded")
            .arg(taken.width())
            .arg(taken.height())
            .arg(recorded.width())
            .arg(recorded.height());
    }
    int pixels = 0;
    int largest = 0;
    for (int y = 0; y < taken.height(); ++y) {
        for (int x = 0; x < taken.width(); ++x) {
            const QColor one = taken.pixelColor(x, y);
            const QColor other = recorded.pixelColor(x, y);
            const int channel =
                std::max({std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                          std::abs(one.blue() - other.blue())});
            if (channel > 0) {
                ++pixels;
                largest = std::max(largest, channel);
            }
        }
    }
    return pixels ? QStringLiteral("%1 pixels differ, by up to %2 in a colour channel")
                        .arg(pixels)
                        .arg(largest)
                  : QString();
}

} // namespace

// The texts of the practice screens and their drop shadows as a pupil sees
// them on every shipped background: the level help, the question with a
// wrong answer's verdict, and the solved question with the right answer's.
// Held pixel for pixel against screens recorded from the program, so that a
// change in how the texts are drawn cannot change how they look.
class ScreenLookTest : public QObject {
    Q_OBJECT

private slots:
    void looksAsRecorded_data() {
        QTest::addColumn<QString>("picture");
        // The shadows in colours of their own, where the default black one
        // would hardly stand out from the backing behind it.
        QTest::addColumn<bool>("colouredShadows");
        for (const QString& picture : shippedBackgrounds())
            QTest::newRow(qPrintable(QFileInfo(picture).fileName())) << picture << false;
        QTest::newRow("bg.bmp, coloured shadows") << dataFolder + QStringLiteral("/bg.bmp") << true;
    }

    void looksAsRecorded() {
        QFETCH(QString, picture);
        QFETCH(bool, colouredShadows);
        TemporarySettings settings;
        FakePlatform platform;
        Settings store;
        seedSettings(store, dataFolder);
        store.setText(Setting::AnimatedButtons, QStringLiteral("No"));
        store.setFilePath(FileSetting::BackgroundImage, picture);
        if (colouredShadows) {
            store.setText(Setting::TextBackground, QStringLiteral("$00FF4040"));
            store.setText(Setting::RightAnswerBackground, QStringLiteral("$004080FF"));
            store.setText(Setting::WrongAnswerBackground, QStringLiteral("$00C000C0"));
        }
        MainWindow form;
        form.show();
        SeededSource source(7);
        form.useRandomSource(source);

        QList<std::pair<QString, QImage>> screens;
        button(form, "divisionButton")->click();
        screens.append({QStringLiteral("level-help"), form.grab().toImage()});
        button(form, "levelTwoButton")->click();
        const Question& question = form.exercise().question();
        QPushButton* wrong = nullptr;
        QPushButton* right = nullptr;
        for (QPushButton* answer :
             form.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("AnswerButton$")))) {
            (answer->text() == question.answer ? right : wrong) = answer;
        }
        wrong->click();
        screens.append({QStringLiteral("wrong-answer"), form.grab().toImage()});
        right->click();
        screens.append({QStringLiteral("right-answer"), form.grab().toImage()});

        const QString pictureName = QFileInfo(picture).completeBaseName() +
                                    (colouredShadows ? QStringLiteral("-coloured") : QString());
        const QString recordIn = qEnvironmentVariable(recordVariable);
        for (const auto& [screen, taken] : screens) {
            const QString fileName =
                pictureName + QLatin1Char('-') + screen + QStringLiteral(".png");
            const QImage image = taken.convertToFormat(QImage::Format_RGB32);
            if (!recordIn.isEmpty()) {
                QVERIFY(image.save(QDir(recordIn).filePath(fileName)));
                continue;
            }
            const QImage recorded(QDir(recordedFolder).filePath(fileName));
            QVERIFY2(!recorded.isNull(), qPrintable(fileName + QStringLiteral(" is not recorded")));
            const QString differs =
                difference(image, recorded.convertToFormat(QImage::Format_RGB32));
            QVERIFY2(differs.isEmpty(), qPrintable(fileName + QStringLiteral(": ") + differs));
        }
    }
};

TALLIMO_TEST(ScreenLookTest)
#include "screen_look_test.moc"
