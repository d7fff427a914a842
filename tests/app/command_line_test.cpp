// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/program_version.h"
#include "tests/support/test_registry.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// Copies the runner's environment and removes the variables through which Qt finds a display or is
// told its platform plugin, so a runner set to an offscreen platform cannot give the program one.
QProcessEnvironment withoutADisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

} // namespace

// The program's command line, as a user or a packaging script calls it on a
// machine with no display at all: what it prints, where, and its exit status.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the arguments, the exit code, and the text each stream must start with; an
    // empty text means that stream must stay empty. Only the first words of the usage are given,
    // so its wording may change without these rows. Version and help exit 0 on standard output,
    // and any refused argument exits 2 on standard error.
    void answersWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("standardOutput");
        QTest::addColumn<QString>("standardError");
        const QString version = QLatin1String(programNameAndVersion) + QLatin1Char('\n');
        const QString usage = QStringLiteral("Usage: ");
        QTest::newRow("--version")
            << QStringList{QStringLiteral("--version")} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version << QString();
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << usage << QString();
        // The name --help-all is refused like any option the program does not know, with status 2
        // and the usage after the complaint.
        QTest::newRow("Qt's help") << QStringList{QStringLiteral("--help-all")} << 2 << QString()
                                   << QStringLiteral("Unknown option 'help-all'.\nUsage: ");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--practise-forever")} << 2 << QString()
            << QStringLiteral("Unknown option 'practise-forever'.\nUsage: ");
        QTest::newRow("unexpected argument")
            << QStringList{QStringLiteral("homework.txt")} << 2 << QString()
            << QStringLiteral("Unexpected argument 'homework.txt'.\nUsage: ");
    }

    // What a desktop or an admin gives any Qt program is left to Qt: the
    // program starts (here it cannot, with no display, which Qt says).
    void leavesQtItsOwnOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a restored session")
            << QStringList{QStringLiteral("-session"), QStringLiteral("10d2b7c8e1")};
        QTest::newRow("a style") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")};
        QTest::newRow("right to left") << QStringList{QStringLiteral("-reverse")};
    }

    // Passes when the program's own parser refused nothing (no usage printed) and the complaint
    // mentions the display. The exit code is not checked, as the failure to start is Qt's.
    void leavesQtItsOwnOptions() {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.setProcessEnvironment(withoutADisplay());
        program.start(QStringLiteral(TALLIMO_PROGRAM_FOLDER "/tallimo"), arguments);
        // A program that hangs fails here after 30 seconds instead of holding up the run.
        QVERIFY(program.waitForFinished(30000));
        const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(!complained.contains(QStringLiteral("Usage: ")), qPrintable(complained));
        QVERIFY2(complained.contains(QStringLiteral("display")), qPrintable(complained));
    }

    void answersWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(QString, standardOutput);
        QFETCH(QString, standardError);
        QProcess program;
        program.setProcessEnvironment(withoutADisplay());
        program.start(QStringLiteral(TALLIMO_PROGRAM_FOLDER "/tallimo"), arguments);
        QVERIFY(program.waitForFinished(30000));
        // Checked before the exit code, so a crash shows as a crash and not as a wrong status.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitCode(), exitStatus);
        // An empty expected text is a prefix of anything, so the isEmpty comparison is what
        // demands silence: expected "" with printed "x" passes startsWith but fails here.
        QVERIFY2(printed.startsWith(standardOutput) &&
                     printed.isEmpty() == standardOutput.isEmpty(),
                 qPrintable(printed));
        QVERIFY2(complained.startsWith(standardError) &&
                     complained.isEmpty() == standardError.isEmpty(),
                 qPrintable(complained));
        // Wherever the usage goes, it names the options there are.
        const QString usage = printed + complained;
        // Help prints to standard output and errors to standard error, so both are joined to find
        // the usage in either.
        if (usage.contains(QStringLiteral("Usage: "))) {
            QVERIFY2(usage.contains(QStringLiteral("--help")) &&
                         usage.contains(QStringLiteral("--version")),
                     qPrintable(usage));
        }
    }
};

TALLIMO_TEST(CommandLineTest)
#include "command_line_test.moc"
