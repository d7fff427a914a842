// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/answers/answers_csv.h"
#include "core/error.h"
#include "tests/support/expect_error.h"
#include "tests/support/school_database.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Noon on a Wednesday, local time: every period's start is a midnight before it.
const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));

LoggedAnswer answer(int daysAgo, Operation operation, Level level, const QString& question,
                    bool right, double seconds = 2, int attempt = 1) {
    return {now.addDays(-daysAgo).addSecs(-60),
            operation,
            level,
            question,
            right ? QStringLiteral("8") : QStringLiteral("7"),
            right,
            seconds,
            attempt};
}

// A week of practice and some older answers, and one dated tomorrow (the
// clock was set back since). "12 x 4 = ?" was asked three times: today two
// wrong tries, yesterday a wrong try and then the right answer after 16
// seconds, three days ago right at once after 4.
QList<LoggedAnswer> history() {
    return {
        answer(0, Operation::Addition, Level::One, "3 + 5 = ?", true, 1.5),
        answer(0, Operation::Addition, Level::One, "3 + 5 = ?", false, 6),
        answer(0, Operation::Multiplication, Level::Two, "12 x 4 = ?", false, 9),
        answer(0, Operation::Multiplication, Level::Two, "12 x 4 = ?", false, 12, 2),
        answer(1, Operation::Multiplication, Level::Two, "12 x 4 = ?", false, 11),
        answer(1, Operation::Multiplication, Level::Two, "12 x 4 = ?", true, 16, 2),
        answer(3, Operation::Multiplication, Level::Two, "12 x 4 = ?", true, 4),
        answer(6, Operation::Subtraction, Level::Three, "45 - 17 = ?", true, 7),
        answer(10, Operation::Division, Level::One, "8 : 2 = ?", true, 3),
        answer(40, Operation::Addition, Level::Two, "14 + 3 = ?", false, 20),
        answer(-1, Operation::Subtraction, Level::One, "9 - 4 = ?", false, 30),
    };
}

// The history in a log of the test's own, on either driver.
struct LogFixture {
    explicit LogFixture(bool onServer) : place(onServer), opened(place.open()), log(*opened) {
        for (const LoggedAnswer& entry : history())
            log.append(entry);
    }

    TestAnswerLog place;
    std::unique_ptr<AnswerLog> opened;
    AnswerLog& log;
};

LoggedAnswer answerOf(PupilId pupil, const QString& question, const QString& id = {}) {
    LoggedAnswer given = answer(0, Operation::Addition, Level::One, question, true);
    given.pupil = pupil;
    given.id = id;
    return given;
}

