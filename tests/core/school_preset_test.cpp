// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/settings.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

void writeWithFolder(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, text);
}

// What an admin writes into the system's copy of the settings file.
void writePreset(const TemporarySettings& settings, const QByteArray& text) {
    writeWithFolder(settings.presetFilePath(), text);
}

const QByteArray schoolPreset =
    "[Interface]\n"
    "URL=http://updates.school.example/\n"
    "Caption=Class 3 practice\n"
    "Animated%20Buttons=No\n"
    "Updates=No\n"
    "[Locked]\n"
    "Keys=Interface/URL, Interface/Animated Buttons , Teacher/Password\n"
    "[Teacher]\n"
    "Password=preset-hash\n";

} // namespace

class SchoolPresetTest : public QObject {
    Q_OBJECT

private slots:
    // The preset is every user's default; the user's own value wins unless
    // the key is locked, when the preset's is read and the user's is left
    // as it is in their file.
    void readsThePresetUnderTheUsersOwnValuesUnlessLocked() {
        TemporarySettings temporary;
        writeWithFolder(temporary.filePath(),
                        "[Interface]\nCaption=Mine\nURL=http://mine.example/\n");
        writePreset(temporary, schoolPreset);
        Settings settings;
        QCOMPARE(settings.caption(), QStringLiteral("Mine"));
        QCOMPARE(settings.updateAddress(), QStringLiteral("http://updates.school.example/"));
        QVERIFY(settings.isLocked(Setting::UpdateAddress));
        QVERIFY(settings.isLocked(Setting::AnimatedButtons));
        QVERIFY(settings.isLocked(Setting::TeacherPassword));
        QVERIFY(!settings.isLocked(Setting::Caption));
        QVERIFY(!settings.animatedButtons());
        QVERIFY(!settings.updatesAllowed());
        QCOMPARE(settings.text(Setting::TeacherPassword), QStringLiteral("preset-hash"));
        QVERIFY(readFile(temporary.filePath()).contains("URL=http://mine.example/"));
    }

    // Nothing of the preset ever reaches the user's file: a locked value is
    // not written, and one equal to the preset takes the user's own away.
    void neverCopiesThePresetIntoTheUsersFile() {
        TemporarySettings temporary;
        writePreset(temporary, schoolPreset);
        Settings settings;
        seedSettings(settings, QStringLiteral("/program"));
        settings.setText(Setting::UpdateAddress, "http://elsewhere.example/");
        settings.setYesNo(Setting::AnimatedButtons, true);
        settings.setText(Setting::TeacherPassword, "");
        settings.setText(Setting::Caption, "Class 3 practice");
        const QByteArray file = readFile(temporary.filePath());
        for (const char* copied : {"URL", "Animated", "Password", "Class 3", "Updates"})
            QVERIFY2(!file.contains(copied), file.constData());
        QCOMPARE(settings.updateAddress(), QStringLiteral("http://updates.school.example/"));

        settings.setCaption("Ours");
        QVERIFY(readFile(temporary.filePath()).contains("Caption=Ours"));
        settings.setCaption("Class 3 practice");
        QVERIFY(!readFile(temporary.filePath()).contains("Caption"));
        QCOMPARE(settings.caption(), QStringLiteral("Class 3 practice"));
    }

    // A value written again unchanged does not touch the file: OK in the
    // settings window writes only what the user changed.
    void leavesTheFileAloneWhenNothingChanged() {
        TemporarySettings temporary;
        // Laid out by hand, as the program would never write it.
        const QByteArray handWritten = "; the teacher's notes\n[Interface]\nCaption = Ours\n\n";
        writeWithFolder(temporary.filePath(), handWritten);
        Settings settings;
        settings.setCaption("Ours");
        QCOMPARE(readFile(temporary.filePath()), handWritten);
        settings.setCaption("Theirs");
        QVERIFY(readFile(temporary.filePath()).contains("Caption=Theirs"));
    }

    void reportsAPresetItCannotRead() {
        TemporarySettings temporary;
        QCOMPARE(SettingsStore().presetProblem(), QString());
        writePreset(temporary, schoolPreset);
        QCOMPARE(SettingsStore().presetProblem(), QString());
        // A folder in its place: no one, not even the superuser, reads it.
        QFile::remove(temporary.presetFilePath());
        QDir().mkpath(temporary.presetFilePath());
        QCOMPARE(SettingsStore().presetProblem(),
                 "Cannot read the school's settings file " + temporary.presetFilePath());
    }
};

TALLIMO_TEST(SchoolPresetTest)
#include "school_preset_test.moc"
