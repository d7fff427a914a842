// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "platform/plugins.h"
#include "platform/teacher_access.h"
#include "progress/progress_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

// Without its chart plugin the progress window shows its figures and, in the
// charts' places, why there are no charts.
class ProgressWithoutChartsTest : public QObject {
    Q_OBJECT

private slots:
    // The answer log is opened and filled inside its own block, so it is destroyed before the
    // window reads the same file; the window then finds one pupil with one right answer.
    void showsWhyThereAreNoCharts() {
        TemporarySettings settings;
        FakePlatform platform;
        const QString path = settings.folder() + QStringLiteral("/answers.sqlite");
        PupilId pupil = 0;
        {
            AnswerLog log(path, testFirstPupilName());
            pupil = log.addPupil(QStringLiteral("Ada")).id;
            log.append({QDateTime::currentDateTime(), Operation::Addition, Level::One,
                        QStringLiteral("3 + 5 = ?"), "8", true, 2, 1, pupil});
        }
        // The plugin search is pointed at the scratch folder, which holds no chart plugin, only
        // while the window is built; the next step points it back at the program folder so later
        // tests find their plugins.
        setPluginFolders({settings.folder()});
        const LanguageLines english;
        TeacherAccess teacher;
        ProgressWindow window(english, path, teacher, nullptr, pupil);
        setPluginFolders({QStringLiteral(TALLIMO_PROGRAM_FOLDER)});
        // The reason names the one folder searched; both labels show it as it is, while the error
        // box gets it with a full stop added.
        const QString reason = QStringLiteral("The plugin tallimo-charts is not used: it is in "
                                              "none of the folders %1")
                                   .arg(settings.folder());
        QCOMPARE(find<QLabel>(window, "barChart")->text(), reason);
        QCOMPARE(find<QLabel>(window, "trendChart")->text(), reason);
        // Column 2 of the tally's first row counts the single answer logged above, so the figures
        // still show without charts.
        QCOMPARE(find<QTableWidget>(window, "tallyTable")->item(0, 2)->text(), QStringLiteral("1"));
        QCOMPARE(platform.errorBoxes(), QStringList{reason + QLatin1Char('.')});
    }
};

TALLIMO_TEST(ProgressWithoutChartsTest)
#include "progress_without_charts_test.moc"
