// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/class_summary_order.h"
#include "tests/support/test_registry.h"

#include <QTest>

namespace {

// Builds a row whose only non-empty tally is addition, so every other operation column holds a
// default Tally for each pupil.
PupilSummary summary(PupilId id, const QString& name, qint64 answers, Tally addition,
                     std::optional<QDateTime> lastPractised) {
    PupilSummary made{{id, name}, answers, {}, lastPractised};
    made.byOperation[positionOf(Operation::Addition)] = addition;
    return made;
}

// Given out of order. As text, 100 answers would sort before 3, "ben" after
// "Dan" and a pupil without additions ("-") after every share.
QList<PupilSummary> classOfFour() {
    // The rows differ in every column the data test sorts: answers 100, 10, 0 and 3, and addition
    // shares of 100 %, 90 %, none and 33 %, taking a Tally as right then wrong, so Ada's {9, 1} is
    // 9 of 10.
    return {summary(4, "Dan", 100, {2, 0}, QDateTime(QDate(2026, 11, 30), QTime(9, 0))),
            summary(1, "Ada", 10, {9, 1}, QDateTime(QDate(2026, 12, 15), QTime(10, 0))),
            summary(3, QString::fromUtf8("Chlo\xc3\xa9"), 0, {}, std::nullopt),
            summary(2, "ben", 3, {1, 2}, QDateTime(QDate(2026, 12, 16), QTime(8, 0)))};
}

} // namespace

class ClassSummaryOrderTest : public QObject {
    Q_OBJECT

private slots:
    void sortsByTheColumnsValues_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<PupilId>>("ascending");
        QTest::newRow("names without regard to case")
            << int(ClassColumn::Pupil) << QList<PupilId>{1, 2, 3, 4};
        QTest::newRow("answers as numbers")
            << int(ClassColumn::Answers) << QList<PupilId>{3, 2, 1, 4};
        QTest::newRow("no share before 0 %")
            << int(ClassColumn::Addition) << QList<PupilId>{3, 2, 1, 4};
        // Chloé never practised, then Dan, Ada and ben practised from earliest to latest, giving
        // 3, 4, 1, 2.
        QTest::newRow("never before any moment")
            << int(ClassColumn::LastPractised) << QList<PupilId>{3, 4, 1, 2};
    }
    void sortsByTheColumnsValues() {
        QFETCH(int, column);
        QFETCH(QList<PupilId>, ascending);
        // Each call sorts a fresh copy, so the descending run never starts from the ascending
        // result.
        const auto idsIn = [column](Qt::SortOrder order) {
            QList<PupilSummary> summaries = classOfFour();
            sortClassSummary(summaries, ClassColumn(column), order);
            QList<PupilId> ids;
            for (const PupilSummary& row : summaries)
                ids.append(row.pupil.id);
            return ids;
        };
        QCOMPARE(idsIn(Qt::AscendingOrder), ascending);
        // An exact reverse holds only because no two rows tie in these columns; ties keep their
        // input order in both directions.
        QCOMPARE(idsIn(Qt::DescendingOrder),
                 QList<PupilId>(ascending.crbegin(), ascending.crend()));
    }

    // Nobody subtracted: equal values keep the order they came in, either way.
    void keepsTheOrderOfEquals() {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QList<PupilSummary> summaries = classOfFour();
            // Every subtraction tally is empty, so all four rows compare equal and a stable sort
            // must return them as given.
            sortClassSummary(summaries, ClassColumn::Subtraction, order);
            QCOMPARE(summaries, classOfFour());
        }
    }
};

TALLIMO_TEST(ClassSummaryOrderTest)
#include "class_summary_order_test.moc"
