// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/menu_animations.h"

#include "platform/handler.h"
#include "platform/timers.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Each of the three timers ticks at this interval, set in makeTimer, so all the menus move at the
// same pace.
constexpr int animationInterval = 50;
// Slide-in targets of the operation menu, and where its buttons start.
constexpr int operationLefts[4] = {10, 90, 170, 250};
constexpr int operationTops[4] = {10, 50, 90, 130};
// The first two buttons start right of their targets and the last two left of them, and
// slideInOperationMenu picks the direction by the sign here. Each distance is a multiple of
// operationsArriveStep, because a button stops only on an exact match: 390 to 10 is 19 steps of
// 20, and -110 to 250 is 18.
constexpr int operationStartLefts[4] = {390, 390, -110, -110};
// This is below menuButtonHome's top of 130. The Menu button rises 170, 150, 130 in two arriving
// steps, and sinks back in four leaving steps of 10.
constexpr int menuButtonStartTop = 170;
// These are reached from levelStartTop in steps of levelsArriveStep, again only on an exact match:
// -30 to 30 takes 6 ticks, and -30 to 110 takes 14.
constexpr int levelTops[3] = {30, 70, 110};
constexpr int levelButtonLeft = 20;
constexpr int levelStartTop = -30;
// Above this, a leaving operation button is out of sight.
constexpr int leavingLimit = -25;
// How far a button moves at each tick of its menu's animation.
constexpr int operationsArriveStep = 20;
constexpr int operationsLeaveStep = 10;
constexpr int levelsArriveStep = 10;

void moveLeft(QWidget* widget, int left) {
    widget->move(left, widget->y());
}

void moveTop(QWidget* widget, int top) {
    widget->move(widget->x(), top);
}

} // namespace

MenuAnimations::MenuAnimations(QObject* parent, const std::array<QPushButton*, 4>& operationButtons,
                               QPushButton* menuButton,
                               const std::array<QPushButton*, 3>& levelButtons)
    : QObject(parent), operationButtons(operationButtons), menuButton(menuButton),
      levelButtons(levelButtons),
      operationsArriveTimer(
          makeTimer("operationsArriveTimer", &MenuAnimations::slideInOperationMenu)),
      operationsLeaveTimer(
          makeTimer("operationsLeaveTimer", &MenuAnimations::slideOutOperationMenu)),
      levelsArriveTimer(makeTimer("levelsArriveTimer", &MenuAnimations::dropInLevelMenu)) {
    // Level buttons only ever move up and down here, so their column is set once.
    for (QPushButton* button : levelButtons)
        moveLeft(button, levelButtonLeft);
    // The step functions tell a button's start by equality, to know when to show it and emit
    // cueDue, so every button must begin there.
    hideMenus();
}

QTimer* MenuAnimations::makeTimer(const char* name, void (MenuAnimations::*step)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    setRepeatingInterval(*timer, animationInterval);
    connectRepeatingHandler(timer, &QTimer::timeout, this, step, [timer] { timer->stop(); });
    return timer;
}

// Operation buttons get back both coordinates, because arriving changes their left and leaving
// changes their top.
void MenuAnimations::hideMenus() {
    for (int index = 0; index < 4; ++index) {
        operationButtons[index]->move(operationStartLefts[index], operationTops[index]);
        operationButtons[index]->hide();
    }
    for (QPushButton* levelButton : levelButtons) {
        moveTop(levelButton, levelStartTop);
        levelButton->hide();
    }
    moveTop(menuButton, menuButtonStartTop);
    menuButton->hide();
}

// The animated path shows each button only as it leaves its start. The immediate path relies on
// hideMenus having set the tops, moves only the lefts, and emits no operationMenuArrived.
void MenuAnimations::bringOperationMenu(bool animated) {
    if (animated) {
        operationsArriveTimer->start();
        return;
    }
    for (int index = 0; index < 4; ++index) {
        operationButtons[index]->show();
        moveLeft(operationButtons[index], operationLefts[index]);
    }
    menuButton->show();
    moveTop(menuButton, menuButtonHome.y());
}

