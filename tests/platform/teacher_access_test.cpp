// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language/language_lines.h"
#include "core/settings/settings.h"
#include "core/settings/teacher_password.h"
#include "platform/teacher_access.h"
#include "tests/support/fake_platform.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QTest>

namespace {

struct DoorFixture {
    explicit DoorFixture(const QString& stored) {
        Settings().setText(Setting::TeacherPassword, stored);
    }

    int asked() const { return int(platform.callsOf("askPassword").size()); }

    TemporarySettings settings;
    FakePlatform platform;
    LanguageLines english;
    qint64 now = 5000;
    TeacherAccess door{[this] { return now; }};
};

} // namespace

class TeacherAccessTest : public QObject {
    Q_OBJECT

private slots:
    void letsEveryoneInWithoutAPassword() {
        DoorFixture fixture{QString()};
        QVERIFY(fixture.door.admit(fixture.english));
        QCOMPARE(fixture.asked(), 0);
    }

    // The right password opens the door for ten minutes; after that it is
    // asked again. Cancel keeps it shut.
    void trustsTheTeacherForTenMinutes() {
        DoorFixture fixture{hashTeacherPassword("chalk")};
        QVERIFY(!fixture.door.admit(fixture.english));
        QCOMPARE(fixture.platform.callsOf("askPassword"),
                 QStringList{"Teacher's password|This part is for the teacher. Please type the "
                             "teacher's password:"});
        fixture.platform.passwordAnswers.enqueue("chalk");
        QVERIFY(fixture.door.admit(fixture.english));
        fixture.now += TeacherAccess::trustMilliseconds - 1;
        QVERIFY(fixture.door.admit(fixture.english));
        QCOMPARE(fixture.asked(), 2);
        fixture.now += 1;
        QVERIFY(!fixture.door.admit(fixture.english));
        QCOMPARE(fixture.asked(), 3);
    }

    // A wrong password is said so, and for a second after it no password is
    // judged: the right one typed then is asked to wait, not called wrong,
    // and is let in once the second is over. A try during the pause does not
    // make it longer.
    void slowsDownGuessing() {
        DoorFixture fixture{hashTeacherPassword("chalk")};
        const auto said = [](const QString& text, MessageKind kind) {
            return QStringLiteral("Teacher's password|%1|%2").arg(text).arg(int(kind));
        };
        const QString wrong = said("That is not the teacher's password.", MessageKind::Warning);
        const QString wait = said("Please wait a moment and try again.", MessageKind::Information);
        fixture.platform.passwordAnswers << "cheese"
                                         << "chalk";
        QVERIFY(!fixture.door.admit(fixture.english));
        QCOMPARE(fixture.platform.callsOf("message"), (QStringList{wrong, wait}));

        fixture.now += TeacherAccess::waitAfterWrongMilliseconds - 1;
        fixture.platform.passwordAnswers << "chalk";
        QVERIFY(!fixture.door.admit(fixture.english));
        QCOMPARE(fixture.platform.callsOf("message"), (QStringList{wrong, wait, wait}));
        QCOMPARE(fixture.asked(), 5);

        fixture.now += 1;
        fixture.platform.passwordAnswers << "cheese"
                                         << "chalk";
        QVERIFY(!fixture.door.admit(fixture.english));
        QCOMPARE(fixture.platform.callsOf("message"),
                 (QStringList{wrong, wait, wait, wrong, wait}));
        fixture.now += TeacherAccess::waitAfterWrongMilliseconds;
        fixture.platform.passwordAnswers << "chalk";
        QVERIFY(fixture.door.admit(fixture.english));
        QCOMPARE(fixture.platform.callsOf("message").size(), 5);
    }

    // A stored text this program did not write opens for no password; the
    // message says which key the administrator removes.
    void keepsShutWhenTheStoredPasswordIsNoHash() {
        DoorFixture fixture{QStringLiteral("chalk")};
        fixture.platform.passwordAnswers << "chalk";
        QVERIFY(!fixture.door.admit(fixture.english));
        const QStringList messages = fixture.platform.callsOf("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("key Password in the section [Teacher]"),
                 qPrintable(messages.first()));
    }
};

TALLIMO_TEST(TeacherAccessTest)
#include "teacher_access_test.moc"
