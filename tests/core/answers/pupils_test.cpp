// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/answers/answer_log_aside.h"
#include "core/answers/answers_csv.h"
#include "core/error.h"
#include "tests/support/raw_connection.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixed moment, so every answer time and period check stays the same whatever the machine's
// clock says.
const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));

// Every answer has the same question at level One and takes 2 seconds; only the chosen text, "4"
// or "5", and the right flag follow the right argument.
LoggedAnswer answerBy(std::optional<PupilId> pupil, Operation operation, bool right,
                      int minutesAgo = 5) {
    // With the default of 5 minutes an answer lands at now minus 300 seconds, the lastPractised
    // value the class summary check expects.
    LoggedAnswer answer{now.addSecs(-60 * minutesAgo),
                        operation,
                        Level::One,
                        QStringLiteral("2 + 2 = ?"),
                        right ? QStringLiteral("4") : QStringLiteral("5"),
                        right,
                        2};
    // A nullopt pupil leaves the answer to nobody, which the log then has to place itself.
    answer.pupil = pupil;
    return answer;
}

QStringList namesOf(const QList<Pupil>& pupils) {
    QStringList names;
    for (const Pupil& pupil : pupils)
        names.append(pupil.name);
    return names;
}

// The layout a log had before pupils, with answers in it, as the version
// the log's file or the server says.
void writeVersionTwoLog(const TestAnswerLog& place, int answers, int version = 2) {
    // The old layout has no pupil column, so every row written here belongs to nobody until the
    // log is opened and brought up to date.
    place.run("CREATE TABLE answers (answered_at BIGINT NOT NULL, operation INTEGER NOT NULL, "
              "level INTEGER NOT NULL, question TEXT NOT NULL, chosen TEXT NOT NULL, "
              "\"right\" INTEGER NOT NULL, seconds REAL NOT NULL, attempt INTEGER NOT NULL "
              "DEFAULT 1)");
    place.run("CREATE INDEX answers_by_time ON answers (answered_at)");
    // Row r is answered 60 + r seconds before now, with operation r % 4 + 1, and is right unless r
    // is a multiple of 3. With 50 rows, operation 2 gets rows 1, 5, … 49, which is 13 rows; 9, 21,
    // 33 and 45 are wrong, so its tally is {9, 4}.
    for (int row = 0; row < answers; ++row) {
        place.run(QStringLiteral("INSERT INTO answers VALUES (%1, %2, 1, '%3 + 1 = ?', '%4', %5, "
                                 "2.5, 1)")
                      .arg(now.addSecs(-row - 60).toMSecsSinceEpoch())
                      .arg(row % 4 + 1)
                      .arg(row)
                      .arg(row + 1)
                      .arg(row % 3 ? 1 : 0));
    }
    // The version is written after the table, so a version of 0 leaves a table that the version
    // does not account for.
    place.setVersion(version);
}

} // namespace

// A log's pupils, the same in a file and on a school's server.
// A pupil removed takes their number along: the next pupil gets a new one,
// so that an answer of the removed pupil still waiting, or the pupil a
// computer still has chosen, never becomes the newcomer's.
void checkNumbersAreNotGivenAgain(AnswerLog& log) {
    // Eve is added after Dev, so she holds the highest number when removed; a log that numbered
    // each new pupil one past the highest left would give Fay her number, which the strict
    // comparison catches.
    log.addPupil("Dev");
    const Pupil removed = log.addPupil("Eve");
    log.removePupil(removed.id);
    QVERIFY(log.addPupil("Fay").id > removed.id);
}