qint64 sum(const TallyTable& table, bool right) {
    qint64 total = 0;
    for (const auto& levels : table)
        for (const Tally& tally : levels)
            total += right ? tally.right : tally.wrong;
    return total;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// What a log does the same in a file and on a school's server: the figures
// the progress window reads, and the answers on their way to the school.
class AnswerLogOnEitherDriverTest : public QObject {
    Q_OBJECT

protected:
    virtual bool onServer() const = 0;

private slots:
    void talliesEachPeriod_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<qint64>("right");
        QTest::addColumn<qint64>("wrong");
        QTest::newRow("today") << int(Period::Today) << qint64(1) << qint64(3);
        QTest::newRow("last 7 days") << int(Period::LastSevenDays) << qint64(4) << qint64(4);
        QTest::newRow("last 30 days") << int(Period::LastThirtyDays) << qint64(5) << qint64(4);
        // The answer dated tomorrow counts in all time only.
        QTest::newRow("all time") << int(Period::AllTime) << qint64(5) << qint64(6);
    }
    void talliesEachPeriod() {
        QFETCH(int, period);
        QFETCH(qint64, right);
        QFETCH(qint64, wrong);
        LogFixture fixture(onServer());
        const TallyTable table = fixture.log.tally(Period(period), now);
        QCOMPARE(sum(table, true), right);
        QCOMPARE(sum(table, false), wrong);
    }

    void splitsByOperationAndLevel() {
        LogFixture fixture(onServer());
        const TallyTable week = fixture.log.tally(Period::LastSevenDays, now);
        QCOMPARE(week[2][1], (Tally{2, 3}));
        QCOMPARE(week[0][0], (Tally{1, 1}));
        QCOMPARE(week[0][0].percentRight(), 50.0);
        QCOMPARE(week[1][2], (Tally{1, 0}));
        QCOMPARE(week[3][0], Tally{});
        QCOMPARE(week[3][0].percentRight(), 0.0);
    }

    // "12 x 4 = ?" had three first tries this week, one of them right; its
    // second tries count only in the whole tally.
    void talliesTheFirstTries() {
        LogFixture fixture(onServer());
        const TallyTable week = fixture.log.firstTryTally(Period::LastSevenDays, now);
        QCOMPARE(week[2][1], (Tally{1, 2}));
        QCOMPARE(week[0][0], (Tally{1, 1}));
        QCOMPARE(sum(week, true) + sum(week, false), 6);
    }

    // Each fact of level-1 multiplication by its two factors, first tries
    // alone; other levels and texts that are no fact stay out.
    void gathersTheTimesTableFacts() {
        LogFixture fixture(onServer());
        fixture.log.appendAll({
            answer(0, Operation::Multiplication, Level::One, "7 x 8 = ?", false),
            answer(0, Operation::Multiplication, Level::One, "7 x 8 = ?", true, 3, 2),
            answer(1, Operation::Multiplication, Level::One, "7 x 8 = ?", true),
            answer(1, Operation::Multiplication, Level::One, "8 x 7 = ?", true),
            answer(1, Operation::Multiplication, Level::One, "not a fact", false),
        });
        const FactsTable facts = fixture.log.multiplicationFacts(Period::AllTime, now);
        QCOMPARE(facts[6][7], (Tally{1, 1}));
        QCOMPARE(facts[7][6], (Tally{1, 0}));
        qint64 tries = 0;
        for (const auto& row : facts)
            for (const Tally& fact : row)
                tries += fact.total();
        QCOMPARE(tries, 3);
        QCOMPARE(factBand(facts[6][7]), FactBand::HalfToMost);
        QCOMPARE(factBand(facts[7][6]), FactBand::Most);
        QCOMPARE(factBand(facts[0][0]), FactBand::NotTried);
        QCOMPARE(factBand(Tally{49, 51}), FactBand::BelowHalf);
        QCOMPARE(factBand(Tally{79, 21}), FactBand::HalfToMost);
    }

    void followsEachOperationDayByDay() {
        LogFixture fixture(onServer());
        const QDate today = now.date();
        const QList<DayAccuracy> expected{
            {today.addDays(-10), Operation::Division, 100},
            {today.addDays(-6), Operation::Subtraction, 100},
            {today.addDays(-3), Operation::Multiplication, 100},
            {today.addDays(-1), Operation::Multiplication, 50},
            {today, Operation::Addition, 50},
            {today, Operation::Multiplication, 0},
        };
        QCOMPARE(fixture.log.dailyAccuracy(now), expected);
    }

    // Asked counts the askings, Wrong the wrong answers, and the seconds are
    // those of the right answers, which run from the question coming into view.
    void namesTheQuestionsToPractise() {
        LogFixture fixture(onServer());
        QCOMPARE(fixture.log.mostMissed(Period::LastSevenDays, now, 10),
                 (QList<QuestionToPractise>{{"12 x 4 = ?", 3, 3, 10}, {"3 + 5 = ?", 1, 2, 1.5}}));
        // Questions never answered right come after those that were, and are
        // no one's slowest.
        QCOMPARE(fixture.log.mostMissed(Period::AllTime, now, 10),
                 (QList<QuestionToPractise>{{"12 x 4 = ?", 3, 3, 10},
                                            {"3 + 5 = ?", 1, 2, 1.5},
                                            {"14 + 3 = ?", 1, 1, std::nullopt},
                                            {"9 - 4 = ?", 1, 1, std::nullopt}}));
        QCOMPARE(fixture.log.slowest(Period::AllTime, now, 10),
                 (QList<QuestionToPractise>{{"12 x 4 = ?", 3, 3, 10},
                                            {"45 - 17 = ?", 0, 1, 7},
                                            {"8 : 2 = ?", 0, 1, 3},
                                            {"3 + 5 = ?", 1, 2, 1.5}}));
        QCOMPARE(fixture.log.slowest(Period::Today, now, 1),
                 (QList<QuestionToPractise>{{"3 + 5 = ?", 1, 2, 1.5}}));
    }

    void exportsAPeriodAsCsv() {
        LogFixture fixture(onServer());
        fixture.log.append({now, Operation::Addition, Level::One, "a, \"b\"", "x\ny", true, 0.75});
        const QList<LoggedAnswer> today = fixture.log.answers(Period::Today, now);
        QCOMPARE(today.size(), 5);
        QCOMPARE(today.first().question, QStringLiteral("3 + 5 = ?"));
        QCOMPARE(today[3].attempt, 2);
        const QStringList rows = answersAsCsv(today, fixture.log.pupils()).split("\r\n");
        QCOMPARE(rows.first(),
                 QStringLiteral("time,pupil,operation,level,question,answer,right,seconds"));
        QCOMPARE(rows[1],
                 now.addSecs(-60).toString(Qt::ISODate) + ",Pupil,addition,1,3 + 5 = ?,8,yes,1.5");
        QCOMPARE(rows[5],
                 now.toString(Qt::ISODate) + ",Pupil,addition,1,\"a, \"\"b\"\"\",\"x\ny\",yes,0.8");
        QCOMPARE(rows.last(), QString());
    }

    // What one opening wrote the next finds; clearing a pupil forgets their
    // answers alone, and clearing the class every answer, the pupils kept.
    void keepsAnswersAcrossOpeningsAndForgetsThemOnClear() {
        TestAnswerLog place(onServer());
        PupilId ada = 0;
        {
            const std::unique_ptr<AnswerLog> log = place.open();
            ada = log->addPupil("Ada").id;
            const PupilId ben = log->addPupil("Ben").id;
            log->appendAll({answerOf(ada, "1 + 1 = ?"), answerOf(ben, "2 + 2 = ?")});
        }
        const std::unique_ptr<AnswerLog> reopened = place.open();
        QCOMPARE(questionsOf(reopened->answers(Period::AllTime, now)),
                 (QStringList{"1 + 1 = ?", "2 + 2 = ?"}));
        reopened->clear(ada);
        QCOMPARE(questionsOf(reopened->answers(Period::AllTime, now)), QStringList{"2 + 2 = ?"});
        reopened->clear(wholeClass);
        QVERIFY(reopened->answers(Period::AllTime, now).isEmpty());
        QCOMPARE(reopened->pupils().size(), 2);
    }

    // Answers for the school wait, in the order they were logged, until they
    // are marked sent; one of a pupil the log does not know is counted as
    // waiting but never handed out, and one not for the school never waits.
    void keepsAnswersForTheSchoolUntilSent() {
        TestAnswerLog place(onServer());
        const std::unique_ptr<AnswerLog> log = place.open();
        const PupilId ada = log->addPupil("Ada").id;
        log->appendAll({answerOf(ada, "3 + 3 = ?"), answerOf(ada, "1 + 1 = ?"),
                        answerOf(ada + 50, "2 + 2 = ?")},
                       Sending::ToSchool);
        log->append(answerOf(ada, "4 + 4 = ?"));
        QCOMPARE(log->unsentCount(), 3);
        const QList<LoggedAnswer> waiting = log->unsentAnswers(10);
        QCOMPARE(questionsOf(waiting), (QStringList{"3 + 3 = ?", "1 + 1 = ?"}));
        QCOMPARE(questionsOf(log->unsentAnswers(1)), QStringList{"3 + 3 = ?"});
        log->markSent(waiting.mid(0, 1));
        QCOMPARE(log->unsentCount(), 2);
        QCOMPARE(questionsOf(log->unsentAnswers(10)), QStringList{"1 + 1 = ?"});
        QCOMPARE(log->answers(Period::AllTime, now).size(), 4);
    }

    // An answer sent again (its receipt was lost) is taken once and said to
    // be held each time; one of a pupil the log does not have is neither.
    void takesEachSentAnswerOnce() {
        TestAnswerLog place(onServer());
        const std::unique_ptr<AnswerLog> log = place.open();
        const PupilId ada = log->addPupil("Ada").id;
        const LoggedAnswer given = answerOf(ada, "1 + 1 = ?", "answer-1");
        const LoggedAnswer stranger = answerOf(ada + 50, "2 + 2 = ?", "answer-2");
        QCOMPARE(questionsOf(log->receive({given, stranger, given})),
                 (QStringList{"1 + 1 = ?", "1 + 1 = ?"}));
        QCOMPARE(questionsOf(log->receive({given})), QStringList{"1 + 1 = ?"});
        const QList<LoggedAnswer> held = log->answers(Period::AllTime, now);
        QCOMPARE(questionsOf(held), QStringList{"1 + 1 = ?"});
        QCOMPARE(held[0].id, given.id);
        QCOMPARE(held[0].pupil, ada);
    }

    // The log's pupils become the school's, by the school's numbers: one
    // renamed there is renamed here, and one gone goes with their answers.
    void takesTheSchoolsPupils() {
        TestAnswerLog place(onServer());
        const std::unique_ptr<AnswerLog> log = place.open();
        const PupilId ada = log->addPupil("Ada").id;
        const PupilId ben = log->addPupil("Ben").id;
        log->appendAll({answerOf(ada, "1 + 1 = ?"), answerOf(ben, "2 + 2 = ?")});
        const QList<Pupil> school{{ada, "Ada L."}, {ben + 100, "Cem"}};
        log->mirrorPupils(school);
        QCOMPARE(log->pupils(), school);
        const QList<LoggedAnswer> kept = log->answers(Period::AllTime, now);
        QCOMPARE(questionsOf(kept), QStringList{"1 + 1 = ?"});
        QCOMPARE(kept[0].pupil, ada);
    }
};

