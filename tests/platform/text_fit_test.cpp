// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_fit.h"
#include "platform/window_frame.h"
#include "tests/support/font_set.h"
#include "tests/support/test_registry.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

const QChar ellipsis(0x2026);

qreal textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// The tooltip the control shows when the pointer rests on it.
QString shownTip(QWidget& control) {
    const QPoint spot(2, 2);
    QHelpEvent rest(QEvent::ToolTip, spot, control.mapToGlobal(spot));
    QApplication::sendEvent(&control, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { expectFontSetFamilies(); }
    void cleanup() { QToolTip::hideText(); }

    // A text that fits keeps the normal size; one that does not is drawn in
    // the largest size that fits, but never below 7 pt, and one too long even
    // then is cut short with an ellipsis. A size already below 7 pt is kept.
    void shrinksNoFurtherThanSevenPoints_data() {
        QTest::addColumn<qreal>("normalPoints");
        // The room, as a share of the text's width at the normal size.
        QTest::addColumn<qreal>("roomShare");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("fits") << 8.0 << 1.0 << false;
        QTest::newRow("a little too long") << 8.0 << 0.95 << false;
        QTest::newRow("needs 6.5 pt") << 8.0 << 0.8 << true;
        QTest::newRow("far too long") << 8.0 << 0.3 << true;
        QTest::newRow("large, needs 20 pt") << 24.0 << 0.84 << false;
        QTest::newRow("large, needs 6 pt") << 24.0 << 0.25 << true;
        QTest::newRow("below 7 pt already") << 6.0 << 0.9 << true;
    }
    void shrinksNoFurtherThanSevenPoints() {
        QFETCH(qreal, normalPoints);
        QFETCH(qreal, roomShare);
        QFETCH(bool, shortened);
        QWidget window;
        window.setFont(windowFont());
        QLabel label(&window);
        QFont normal = label.font();
        normal.setPointSizeF(normalPoints);
        label.setFont(normal);
        const QString text = QStringLiteral("Heruntergeladen: 29696 Gesamtgröße: 49206");
        const int room = int(roomShare * textWidth(normal, text));

        setFittedText(label, text, room);

        const QFont shown = label.font();
        QCOMPARE(normalFont(label), normal);
        QVERIFY(shown.pointSizeF() <= normalPoints);
        QVERIFY(shown.pointSizeF() >= std::min(normalPoints, 7.0));
        QVERIFY(textWidth(shown, label.text()) <= room);
        QVERIFY(label.width() <= room);
        QCOMPARE(label.text().endsWith(ellipsis), shortened);
        QCOMPARE(label.accessibleName(), shortened ? text : QString());
        if (shortened) {
            QCOMPARE(shown.pointSizeF(), std::min(normalPoints, 7.0));
            QVERIFY(text.startsWith(label.text().chopped(1)));
        } else {
            QCOMPARE(label.text(), text);
            // The largest size that fits: half a point more would not.
            QFont larger = shown;
            larger.setPointSizeF(shown.pointSizeF() + 0.5);
            QVERIFY(shown == normal || textWidth(larger, text) > room);
        }
    }

    // A caption cut short keeps its key, shows its whole wording above the
    // button's own hint, and is read whole by a screen reader; a caption
    // that fits again brings back the normal size and the hint alone.
    void shortenedCaptionKeepsItsWholeWordingAndKey() {
        QWidget window;
        window.setFont(windowFont());
        QPushButton button(&window);
        button.setGeometry(0, 0, 70, 25);
        button.setToolTip(QStringLiteral("Keys: Enter, Space"));
        window.show();
        const QFont normal = button.font();
        const QString caption = QStringLiteral("&Weiter && noch viel weiter >>>");
        const QString wording = QStringLiteral("Weiter & noch viel weiter >>>");

        setFittedText(button, caption);

        QCOMPARE(button.font().pointSizeF(), 7.0);
        QVERIFY(button.text().endsWith(ellipsis));
        QVERIFY(button.text().startsWith(QStringLiteral("Weiter &&")));
        QVERIFY(textWidth(button.font(), button.text().replace(QStringLiteral("&&"), "&")) <=
                textRoom(button));
        QCOMPARE(button.shortcut(), QKeySequence::mnemonic(caption));
        QCOMPARE(button.accessibleName(), wording);
        QCOMPARE(shownTip(button), wording + QStringLiteral("\nKeys: Enter, Space"));
        button.setToolTip(QString());
        QCOMPARE(shownTip(button), wording);

        button.setToolTip(QStringLiteral("Keys: Enter, Space"));
        setFittedText(button, QStringLiteral("&OK"));
        QCOMPARE(button.font(), normal);
        QCOMPARE(button.text(), QStringLiteral("&OK"));
        QCOMPARE(button.shortcut(), QKeySequence::mnemonic(QStringLiteral("&OK")));
        QCOMPARE(button.accessibleName(), QString());
        QCOMPARE(shownTip(button), QStringLiteral("Keys: Enter, Space"));
    }

    // A window names a control by what it does ("Next"), which its caption
    // ("Next >>>") only shows: fitting a caption, cut short or whole, never
    // takes that name away.
    void aNameOfItsOwnOutlastsTheCaption() {
        QWidget window;
        window.setFont(windowFont());
        QPushButton button(&window);
        button.setGeometry(0, 0, 70, 25);
        button.setAccessibleName(QStringLiteral("Weiter"));

        setFittedText(button, QStringLiteral("Weiter und noch viel weiter >>>"));
        QVERIFY(button.text().endsWith(ellipsis));
        QCOMPARE(button.accessibleName(), QStringLiteral("Weiter"));
        setFittedText(button, QStringLiteral("Weiter >>>"));
        QCOMPARE(button.text(), QStringLiteral("Weiter >>>"));
        QCOMPARE(button.accessibleName(), QStringLiteral("Weiter"));

        QLabel label(&window);
        setFittedText(label, QStringLiteral("Heruntergeladen: 29696"), 20);
        label.setAccessibleName(QStringLiteral("Fortschritt"));
        setFittedText(label, QStringLiteral("Gesamtgröße: 49206"), 20);
        QCOMPARE(label.accessibleName(), QStringLiteral("Fortschritt"));
    }
};

TALLIMO_TEST(TextFitTest)
#include "text_fit_test.moc"