// Every slot here runs once for each subclass, against a log in a file or on a server as onServer
// picks, so both kinds must behave alike.
class PupilsInEitherLogTest : public QObject {
    Q_OBJECT

protected:
    virtual bool onServer() const = 0;

private slots:
    // Three pupils in one log: each sees only their own answers, the
    // class sees all three, and removing one takes their answers and nothing
    // else.
    void keepsEachPupilsAnswersApart() {
        TestAnswerLog place(onServer());
        const std::unique_ptr<AnswerLog> opened = place.open();
        AnswerLog& log = *opened;
        const Pupil ana = log.addPupil("Ana");
        const Pupil ben = log.addPupil("ben");
        // A name with letters outside ASCII and an emoji checks that names come back from storage
        // unchanged.
        const Pupil cem = log.addPupil(QString::fromUtf8("\xc3\x87"
                                                         "em \U0001F600"));
        QCOMPARE(namesOf(log.pupils()), (QStringList{"Ana", "ben",
                                                     QString::fromUtf8("\xc3\x87"
                                                                       "em \U0001F600")}));
        log.appendAll({answerBy(ana.id, Operation::Addition, true),
                       answerBy(ana.id, Operation::Addition, false),
                       answerBy(ben.id, Operation::Division, true, 2),
                       answerBy(cem.id, Operation::Subtraction, true, 1)});
        // Passing a pupil narrows answers, tallies, most missed questions and daily accuracy to
        // that pupil alone.
        QCOMPARE(log.answers(Period::AllTime, now, ana.id).size(), 2);
        // Ben's only answer is a right division, and it shows at index 3 while index 0, where
        // Ana's additions count, stays empty for him.
        QCOMPARE(log.tally(Period::AllTime, now, ben.id)[3][0], (Tally{1, 0}));
        QCOMPARE(log.tally(Period::AllTime, now, ben.id)[0][0], Tally{});
        // Ben has no wrong answer, so nothing is listed; Ana's one wrong addition gives one
        // question.
        QCOMPARE(log.mostMissed(Period::AllTime, now, 10, ben.id), QList<QuestionToPractise>{});
        QCOMPARE(log.mostMissed(Period::AllTime, now, 10, ana.id).size(), 1);
        QCOMPARE(log.dailyAccuracy(now, cem.id),
                 (QList<DayAccuracy>{{now.date(), Operation::Subtraction, 100}}));
        QCOMPARE(log.answers(Period::AllTime, now).size(), 4);

        // The summary rows follow the pupils' order; Ana's two answers were both given 300 seconds
        // ago, and Cem's 60 seconds ago.
        const QList<PupilSummary> summary = log.classSummary(Period::AllTime, now);
        QCOMPARE(summary.size(), 3);
        QCOMPARE(summary[0].pupil, ana);
        QCOMPARE(summary[0].answers, qint64(2));
        QCOMPARE(summary[0].byOperation[0], (Tally{1, 1}));
        QCOMPARE(summary[0].lastPractised, now.addSecs(-300));
        QCOMPARE(summary[1].byOperation[3], (Tally{1, 0}));
        QCOMPARE(summary[2].lastPractised, now.addSecs(-60));

        // Removing Ben takes his one answer along, so four answers drop to three.
        log.removePupil(ben.id);
        QCOMPARE(namesOf(log.pupils()), (QStringList{"Ana", QString::fromUtf8("\xc3\x87"
                                                                              "em \U0001F600")}));
        QCOMPARE(log.answers(Period::AllTime, now).size(), 3);
        // Clearing one pupil's answers leaves Cem's single answer and every pupil in place; Ana
        // remains in the summary with no last practice.
        log.clear(ana.id);
        QCOMPARE(log.answers(Period::AllTime, now).size(), 1);
        QCOMPARE(log.classSummary(Period::AllTime, now).size(), 2);
        QCOMPARE(log.classSummary(Period::AllTime, now)[0].lastPractised, std::nullopt);
    }

