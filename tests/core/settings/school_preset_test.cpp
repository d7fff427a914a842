// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/settings/settings.h"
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
    // The school's server as the preset names it, and a teacher's own login
    // over it; no server, no school's log.
    void readsTheSchoolsServer_data() {
        QTest::addColumn<QByteArray>("preset");
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::newRow("none") << QByteArray() << QByteArray() << false << "" << 0 << ""
                              << "";
        QTest::newRow("blank server")
            << QByteArray("[Answer%20Log]\nServer= \n") << QByteArray() << false << "" << 0 << ""
            << "";
        QTest::newRow("all named")
            << QByteArray("[Answer Log]\nServer=db.school\nPort=6543\nDatabase=class3\n"
                          "User=class4\n")
            << QByteArray() << true << "db.school" << 6543 << "class3"
            << "class4";
        QTest::newRow("defaults") << QByteArray("[Answer Log]\nServer=/run/postgresql\n")
                                  << QByteArray() << true << "/run/postgresql" << 5432 << "tallimo"
                                  << "";
        QTest::newRow("no port number") << QByteArray("[Answer Log]\nServer=db.school\nPort=54x\n")
                                        << QByteArray() << true << "db.school" << 0 << "tallimo"
                                        << "";
        QTest::newRow("port out of range")
            << QByteArray("[Answer Log]\nServer=db.school\nPort=70000\n") << QByteArray() << true
            << "db.school" << 0 << "tallimo"
            << "";
        QTest::newRow("teacher's own login")
            << QByteArray("[Answer Log]\nServer=db.school\nUser=class4\n")
            << QByteArray("[Answer Log]\nUser=teacher_smith\n") << true << "db.school" << 5432
            << "tallimo"
            << "teacher_smith";
    }
    void readsTheSchoolsServer() {
        QFETCH(QByteArray, preset);
        QFETCH(QByteArray, own);
        QFETCH(bool, named);
        TemporarySettings temporary;
        writePreset(temporary, preset);
        writeWithFolder(temporary.filePath(), own);
        const std::optional<SchoolServer> server = Settings().schoolServer();
        QCOMPARE(server.has_value(), named);
        if (!server)
            return;
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QCOMPARE(*server, (SchoolServer{host, port, database, user}));
    }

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
