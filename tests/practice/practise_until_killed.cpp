// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil practising in Tallimo's main window, in a process of its own that a
// test kills: with the settings and data folders the test gives it, and the
// test's own names, under which its data folder is found, it answers the
// given number of questions right, with the buttons animated as a pupil has
// them, says "answered N" on its standard output and goes on running until
// it is killed.
//
//   practise_until_killed ANSWERS ORGANISATION APPLICATION
#include "platform/plugins.h"
#include "practice/main_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/step_timer.h"

#include <QApplication>
#include <QPushButton>
#include <QTextStream>

namespace {

// The menus' animations played to their end, tick by tick.
void settle(MainWindow& form) {
    for (const char* animation :
         {"operationsArriveTimer", "operationsLeaveTimer", "levelsArriveTimer"}) {
        while (find<QTimer>(form, animation)->isActive()) {
            stepTimer(form, animation);
            if (find<QTimer>(form, "cueTimer")->isActive())
                stepTimer(form, "cueTimer");
        }
    }
}

void answerRight(MainWindow& form) {
    for (const char* name :
         {"firstAnswerButton", "secondAnswerButton", "thirdAnswerButton", "fourthAnswerButton"}) {
        QPushButton* choice = button(form, name);
        if (choice->text() == form.exercise().question().answer) {
            choice->click();
            return;
        }
    }
    qFatal("no choice is the right answer");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setPluginFolders({QStringLiteral(TALLIMO_PROGRAM_FOLDER)});
    FakePlatform platform;
    const QStringList arguments = QCoreApplication::arguments();
    const int answers = arguments.value(1).toInt();
    QCoreApplication::setOrganizationName(arguments.value(2));
    QCoreApplication::setApplicationName(arguments.value(3));
    MainWindow form;
    form.show();
    stepTimer(form, "pupilCheckTimer");
    settle(form);
    button(form, "additionButton")->click();
    settle(form);
    button(form, "levelOneButton")->click();
    for (int answered = 0; answered < answers; ++answered) {
        answerRight(form);
        button(form, "nextButton")->click();
    }
    QTextStream(stdout) << "answered " << answers << Qt::endl;
    return application.exec();
}