    // Names are kept as cleaned, and judged so: "Ana " is Ana's name.
    void refusesNamesItCannotGive() {
        TestAnswerLog place(onServer());
        const std::unique_ptr<AnswerLog> opened = place.open();
        AnswerLog& log = *opened;
        const Pupil ana = log.addPupil("Ana");
        // Spaces, tabs and line breaks around the name are dropped and the run inside becomes one
        // space.
        const Pupil ben = log.addPupil(" Ben \t Lopez\n");
        QCOMPARE(ben.name, QStringLiteral("Ben Lopez"));
        // Names are compared without regard to case, and "Ana " cleans to Ana's own name.
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.addPupil("ANA"));
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.addPupil("Ana "));
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.addPupil("  "));
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.addPupil("Cem\x07"));
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.renamePupil(ben.id, "ana"));
        // 41 characters is one more than the limit of 40 that judgesNames shows.
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.renamePupil(ben.id, QString(41, 'b')));
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.renamePupil(ben.id, "B\x1b"));
        // Renaming a pupil to their own name in another case is allowed, and the cleaned form is
        // what is stored.
        log.renamePupil(ana.id, "  ANA  ");
        QCOMPARE(namesOf(log.pupils()), (QStringList{"ANA", "Ben Lopez"}));
    }

    // A list is added whole, in its order and cleaned, or not at all: a name
    // taken by a pupil or by the list itself leaves the log as it was.
    void addsAListOfPupilsAllOrNone() {
        TestAnswerLog place(onServer());
        const std::unique_ptr<AnswerLog> opened = place.open();
        AnswerLog& log = *opened;
        const Pupil ana = log.addPupil("Ana");
        // The clashes come from an existing pupil, from another line of the same list, and from
        // length; after all three calls fail the log still holds only Ana.
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.addPupils({"Cem", "Dev", "ana"}));
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.addPupils({"Cem", "Dev", " cem"}));
        QVERIFY_THROWS_EXCEPTION(TallimoError, log.addPupils({"Cem", QString(41, 'd')}));
        QCOMPARE(namesOf(log.pupils()), QStringList{"Ana"});

        QStringList names;
        // Names run from 200 down to 001, padded to three digits and wrapped in spaces with a
        // double space inside, so cleaning is visible and the list order is the reverse of name
        // order.
        for (int number = 200; number >= 1; --number)
            names.append(QStringLiteral(" Pupil  %1 ").arg(number, 3, 10, QLatin1Char('0')));
        const QList<Pupil> added = log.addPupils(names);
        QCOMPARE(added.size(), 200);
        QCOMPARE(added.first().name, QStringLiteral("Pupil 200"));
        QCOMPARE(added.last().name, QStringLiteral("Pupil 001"));
        // The log lists pupils in namedBefore order, not in the order they were added.
        QList<Pupil> expected = added;
        expected.prepend(ana);
        std::sort(expected.begin(), expected.end(), namedBefore);
        QCOMPARE(log.pupils(), expected);
    }

    // An answer of nobody goes to the log's one pupil, who is made when the
    // log has none, named as the opener says; one of a pupil removed
    // meanwhile, or of nobody among several, is kept but given to no other
    // child.
    void givesAnAnswerToNoOtherPupil() {
        TestAnswerLog place(onServer());
        // The name passed to open is the one given to a pupil the log has to make.
        const std::unique_ptr<AnswerLog> opened = place.open("Kind");
        AnswerLog& log = *opened;
        QVERIFY(log.pupils().isEmpty());
        // With no pupil in the log, an answer of nobody makes the pupil "Kind" and is given to
        // them.
        log.append(answerBy(std::nullopt, Operation::Addition, true));
        QCOMPARE(namesOf(log.pupils()), QStringList{"Kind"});
        const Pupil first = log.pupils().first();
        // No pupil has this number, so the answer is kept but counted for nobody.
        log.append(answerBy(first.id + 40, Operation::Addition, true));
        const Pupil second = log.addPupil("Ben");
        // Once there are two pupils, an answer of nobody is given to neither of them.
        log.append(answerBy(std::nullopt, Operation::Addition, true));
        QCOMPARE(log.answers(Period::AllTime, now, first.id).size(), 1);
        QCOMPARE(log.answers(Period::AllTime, now, second.id).size(), 0);
        QCOMPARE(log.answers(Period::AllTime, now).size(), 3);
    }

    void neverGivesARemovedPupilsNumberAgain() {
        TestAnswerLog place(onServer());
        // The same check runs again on an older file log in the file-only tests.
        checkNumbersAreNotGivenAgain(*place.open());
    }

    // A log from before pupils keeps every row, all given to one pupil
    // named as the opener says, and the step is not taken twice: the name
    // stays whatever later openers say.
    void givesAnOldLogsAnswersToAFirstPupil() {
        TestAnswerLog place(onServer());
        writeVersionTwoLog(place, 50);
        // Opening without a name gives the old answers to a first pupil named "Pupil".
        QCOMPARE(namesOf(place.open()->pupils()), QStringList{"Pupil"});
        {
            // A later opener's name does not rename that pupil, so the step that made them is not
            // taken again.
            const std::unique_ptr<AnswerLog> opened = place.open("Kind");
            AnswerLog& log = *opened;
            QCOMPARE(namesOf(log.pupils()), QStringList{"Pupil"});
            const PupilId pupil = log.pupils().first().id;
            QCOMPARE(log.answers(Period::AllTime, now, pupil).size(), 50);
            // Operation 2 sits at index 1: its 13 rows give the {9, 4} that writeVersionTwoLog
            // produces.
            QCOMPARE(log.tally(Period::AllTime, now, pupil)[1][0], (Tally{9, 4}));
            // The rename happens inside the block, so this log is closed before the place is
            // opened again.
            log.renamePupil(pupil, "Dana");
        }
        const std::unique_ptr<AnswerLog> reopened = place.open();
        QCOMPARE(namesOf(reopened->pupils()), QStringList{"Dana"});
        QCOMPARE(reopened->answers(Period::AllTime, now).size(), 50);
        QCOMPARE(place.version(), AnswerLog::currentVersion);
        // After the step no answer is left without a pupil.
        QCOMPARE(place.value("SELECT COUNT(*) FROM answers WHERE pupil IS NULL").toInt(), 0);
    }

    // Two copies starting at once on a new account: the one that comes
    // second may find the table made while its log still says version 0.
    void bringsUpToDateALogWhoseTableIsAlreadyThere() {
        TestAnswerLog place(onServer());
        // A table with rows but version 0 is the state a second copy can meet; opening must still
        // bring it up to date and keep all three answers.
        writeVersionTwoLog(place, 3, 0);
        const std::unique_ptr<AnswerLog> opened = place.open("Kind");
        AnswerLog& log = *opened;
        QCOMPARE(log.answers(Period::AllTime, now).size(), 3);
        QCOMPARE(namesOf(log.pupils()), QStringList{"Kind"});
    }
};

