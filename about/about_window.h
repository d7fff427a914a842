// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language/language_lines.h"
#include "core/settings/settings.h"

#include <QDialog>

class ClickSpot;
class QFrame;
class QLabel;
class QPushButton;
class CreditsPanel;

// The about window: the program's icon, the rolling credits that end with
// the pupil's answer statistics, and an OK button.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(const LanguageLines& lines, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    // Each runs through the error box wrapper when its control's signal comes.
    void onNoseClicked();
    void onCreditsPressed();
    void onCreditsReleased();

private:
    // Run through the error box wrapper by the constructor and by showEvent().
    void onCreate();
    void onShow();

    void createControls();
    void connectHandlers();

    Settings settings;
    const LanguageLines& lines;
    QFrame* iconFrame = nullptr;
    QLabel* icon = nullptr;
    // A hidden spot over the icon that plays the nose sound when clicked.
    ClickSpot* noseSpot = nullptr;
    CreditsPanel* credits = nullptr;
    QPushButton* okButton = nullptr;
};