class AnswerLogTest : public AnswerLogOnEitherDriverTest {
    Q_OBJECT

protected:
    bool onServer() const override { return false; }

private slots:
    // The columns hold the stored numbers; a row whose numbers name no
    // operation or level, written by something else, is left out.
    void keepsStoredNumbersAndLeavesOutRowsNamingNone() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog log(path, testFirstPupilName());
        log.append(answer(0, Operation::Division, Level::Three, "96 : 12 = ?", true));
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery query(raw);
            QVERIFY(query.exec("SELECT operation, level FROM answers"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 4);
            QCOMPARE(query.value(1).toInt(), 3);
            const qint64 at = now.addSecs(-60).toMSecsSinceEpoch();
            for (const char* numbers : {"5, 1", "0, 1", "1, 4", "1, 0"}) {
                QVERIFY(query.exec(QStringLiteral("INSERT INTO answers (answered_at, operation, "
                                                  "level, question, chosen, right, seconds) "
                                                  "VALUES (%1, %2, '1 + 1 = ?', '2', 1, 1)")
                                       .arg(at)
                                       .arg(QLatin1String(numbers))));
            }
        }
        QSqlDatabase::removeDatabase("raw");
        const QList<LoggedAnswer> read = log.answers(Period::AllTime, now);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].operation, Operation::Division);
        QCOMPARE(read[0].level, Level::Three);
        const TallyTable table = log.tally(Period::AllTime, now);
        QCOMPARE(sum(table, true), qint64(1));
        QCOMPARE(table[3][2], (Tally{1, 0}));
        QCOMPARE(log.dailyAccuracy(now),
                 (QList<DayAccuracy>{{now.date(), Operation::Division, 100}}));
    }

    // A log written by the first layout keeps every answer, and its answers
    // are numbered as tries: an answer after a wrong one to the same question
    // is the next try at it, any other a new asking.
    void bringsAVersionOneLogUpToDate() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        const QList<std::pair<QString, bool>> written{{"3 + 5 = ?", false},  {"3 + 5 = ?", false},
                                                      {"3 + 5 = ?", true},   {"3 + 5 = ?", true},
                                                      {"12 x 4 = ?", false}, {"7 + 1 = ?", false},
                                                      {"12 x 4 = ?", false}, {"12 x 4 = ?", true}};
        {
            QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "version one");
            old.setDatabaseName(path);
            QVERIFY(old.open());
            QSqlQuery query(old);
            QVERIFY(query.exec("CREATE TABLE answers (answered_at INTEGER NOT NULL, "
                               "operation INTEGER NOT NULL, level INTEGER NOT NULL, "
                               "question TEXT NOT NULL, chosen TEXT NOT NULL, "
                               "right INTEGER NOT NULL, seconds REAL NOT NULL)"));
            QVERIFY(query.exec("CREATE INDEX answers_by_time ON answers (answered_at)"));
            QVERIFY(query.exec("PRAGMA user_version = 1"));
            const qint64 at = now.addSecs(-600).toMSecsSinceEpoch();
            for (const auto& [question, right] : written) {
                QVERIFY(query.exec(QStringLiteral("INSERT INTO answers VALUES "
                                                  "(%1, 1, 1, '%2', '8', %3, 2)")
                                       .arg(at)
                                       .arg(question)
                                       .arg(right ? 1 : 0)));
            }
            old.close();
        }
        QSqlDatabase::removeDatabase("version one");

        AnswerLog log(path, testFirstPupilName());
        QList<int> attempts;
        for (const LoggedAnswer& read : log.answers(Period::AllTime, now))
            attempts.append(read.attempt);
        QCOMPARE(attempts, (QList<int>{1, 2, 3, 1, 1, 1, 1, 2}));
        QCOMPARE(log.mostMissed(Period::AllTime, now, 10),
                 (QList<QuestionToPractise>{{"12 x 4 = ?", 2, 2, 2},
                                            {"3 + 5 = ?", 2, 2, 2},
                                            {"7 + 1 = ?", 1, 1, std::nullopt}}));
        log.append(answer(0, Operation::Addition, Level::One, "7 + 1 = ?", true, 3, 2));
        QCOMPARE(log.answers(Period::AllTime, now).last().attempt, 2);
        {
            QSqlDatabase reopened = QSqlDatabase::addDatabase("QSQLITE", "reopened");
            reopened.setDatabaseName(path);
            QVERIFY(reopened.open());
            QSqlQuery version(reopened);
            QVERIFY(version.exec("PRAGMA user_version"));
            QVERIFY(version.next());
            QCOMPARE(version.value(0).toInt(), AnswerLog::currentVersion);
            reopened.close();
        }
        QSqlDatabase::removeDatabase("reopened");
    }

    // A file the log cannot use gives one clear error naming it, and stays
    // exactly as it was.
    void refusesAFileThatIsNoLog() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        const QByteArray contents = QByteArray("Name,Score\r\nAna,12\r\n").repeated(40);
        writeFile(path, contents);
        try {
            AnswerLog log(path, testFirstPupilName());
            QFAIL("the log opened");
        } catch (const TallimoError& error) {
            QVERIFY2(error.message().startsWith("Cannot use the answer log " + path + ": "),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains("file is not a database"),
                     qPrintable(error.message()));
        }
        QCOMPARE(bytesOf(path), contents);
    }

    // A log a later Tallimo wrote is read as far as it can be, and any change
    // is refused with one clear error, leaving the file as it was.
    void readsANewerLogWithoutChangingIt() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog(path, testFirstPupilName())
            .append(answer(0, Operation::Addition, Level::One, "1 + 1 = ?", true));
        {
            QSqlDatabase newer = QSqlDatabase::addDatabase("QSQLITE", "newer");
            newer.setDatabaseName(path);
            QVERIFY(newer.open());
            QVERIFY(QSqlQuery(newer).exec(
                QStringLiteral("PRAGMA user_version = %1").arg(AnswerLog::currentVersion + 1)));
            newer.close();
        }
        QSqlDatabase::removeDatabase("newer");
        const QByteArray before = bytesOf(path);
        AnswerLog log(path, testFirstPupilName());
        QVERIFY(log.isReadOnly());
        QCOMPARE(log.answers(Period::AllTime, now).size(), 1);
        const Pupil pupil = log.pupils().value(0);
        const std::function<void()> changes[] = {
            [&] { log.append(answer(0, Operation::Addition, Level::One, "2 + 2 = ?", true)); },
            [&] { log.addPupil("Ana"); },
            [&] { log.renamePupil(pupil.id, "Ana"); },
            [&] { log.removePupil(pupil.id); },
            [&] { log.clear(wholeClass); },
            // Nor does sending it on to the school change it.
            [&] { log.markSent(log.answers(Period::AllTime, now)); },
            [&] {
                log.mirrorPupils({{pupil.id, QStringLiteral("Ana")}});
            },
        };
        for (const auto& change : changes) {
            try {
                change();
                QFAIL("a newer log was changed");
            } catch (const TallimoError& error) {
                QVERIFY2(error.message().contains("written by a newer version of Tallimo"),
                         qPrintable(error.message()));
            }
        }
        QCOMPARE(bytesOf(path), before);
    }

    // The log and the folder made for it are the user's alone, whatever the
    // user's umask lets others read; a folder that was there keeps its own.
    void makesTheLogForItsUserAlone() {
        QTemporaryDir home;
        const QString folder = home.filePath("Tallimo");
        const QString path = folder + QStringLiteral("/answers.sqlite");
        AnswerLog(path, testFirstPupilName())
            .append(answer(0, Operation::Addition, Level::One, "1 + 1 = ?", true));
        constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
        QCOMPARE(QFile::permissions(folder) &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 ownerOnly | QFile::ExeOwner);
        const QString beside = home.filePath("school-answers.sqlite");
        AnswerLog{beside, testFirstPupilName()};
        QCOMPARE(QFile::permissions(beside) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
        QVERIFY(QFile::permissions(home.path()).testFlag(QFile::ExeOwner));
        // One an earlier Tallimo left readable by all becomes its user's.
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
        AnswerLog{path, testFirstPupilName()};
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
    }

    void failsSoonOnALockedFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        AnswerLog log(path, testFirstPupilName());
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
        QVERIFY_THROWS_EXCEPTION(AnswerLogBusy, log.append(answer(0, Operation::Addition,
                                                                  Level::One, "1 + 1 = ?", true)));
        QVERIFY(QSqlQuery(other).exec("ROLLBACK"));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
        log.append(answer(0, Operation::Addition, Level::One, "1 + 1 = ?", true));
        QCOMPARE(log.answers(Period::AllTime, now).size(), 1);
    }
};

