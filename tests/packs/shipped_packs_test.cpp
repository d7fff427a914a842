// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_window.h"
#include "core/settings/settings.h"
#include "platform/program_look.h"
#include "platform/teacher_access.h"
#include "platform/text_fit.h"
#include "practice/main_window.h"
#include "settings/settings_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/font_set.h"
#include "tests/support/step_timer.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"
#include "update/update_window.h"
#include "worksheet/worksheet_dialog.h"
#include "worksheet/worksheet_view.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

// Every pack the program ships: its own and those of the update site.
QStringList shippedPacks() {
    QStringList packs{dataFolder + QStringLiteral("/english.lng")};
    const QDir site(dataFolder + QStringLiteral("/../update-server/tallimo"));
    for (const QString& name : site.entryList({QStringLiteral("*.lng")}, QDir::Files))
        packs << site.filePath(name);
    return packs;
}

QString shownText(const QString& caption) {
    return QString(caption).remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// A caption cut short ends in an ellipsis. Controls may have a name of their
// own for a screen reader, so the name alone does not tell.
bool isCutShort(const QString& text) {
    return text.endsWith(QChar(0x2026));
}

// Below this a caption is too small for a young reader.
constexpr qreal smallestPointSize = 7;

// What a caption of a shipped pack must not come to: cut short, below 7 pt,
// or shrunk below 80 % of its normal size.
QStringList shrinkage(const QString& name, const QWidget& control, const QString& text) {
    QStringList found;
    const qreal points = control.font().pointSizeF();
    if (isCutShort(text))
        found << QStringLiteral("%1 \"%2\" cut short to \"%3\"")
                     .arg(name, control.accessibleName(), text);
    if (points < smallestPointSize || points < 0.8 * normalFont(control).pointSizeF())
        found << QStringLiteral("%1 \"%2\" shrunk to %3 pt").arg(name, text).arg(points);
    return found;
}

// What does not fit in a window as it stands: a caption wider than its
// button's room, cut short or shrunk too far, a label that runs past the
// window's edge or into a control beside it.
QStringList misfits(QWidget& window) {
    QStringList found;
    const auto name = [&window](const QWidget& control) {
        return window.objectName() + QLatin1Char('.') + control.objectName();
    };
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        const qreal width =
            QFontMetricsF(button->font()).horizontalAdvance(shownText(button->text()));
        if (width > textRoom(*button))
            found << QStringLiteral("%1 \"%2\" needs %3 of %4 px")
                         .arg(name(*button), button->text())
                         .arg(width)
                         .arg(textRoom(*button));
        found << shrinkage(name(*button), *button, button->text());
    }
    QList<QWidget*> controls;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&window) &&
            (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
             qobject_cast<QAbstractSpinBox*>(control)))
            controls << control;
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty() ||
            label->parentWidget() != &window)
            continue;
        found << shrinkage(name(*label), *label, label->text());
        const QRect place = label->geometry();
        if (place.left() < 0 || place.right() >= window.width())
            found << QStringLiteral("%1 \"%2\" runs past the window's edge")
                         .arg(name(*label), label->text());
        for (QWidget* control : controls) {
            if (control->parentWidget() == &window && place.intersects(control->geometry()))
                found << QStringLiteral("%1 \"%2\" runs into %3")
                             .arg(name(*label), label->text(), control->objectName());
        }
    }
    return found;
}

} // namespace

class ShippedPacksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { expectFontSetFamilies(); }
    void init() {
        settings = std::make_unique<TemporarySettings>();
        platform = std::make_unique<FakePlatform>();
        Settings stored;
        seedSettings(stored, dataFolder);
        stored.setYesNo(Setting::AnimatedButtons, false);
    }
    void cleanup() {
        platform.reset();
        settings.reset();
    }

    void fitEveryWindow_data() {
        QTest::addColumn<QString>("pack");
        for (const QString& pack : shippedPacks())
            QTest::newRow(qPrintable(QFileInfo(pack).fileName())) << pack;
    }
    void fitEveryWindow() {
        QFETCH(QString, pack);
        Settings().setFilePath(FileSetting::LanguagePack, pack);
        QStringList found = checkEveryWindow(misfits);
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // A pack whose every line is far too long for its place: each caption
    // is cut short at 7 pt, never smaller, and a screen reader still reads
    // the pack's line to its end, whether in the caption's whole wording or
    // in a name the window gave the control from the same line.
    void cutsShortAPackFarTooLongForItsPlaces() {
        const QString tail =
            QStringLiteral(" und noch viel, viel mehr Text, der nirgends Platz hat");
        QFile english(dataFolder + QStringLiteral("/english.lng"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(english.readAll()).split(QStringLiteral("\r\n"));
        for (QString& line : lines)
            line += tail;
        const QString pack = settings->folder() + QStringLiteral("/long.lng");
        QFile longPack(pack);
        QVERIFY(longPack.open(QIODevice::WriteOnly));
        longPack.write(lines.join(QStringLiteral("\r\n")).toLatin1());
        longPack.close();
        Settings().setFilePath(FileSetting::LanguagePack, pack);

        int shortened = 0;
        const QStringList found = checkEveryWindow([&shortened, &tail](QWidget& window) {
            QStringList wrong;
            for (QWidget* control : window.findChildren<QWidget*>()) {
                const auto* button = qobject_cast<QAbstractButton*>(control);
                const auto* label = qobject_cast<QLabel*>(control);
                const QString text = button  ? shownText(button->text())
                                     : label ? label->text()
                                             : QString();
                if (!control->isVisibleTo(&window) || text.isEmpty())
                    continue;
                const QString name = window.objectName() + '.' + control->objectName();
                const qreal points = control->font().pointSizeF();
                if (points < std::min(smallestPointSize, normalFont(*control).pointSizeF()))
                    wrong << QStringLiteral("%1 \"%2\" at %3 pt").arg(name, text).arg(points);
                if (button &&
                    QFontMetricsF(button->font()).horizontalAdvance(text) > textRoom(*button))
                    wrong << QStringLiteral("%1 \"%2\" runs past its edge").arg(name, text);
                if (!isCutShort(text))
                    continue;
                ++shortened;
                if (!control->accessibleName().contains(tail))
                    wrong << QStringLiteral("%1 \"%2\" loses \"%3\"")
                                 .arg(name, text, control->accessibleName());
            }
            return wrong;
        });
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        QVERIFY(shortened > 20);
    }

private:
    // Opens every window with the pack chosen and its captions in the places
    // where a pack's lines are shown, and lists what the check finds there.
    QStringList checkEveryWindow(const std::function<QStringList(QWidget&)>& check) {
        QStringList found;

        MainWindow main;
        found << check(main);
        button(main, "divisionButton")->click();
        found << check(main);
        button(main, "levelThreeButton")->click();
        found << check(main);
        for (QAbstractButton* answer :
             {button(main, "firstAnswerButton"), button(main, "secondAnswerButton"),
              button(main, "thirdAnswerButton"), button(main, "fourthAnswerButton")}) {
            answer->click();
            found << check(main);
        }

        TeacherAccess teacher;
        SettingsWindow settingsWindow(main.look(), teacher);
        found << check(settingsWindow);
        AboutWindow about(main.look().lines());
        found << check(about);
        UpdateWindow update(main.look(),
                            {settings->folder(), settings->folder(), settings->folder()});
        found << check(update);
        // A download's progress, reported by the download and shown at the
        // progress timer's next tick.
        QMetaObject::invokeMethod(update.findChild<QObject*>(QStringLiteral("itemDownload")),
                                  "progress", Q_ARG(qint64, 49206), Q_ARG(qint64, 29696));
        stepTimer(update, QStringLiteral("progressTimer"));
        found << check(update);
        WorksheetDialog worksheetDialog(main.look().lines());
        found << check(worksheetDialog);
        WorksheetView worksheetView(main.look().lines(), {QStringLiteral("1-) 1 + 1 = ?")});
        found << check(worksheetView);

        if (!platform->errorBoxes().isEmpty())
            found << platform->errorBoxes();
        return found;
    }

    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<FakePlatform> platform;
};

TALLIMO_TEST(ShippedPacksTest)
#include "shipped_packs_test.moc"
