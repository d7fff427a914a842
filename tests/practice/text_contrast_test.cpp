// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"
#include "practice/main_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/shipped_backgrounds.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

// Relative luminance of a colour, from 0 for black to 1 for white: each channel is taken off the
// sRGB curve to a linear value, and the three are weighted so that green counts most and blue
// least. White gives 1 in every channel, and the weights add up to exactly 1.
double relativeLuminance(QColor colour) {
    const auto channel = [](double value) {
        // Dark channel values lie on the straight part of the curve, so 0.02 becomes about
        // 0.00155; above 0.04045 the power curve applies.
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio runs from 1 for equal colours to 21 for black on white, which is 1.05 / 0.05.
// Taking the larger and the smaller luminance makes the order of the two arguments irrelevant, and
// the 0.05 keeps a pure black from dividing by zero.
double contrast(QColor first, QColor second) {
    const double lighter = std::max(relativeLuminance(first), relativeLuminance(second));
    const double darker = std::min(relativeLuminance(first), relativeLuminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

// The lowest contrast between the label's text colour and the pixels its
// letters cover, measured on the rendered window: drawn once with the text
// and once with the text made invisible, the pixels that differ are the
// letters, and the second drawing shows what stands behind them.
double lowestContrastBehind(QWidget& window, QLabel& label) {
    // The text colour is read before the palette is changed, so that it can be put back
    // afterwards.
    const QColor text = label.palette().color(QPalette::WindowText);
    const QImage withText = window.grab().toImage();
    QPalette invisible = label.palette();
    invisible.setColor(QPalette::WindowText, Qt::transparent);
    label.setPalette(invisible);
    const QImage behind = window.grab().toImage();
    // The colour has to be put back, because the same verdict label is measured again after the
    // next click.
    QPalette restored = label.palette();
    restored.setColor(QPalette::WindowText, text);
    label.setPalette(restored);
    // 21 is the highest ratio there is, so a label whose letters change no pixel comes out at 21
    // and passes.
    double lowest = 21;
    const QRect place = label.geometry();
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            // Only pixels that change when the text vanishes belong to the letters, edges
            // included; each is held against what the second grab shows behind it.
            if (withText.pixel(x, y) != behind.pixel(x, y))
                lowest = std::min(lowest, contrast(text, behind.pixelColor(x, y)));
        }
    }
    return lowest;
}

} // namespace

// Each row seeds fresh settings with one shipped background, then measures the help text after
// choosing addition, and the verdict label after a wrong answer and again after the right one.
class TextContrastTest : public QObject {
    Q_OBJECT

private slots:
    // The level help text and both verdicts stay readable on every shipped
    // background picture: at least 4.5 : 1 against what stands behind them.
    void textsOnThePictureAreReadable_data() {
        QTest::addColumn<QString>("picture");
        for (const QString& picture : shippedBackgrounds())
            QTest::newRow(qPrintable(QFileInfo(picture).fileName())) << picture;
    }
    void textsOnThePictureAreReadable() {
        QFETCH(QString, picture);
        TemporarySettings settings;
        FakePlatform platform;
        Settings store;
        seedSettings(store, dataFolder);
        // Unanimated buttons let each grab follow its click at once, since no timer is stepped
        // here.
        store.setText(Setting::AnimatedButtons, QStringLiteral("No"));
        store.setFilePath(FileSetting::BackgroundImage, picture);
        MainWindow form;
        form.show();
        button(form, "additionButton")->click();
        const double help = lowestContrastBehind(form, *label(form, "levelHelpLabel"));
        button(form, "levelOneButton")->click();
        QPushButton* wrong = nullptr;
        QPushButton* right = nullptr;
        const Question& question = form.exercise().question();
        // The button whose text equals the question's answer is taken as the right one; any other
        // button will do for the wrong click.
        for (QPushButton* answer :
             form.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("AnswerButton$")))) {
            (answer->text() == question.answer ? right : wrong) = answer;
        }
        wrong->click();
        const double tryAgain = lowestContrastBehind(form, *label(form, "verdictLabel"));
        right->click();
        const double wellDone = lowestContrastBehind(form, *label(form, "verdictLabel"));
        // All three figures are logged before any check, so a failing background still shows its
        // other measurements.
        qInfo("%s: help text %.2f, wrong verdict %.2f, right verdict %.2f",
              qPrintable(QFileInfo(picture).fileName()), help, tryAgain, wellDone);
        for (const double measured : {help, tryAgain, wellDone})
            QVERIFY2(measured >= 4.5, qPrintable(QString::number(measured)));
    }
};

TALLIMO_TEST(TextContrastTest)
#include "text_contrast_test.moc"