class PupilsTest : public PupilsInEitherLogTest {
    Q_OBJECT

protected:
    bool onServer() const override { return false; }

private slots:
    // A log whose pupils' table an earlier Tallimo made, which gave a removed
    // pupil's number again, keeps its pupils and their answers and numbers
    // pupils so from then on, at the version it had.
    void keepsNumbersInALogMadeBefore() {
        // The check edits the file with plain SQL, so it uses a file log and not a server.
        TestAnswerLog place(false);
        Pupil ben;
        {
            const std::unique_ptr<AnswerLog> log = place.open();
            log->addPupil("Ana");
            ben = log->addPupil("Ben");
            log->append(answerBy(ben.id, Operation::Addition, true));
        }
        // The rebuilt pupils table keeps every id and name but is a plain integer primary key
        // table, whose numbers SQLite may give again once the highest row is deleted.
        place.run("CREATE TABLE made_before (id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
        place.run("INSERT INTO made_before SELECT id, name FROM pupils");
        place.run("DROP TABLE pupils");
        place.run("ALTER TABLE made_before RENAME TO pupils");

        const std::unique_ptr<AnswerLog> log = place.open();
        QCOMPARE(namesOf(log->pupils()), (QStringList{"Ana", "Ben"}));
        QCOMPARE(log->answers(Period::AllTime, now, ben.id).size(), 1);
        // After reopening, numbers are no longer given again, although the version was left as it
        // was.
        checkNumbersAreNotGivenAgain(*log);
        QCOMPARE(place.version(), AnswerLog::currentVersion);
    }

    // Each name is judged against Ben, GROSS and " Cleo  Ray ", a stored name that is not yet
    // cleaned.
    void judgesNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        QTest::newRow("a name") << "Ana" << int(PupilNameProblem::None);
        QTest::newRow("empty") << "" << int(PupilNameProblem::Empty);
        QTest::newRow("only spaces") << "   \t" << int(PupilNameProblem::Empty);
        QTest::newRow("40 letters") << QString(40, 'a') << int(PupilNameProblem::None);
        // 40 characters is the longest name accepted.
        QTest::newRow("41 letters") << QString(41, 'a') << int(PupilNameProblem::TooLong);
        // Each emoji and accented letter is one character to a reader.
        QTest::newRow("40 emoji") << QString::fromUtf8("\U0001F600").repeated(40)
                                  << int(PupilNameProblem::None);
        QTest::newRow("40 letters with accents")
            << QString::fromUtf8("e\xcc\x81").repeated(40) << int(PupilNameProblem::None);
        QTest::newRow("another case") << "BEN" << int(PupilNameProblem::Taken);
        // Matching folds case fully, so the sharp s matches GROSS.
        QTest::newRow("German sharp s")
            << QString::fromUtf8("Gro\xc3\x9f") << int(PupilNameProblem::Taken);
        QTest::newRow("right to left")
            << QString::fromUtf8("\xd7\xa9\xd7\xa8\xd7\x94") << int(PupilNameProblem::None);
        QTest::newRow("markup") << "<b>Ana</b>" << int(PupilNameProblem::None);
        // Judged as cleaned: spaces around a name, and runs of them inside,
        // make no other name and count no characters.
        QTest::newRow("a space after another's") << "Ben " << int(PupilNameProblem::Taken);
        QTest::newRow("another's with a tab and a line break") << "\tBen\r\n"
                                                               << int(PupilNameProblem::Taken);
        // The stored name is cleaned too before the match, so its extra spaces do not tell it
        // apart.
        QTest::newRow("another's kept with spaces") << "Cleo Ray" << int(PupilNameProblem::Taken);
        QTest::newRow("40 letters between spaces")
            << "  " + QString(40, 'a') + "\t" << int(PupilNameProblem::None);
        // Twenty letters, one space and 19 letters make exactly 40 characters.
        QTest::newRow("40 characters once spaces run together")
            << QString(20, 'a') + "     " + QString(19, 'a') << int(PupilNameProblem::None);
        QTest::newRow("a bell") << "An\aa" << int(PupilNameProblem::ControlCharacters);
        QTest::newRow("delete") << QString("Ana") + QChar(0x7f)
                                << int(PupilNameProblem::ControlCharacters);
        // Controls are rejected above 0x7f as well as below 0x20.
        QTest::newRow("a control of the upper half")
            << QString("Ana") + QChar(0x9b) << int(PupilNameProblem::ControlCharacters);
        QTest::newRow("only a control")
            << QString(QChar(0x1b)) << int(PupilNameProblem::ControlCharacters);
        // A name with a control and too many characters is reported for the control, not for its
        // length.
        QTest::newRow("a control and too long")
            << QString(41, 'a') + QChar(0x01) << int(PupilNameProblem::ControlCharacters);
        // A joined emoji holds joiners, which are no controls.
        QTest::newRow("a family emoji")
            << QString::fromUtf8("Ana \xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7")
            << int(PupilNameProblem::None);
    }
    void judgesNames() {
        QFETCH(QString, name);
        QFETCH(int, problem);
        const QList<Pupil> pupils{{1, "Ben"}, {2, "GROSS"}, {3, " Cleo  Ray "}};
        QCOMPARE(int(pupilNameProblem(name, pupils)), problem);
    }

