// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <optional>

class QPushButton;
class QTimer;

// How the practice screen's menus come and go: the operation buttons slide
// in from both sides and the Menu button rises from below; they leave
// upwards one by one; the level buttons drop in from above. Each moves a
// step at every tick of its own timer (operationsArriveTimer,
// operationsLeaveTimer, levelsArriveTimer), or stands in place at once when
// the menus are not animated.
class MenuAnimations : public QObject {
    Q_OBJECT

public:
    // The buttons are placed where they start, hidden.
    MenuAnimations(QObject* parent, const std::array<QPushButton*, 4>& operationButtons,
                   QPushButton* menuButton, const std::array<QPushButton*, 3>& levelButtons);

    // Every button back at its start, hidden, and no menu on its way.
    void hideMenus();
    void bringOperationMenu(bool animated);
    // The operation menu leaves, unless it is leaving already.
    void sendOperationMenuAway();
    void bringLevelMenu(bool animated);
    void stopLevelMenu();

    bool isOperationMenuArriving() const;
    // The cue of the menu on its way, if one is.
    std::optional<Cue> cueOfMoving() const;

    // Where the Menu button stands on the operation menu.
    static constexpr QPoint menuButtonHome{10, 130};

signals:
    // A button came into view or started to leave: its cue is due.
    void cueDue();
    // The operation menu stands in place.
    void operationMenuArrived();
    // The operation menu has gone: the level menu is to come.
    void operationMenuGone();
    // The first level button appears, the level guide with it.
    void levelMenuAppears();

private:
    QTimer* makeTimer(const char* name, void (MenuAnimations::*step)());
    void slideInOperationMenu();
    void slideOutOperationMenu();
    void dropInLevelMenu();

    std::array<QPushButton*, 4> operationButtons;
    QPushButton* menuButton;
    std::array<QPushButton*, 3> levelButtons;
    QTimer* operationsArriveTimer;
    QTimer* operationsLeaveTimer;
    QTimer* levelsArriveTimer;
};
