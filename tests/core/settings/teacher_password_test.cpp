// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/settings/teacher_password.h"
#include "tests/support/test_registry.h"

#include <QTest>

class TeacherPasswordTest : public QObject {
    Q_OBJECT

private slots:
    // The password itself is never kept: two hashes of one password differ
    // by their salt, and each opens with that password only.
    void keepsOnlyASaltedHash() {
        const QString password = QString::fromUtf8("Gr\xc3\xbcn 7 \xe2\x82\xac");
        const QString first = hashTeacherPassword(password);
        const QString second = hashTeacherPassword(password);
        QVERIFY(first.startsWith("$argon2id$"));
        QVERIFY(!first.contains(password));
        QVERIFY(first != second);
        QCOMPARE(checkTeacherPassword(first, password), PasswordCheck::Right);
        QCOMPARE(checkTeacherPassword(second, password), PasswordCheck::Right);
        QCOMPARE(checkTeacherPassword(first, "Grun 7"), PasswordCheck::Wrong);
        QCOMPARE(checkTeacherPassword(first, ""), PasswordCheck::Wrong);
        QVERIFY_THROWS_EXCEPTION(TallimoError, hashTeacherPassword(""));
    }

    // A stored text this program did not write opens nothing, whatever is
    // typed, so that editing the file never unlocks the teacher's windows.
    void opensNothingWithATextItDidNotWrite_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("the password in the clear") << "secret";
        QTest::newRow("empty") << "";
        QTest::newRow("cut short") << "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA";
        QTest::newRow("another kind") << "$argon2i$v=19$m=32768,t=4,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                                         "ZmFrZWhhc2hmYWtlaGFzaGZha2VoYXNoZmFrZWhhc2g";
        QTest::newRow("too few rounds") << "$argon2id$v=19$m=8,t=1,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                                           "ZmFrZWhhc2hmYWtlaGFzaGZha2VoYXNoZmFrZWhhc2g";
    }
    void opensNothingWithATextItDidNotWrite() {
        QFETCH(QString, stored);
        for (const QString typed : {"secret", "", "$argon2id$"})
            QCOMPARE(checkTeacherPassword(stored, typed), PasswordCheck::Unusable);
    }
};

TALLIMO_TEST(TeacherPasswordTest)
#include "teacher_password_test.moc"
