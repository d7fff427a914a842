// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shadowed_label.h"
#include "tests/support/test_registry.h"

#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

// With this offset the shadowed label must be 2 pixels wider and 2 pixels taller than a plain
// label showing the same text.
constexpr QPoint shadowOffset(2, 2);

// Auto-fill makes the label paint its white window colour, so a grab has a known background behind
// the text.
void paintOnWhite(QLabel& label, const QColor& text) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, text);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
}

QImage drawn(QLabel& label, const QRect& part) {
    // Both grabs are converted to RGB32 before cropping, so images from either label compare pixel
    // by pixel in one format.
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(part);
}

} // namespace

// The shadowed label against a plain label of the same text: its text looks
// as the plain one does, and its shadow is that text again, moved by the
// offset, whatever the text holds.
class ShadowedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void drawsItsTextAndShadowAsAPlainLabelWould_data() {
        QTest::addColumn<QString>("text");
        // The width the text wraps at; 0 for a text on one line.
        QTest::addColumn<int>("wrapWidth");
        QTest::newRow("a sum") << QStringLiteral("75 : 5 = 15") << 0;
        QTest::newRow("an ampersand") << QStringLiteral("Richtig & gut!") << 0;
        // The plain label is set to plain text, so the shadowed label must also show the tags
        // literally rather than render bold.
        QTest::newRow("markup, shown as written") << QStringLiteral("<b>Well</b> done!") << 0;
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D1 1: 2 + 7") << 0;
        QTest::newRow("wrapped lines")
            << QStringLiteral("Pick a level to start:\n\nLevel 1: two one-digit numbers\nLevel 2: "
                              "a two-digit and a one-digit number")
            << 120;
    }

    void drawsItsTextAndShadowAsAPlainLabelWould() {
        QFETCH(QString, text);
        QFETCH(int, wrapWidth);
        QWidget window;
        QLabel plain(&window);
        plain.setTextFormat(Qt::PlainText);
        ShadowedLabel shadowed(&window, shadowOffset);
        for (QLabel* label : {&plain, static_cast<QLabel*>(&shadowed)}) {
            label->setText(text);
            label->setWordWrap(wrapWidth > 0);
        }
        if (wrapWidth > 0) {
            plain.resize(wrapWidth, plain.heightForWidth(wrapWidth));
            // The shadowed label is widened by the shadow's x offset, for example 120 + 2 = 122,
            // so its text area still wraps at 120 like the plain label.
            const int shadowedWidth = wrapWidth + shadowOffset.x();
            shadowed.resize(shadowedWidth, shadowed.heightForWidth(shadowedWidth));
        } else {
            plain.adjustSize();
            shadowed.adjustSize();
        }
        QCOMPARE(shadowed.textSize(), plain.size());
        // The text area matches the plain label, and the whole widget is larger by the offset.
        QCOMPARE(shadowed.size(), plain.size() + QSize(shadowOffset.x(), shadowOffset.y()));

        paintOnWhite(plain, Qt::black);
        const QImage expected = drawn(plain, plain.rect());
        paintOnWhite(shadowed, Qt::black);
        // With a transparent shadow only the text is drawn, so the plain label's rect must match
        // the plain image exactly.
        shadowed.setShadowColour(Qt::transparent);
        QCOMPARE(drawn(shadowed, plain.rect()), expected);

        paintOnWhite(shadowed, Qt::transparent);
        shadowed.setShadowColour(Qt::black);
        // With transparent text and a black shadow, the shadow moved by (2, 2) must reproduce the
        // plain label's black text.
        QCOMPARE(drawn(shadowed, plain.rect().translated(shadowOffset)), expected);
    }
};

TALLIMO_TEST(ShadowedLabelTest)
#include "shadowed_label_test.moc"