// The same log on a school's server, and what only a server asks: logins of
// two roles, and a layout made by the school's set-up script.
class SchoolAnswerLogTest : public AnswerLogOnEitherDriverTest {
    Q_OBJECT

protected:
    bool onServer() const override { return true; }

private slots:
    // The program's named steps and the admin's script make one layout, so
    // that either may set up a school's log.
    void makesTheLayoutOfTheSetUpScript() {
        const QString layout = QStringLiteral(
            "SELECT table_name, column_name, data_type, is_nullable, column_default IS NULL "
            "FROM information_schema.columns WHERE table_schema = 'public' ORDER BY 1, 2; "
            "SELECT tablename, indexname, indexdef FROM pg_indexes WHERE schemaname = 'public' "
            "ORDER BY 1, 2; SELECT version FROM log_version");
        const auto layoutOf = [&](const TestSchoolDatabase& database) {
            QString described;
            for (const QString& query : layout.split(QStringLiteral("; ")))
                described += database.select(query) + QStringLiteral("\n");
            return described;
        };
        const TestSchoolDatabase migrated;
        AnswerLog(migrated.asAdmin(), testFirstPupilName());
        const TestSchoolDatabase scripted(TestSchoolDatabase::Layout::AsASchool);
        QCOMPARE(layoutOf(migrated), layoutOf(scripted));
        QVERIFY(
            layoutOf(scripted).endsWith(QStringLiteral("\n%1\n").arg(AnswerLog::currentVersion)));
    }