void MenuAnimations::sendOperationMenuAway() {
    if (!operationsLeaveTimer->isActive())
        operationsLeaveTimer->start();
}

// The immediate path emits levelMenuAppears itself, since dropInLevelMenu, which would emit it on
// its first step, does not run.
void MenuAnimations::bringLevelMenu(bool animated) {
    if (animated) {
        levelsArriveTimer->start();
        return;
    }
    for (int index = 0; index < 3; ++index) {
        levelButtons[index]->show();
        moveTop(levelButtons[index], levelTops[index]);
    }
    emit levelMenuAppears();
}

void MenuAnimations::stopLevelMenu() {
    levelsArriveTimer->stop();
}

bool MenuAnimations::isOperationMenuArriving() const {
    return operationsArriveTimer->isActive();
}

// When more than one timer is running, the arriving operation menu wins, then the leaving one.
std::optional<Cue> MenuAnimations::cueOfMoving() const {
    if (operationsArriveTimer->isActive())
        return Cue::OperationsArrive;
    if (operationsLeaveTimer->isActive())
        return Cue::OperationsLeave;
    if (levelsArriveTimer->isActive())
        return Cue::LevelsArrive;
    return std::nullopt;
}

// One button moves per tick: the first that is not yet at its target. A button found at its start
// is shown with its cue, so each one emits cueDue once. After the four buttons the Menu button
// rises, and only then does the timer stop and operationMenuArrived fire.
void MenuAnimations::slideInOperationMenu() {
    for (int index = 0; index < 4; ++index) {
        QPushButton* button = operationButtons[index];
        if (button->x() == operationLefts[index])
            continue;
        if (button->x() == operationStartLefts[index]) {
            button->show();
            emit cueDue();
        }
        moveLeft(button, button->x() + (operationStartLefts[index] > 0 ? -operationsArriveStep
                                                                       : operationsArriveStep));
        return;
    }
    if (menuButton->y() != menuButtonHome.y()) {
        if (menuButton->y() == menuButtonStartTop) {
            menuButton->show();
            emit cueDue();
        }
        moveTop(menuButton, menuButton->y() - operationsArriveStep);
        return;
    }
    operationsArriveTimer->stop();
    emit operationMenuArrived();
}

void MenuAnimations::slideOutOperationMenu() {
    for (int index = 0; index < 4; ++index) {
        QPushButton* button = operationButtons[index];
        // A button counts as gone once it is at or above leavingLimit. From its top of 10, the
        // first button goes 0, -10, -20, -30: four ticks.
        if (button->y() <= leavingLimit)
            continue;
        // Only the first button's start sounds a cue, so the whole exit has a single cue.
        if (index == 0 && button->y() == operationTops[0])
            emit cueDue();
        // The previous button, now out of sight, is hidden as the next one starts to move.
        if (index > 0)
            operationButtons[index - 1]->hide();
        moveTop(button, button->y() - operationsLeaveStep);
        return;
    }
    // After the last operation button, the Menu button sinks by 10 per tick until it is back at
    // menuButtonStartTop. There it is hidden, and operationMenuGone is emitted.
    if (menuButton->y() < menuButtonStartTop) {
        operationButtons[3]->hide();
        moveTop(menuButton, menuButton->y() + operationsLeaveStep);
        return;
    }
    operationsLeaveTimer->stop();
    menuButton->hide();
    emit operationMenuGone();
}

// Level buttons drop one at a time in index order, each shown with its cue as it leaves
// levelStartTop. The first also emits levelMenuAppears before it shows.
void MenuAnimations::dropInLevelMenu() {
    for (int index = 0; index < 3; ++index) {
        QPushButton* button = levelButtons[index];
        if (button->y() == levelTops[index])
            continue;
        if (button->y() == levelStartTop) {
            if (index == 0)
                emit levelMenuAppears();
            button->show();
            emit cueDue();
        }
        moveTop(button, button->y() + levelsArriveStep);
        return;
    }
    // Every level button stands in place: the menu waits quietly for a choice.
    levelsArriveTimer->stop();
}