    void cleansNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("as it is") << "Ana Lopez"
                                  << "Ana Lopez";
        QTest::newRow("spaces around") << "  Ana "
                                       << "Ana";
        QTest::newRow("a run of spaces") << "Ana    Lopez"
                                         << "Ana Lopez";
        QTest::newRow("tabs and line breaks") << "\tAna\t\tLopez\r\n"
                                              << "Ana Lopez";
        // A no-break space counts as a space and becomes an ordinary one.
        QTest::newRow("no-break space") << QString::fromUtf8("Ana\xc2\xa0Lopez") << "Ana Lopez";
        QTest::newRow("only spaces") << " \t "
                                     << "";
        // Cleaning leaves controls in place; only judging rejects them.
        QTest::newRow("a control stays") << "An\x01"
                                            "a "
                                         << "An\x01"
                                            "a";
    }
    void cleansNames() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(cleanedPupilName(typed), kept);
    }

    // Each line of a pasted list, as "line|name|what becomes of it", where
    // "line N" names the line higher up that gives the same name.
    void judgesAPastedList_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("judged");
        const QString none = QString::number(int(PupilNameProblem::None));
        const QString empty = QString::number(int(PupilNameProblem::Empty));
        const QString taken = QString::number(int(PupilNameProblem::Taken));
        const QString tooLong = QString::number(int(PupilNameProblem::TooLong));
        const QString control = QString::number(int(PupilNameProblem::ControlCharacters));
        // Lines split at LF, CR LF and CR alike, and a final line break adds no empty line.
        QTest::newRow("every line end")
            << "Ana\nDev\r\nEla\rFay\n"
            << QStringList{"1|Ana|" + none, "2|Dev|" + none, "3|Ela|" + none, "4|Fay|" + none};
        QTest::newRow("one line") << "Ana\tMaria  Lopez"
                                  << QStringList{"1|Ana Maria Lopez|" + none};
        // A clash within the list points to the first line with that name; a clash with a pupil
        // has no line to point to.
        QTest::newRow("twice in the list")
            << "Ana\nDev\n ana \nANA"
            << QStringList{"1|Ana|" + none, "2|Dev|" + none, "3|ana|" + taken + "|line 1",
                           "4|ANA|" + taken + "|line 1"};
        QTest::newRow("a pupil's")
            << "ben\nBen\nDev" << QStringList{"1|ben|" + taken, "2|Ben|" + taken, "3|Dev|" + none};
        // Empty lines stay in the list and keep their numbers, so the numbers match the text as
        // pasted.
        QTest::newRow("empty lines") << "\nAna\n \t \n\nDev"
                                     << QStringList{"1||" + empty, "2|Ana|" + none, "3||" + empty,
                                                    "4||" + empty, "5|Dev|" + none};
        // Identical lines that are too long are reported as too long, not as repeats.
        QTest::newRow("too long twice") << QString(41, 'x') + "\n" + QString(41, 'x')
                                        << QStringList{"1|" + QString(41, 'x') + "|" + tooLong,
                                                       "2|" + QString(41, 'x') + "|" + tooLong};
        QTest::newRow("a control") << "Ana\nD\x02"
                                      "ev"
                                   << QStringList{"1|Ana|" + none, "2|D\x02"
                                                                   "ev|" +
                                                                       control};
        // Empty text still gives one empty line.
        QTest::newRow("nothing") << "" << QStringList{"1||" + empty};
    }
    void judgesAPastedList() {
        QFETCH(QString, text);
        QFETCH(QStringList, judged);
        QStringList described;
        for (const ListedPupilName& line : judgePupilList(text, {{1, "Ben"}})) {
            QString description =
                QStringLiteral("%1|%2|%3").arg(line.line).arg(line.name).arg(int(line.problem));
            // sameAsLine is set only when the clash is with another line of the list.
            if (line.sameAsLine)
                description += QStringLiteral("|line %1").arg(*line.sameAsLine);
            described.append(description);
        }
        QCOMPARE(described, judged);
    }

    void letsAPupilKeepTheirNameInAnotherCase() {
        const QList<Pupil> pupils{{1, "Ben"}, {2, "Ana"}};
        // The third argument names the pupil being renamed, so their own name does not count as
        // taken while Ana's still does.
        QCOMPARE(pupilNameProblem("BEN", pupils, 1), PupilNameProblem::None);
        QCOMPARE(pupilNameProblem("ana", pupils, 1), PupilNameProblem::Taken);
    }

    // The copy that waits for the other's write lock finds the layout brought
    // up to date when it gets the lock, and takes no step again.
    void waitsForAnotherCopyBringingTheLogUpToDate() {
        const TestAnswerLog place(false);
        writeVersionTwoLog(place, 5);
        const QString path = place.filePath();
        // A plain connection holds a write lock, and opening the log meanwhile throws
        // AnswerLogBusy.
        RawConnection other(path);
        QVERIFY(other.run("BEGIN IMMEDIATE"));
        QVERIFY_THROWS_EXCEPTION(AnswerLogBusy, AnswerLog{path, testFirstPupilName()});
        QVERIFY(other.run("ROLLBACK"));
        // The first opener brings the layout up to date; the second must find it done, with one
        // pupil and all five answers.
        AnswerLog first(path, testFirstPupilName());
        AnswerLog second(path, testFirstPupilName());
        QCOMPARE(second.pupils().size(), 1);
        QCOMPARE(second.answers(Period::AllTime, now).size(), 5);
    }

    void writesThePupilIntoTheCsv() {
        QList<LoggedAnswer> answers{answerBy(1, Operation::Subtraction, true),
                                    answerBy(2, Operation::Multiplication, false)};
        answers[1].chosen = "-3";
        const QList<Pupil> pupils{{1, "Ana, \"Nan\""}, {2, "=HYPERLINK(\"x\")"}};
        // rows[0] is the header, and rows end with CR LF.
        const QStringList rows = answersAsCsv(answers, pupils).split("\r\n");
        const QString time = now.addSecs(-300).toString(Qt::ISODate);
        // A name with a comma or quotes is quoted, with each inner quote doubled.
        QCOMPARE(rows[1], time + ",\"Ana, \"\"Nan\"\"\",subtraction,1,2 + 2 = ?,4,yes,2.0");
        // A cell starting with = gets an apostrophe before it, and the chosen answer "-3" does
        // too.
        QCOMPARE(rows[2],
                 time + ",\"'=HYPERLINK(\"\"x\"\")\",multiplication,1,2 + 2 = ?,'-3,no,2.0");
        // Names starting with +, - or @ get the same apostrophe.
        for (const QString start : {"+", "-", "@"}) {
            const QString csv = answersAsCsv(answers.mid(0, 1), {{1, start + "1"}});
            QVERIFY2(csv.contains(",'" + start + "1,"), qPrintable(csv));
        }
    }

    void setsAnUnusableLogAsideUnderADatedName() {
        QTemporaryDir folder;
        const QString path = folder.filePath("answers.sqlite");
        const QDate day(2026, 12, 17);
        writeFile(path, "not a log");
        // The file is renamed with the given day, and the renamed path is returned.
        QCOMPARE(setAnswerLogAside(path, day), folder.filePath("answers-2026-12-17.sqlite"));
        writeFile(path, "not a log either");
        // When the dated name is taken, -2 is added, and the earlier file is kept.
        QCOMPARE(setAnswerLogAside(path, day), folder.filePath("answers-2026-12-17-2.sqlite"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readFile(folder.filePath("answers-2026-12-17-2.sqlite")),
                 QByteArray("not a log either"));
        // After the old file is set aside, a log opened at the same path starts empty, with no
        // pupils.
        AnswerLog fresh(path, testFirstPupilName());
        QVERIFY(fresh.pupils().isEmpty());
    }
};

// A server log runs only the shared slots; the file-only tests stay with PupilsTest.
class SchoolPupilsTest : public PupilsInEitherLogTest {
    Q_OBJECT

protected:
    bool onServer() const override { return true; }
};

TALLIMO_TEST(PupilsTest)
TALLIMO_TEST(SchoolPupilsTest)
#include "pupils_test.moc"