    void readsANewerLogWithoutChangingIt() {
        const TestSchoolDatabase database;
        AnswerLog(database.asAdmin(), testFirstPupilName())
            .append(answer(0, Operation::Addition, Level::One, "1 + 1 = ?", true));
        database.run(QStringLiteral("UPDATE log_version SET version = %1")
                         .arg(AnswerLog::currentVersion + 1));
        AnswerLog log(database.asAdmin(), testFirstPupilName());
        QVERIFY(log.isReadOnly());
        QCOMPARE(log.answers(Period::AllTime, now).size(), 1);
        for (const auto& change : std::initializer_list<std::function<void()>>{
                 [&] { log.append(answer(0, Operation::Addition, Level::One, "2 + 2 = ?", true)); },
                 [&] { log.receive(log.answers(Period::AllTime, now)); },
                 [&] { log.clear(wholeClass); }}) {
            expectErrorSaying(change, "written by a newer version of Tallimo");
        }
        QCOMPARE(database.select("SELECT COUNT(*) FROM answers"), QStringLiteral("1"));
    }

    // A pupils' login adds answers and reads the names; the server refuses
    // it the class's answers and every change.
    void refusesAPupilsLoginWhatIsTheTeachers() {
        const TestSchoolDatabase database(TestSchoolDatabase::Layout::AsASchool);
        AnswerLog teacher(database.server(database.teachersLogin()), testFirstPupilName());
        const Pupil ada = teacher.addPupil("Ada");
        LoggedAnswer given = answer(0, Operation::Addition, Level::One, "1 + 1 = ?", true);
        given.pupil = ada.id;
        given.id = QStringLiteral("answer-1");
        AnswerLog pupil(database.server(database.pupilsLogin()), testFirstPupilName());
        QCOMPARE(pupil.pupils(), (QList<Pupil>{ada}));
        QVERIFY(!pupil.mayReadAnswers());
        QVERIFY(teacher.mayReadAnswers());
        // Held once, and both times said to be held; one of a pupil the
        // school does not have is not held, nor said to be.
        QCOMPARE(pupil.receive({given, given}).size(), 2);
        LoggedAnswer stranger = given;
        stranger.pupil = ada.id + 100;
        stranger.id = QStringLiteral("answer-2");
        QVERIFY(pupil.receive({stranger}).isEmpty());
        QCOMPARE(teacher.answers(Period::AllTime, now).size(), 1);
        for (const auto& refused : std::initializer_list<std::function<void()>>{
                 [&] { pupil.tally(Period::AllTime, now); },
                 [&] { pupil.answers(Period::AllTime, now, ada.id); },
                 [&] { pupil.classSummary(Period::AllTime, now); }, [&] { pupil.clear(ada.id); },
                 [&] { pupil.removePupil(ada.id); }, [&] { pupil.renamePupil(ada.id, "Eve"); },
                 [&] { pupil.addPupil("Eve"); }}) {
            expectErrorSaying(refused, "permission denied");
        }
        QCOMPARE(teacher.pupils(), (QList<Pupil>{ada}));
        QCOMPARE(teacher.answers(Period::AllTime, now).size(), 1);
    }

    // One clear message that names the school's log and says why.
    void explainsALogItCannotUse_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("reason");
        QTest::newRow("login refused") << "login"
                                       << "not permitted to log in";
        QTest::newRow("no tables") << "tables"
                                   << "school-database.sql";
        QTest::newRow("no such database") << "database"
                                          << "does not exist";
        QTest::newRow("no server there") << "server"
                                         << "connection to server";
    }
    void explainsALogItCannotUse() {
        QFETCH(QString, problem);
        QFETCH(QString, reason);
        const TestSchoolDatabase database(TestSchoolDatabase::Layout::AsASchool);
        QTemporaryDir nowhere;
        SchoolServer server = database.server(database.pupilsLogin());
        if (problem == "login")
            server.user = QStringLiteral("tallimo_pupils");
        else if (problem == "tables")
            database.run(QStringLiteral("DROP TABLE answers, pupils, log_version"));
        else if (problem == "database")
            server.database += QStringLiteral("_gone");
        else
            server.host = nowhere.path();
        try {
            AnswerLog log(server, testFirstPupilName());
            QFAIL("the log opened");
        } catch (const TallimoError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot use ") +
                                                schoolLogName(server) + ": "),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }
};

TALLIMO_TEST(AnswerLogTest)
TALLIMO_TEST(SchoolAnswerLogTest)
#include "answer_log_test.moc"
