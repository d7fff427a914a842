// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings.h"

#include <QDialog>
#include <array>

class LanguageLines;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The practice part of the settings: how wrong choices are made, whether
// easy divisions are asked, the times tables of level 1 and whether missed
// questions come back. It edits the options it is given; the settings window
// stores them with its own OK. A setting the school locked is shown greyed,
// with why.
class PracticeSettingsDialog : public QDialog {
    Q_OBJECT

public:
    PracticeSettingsDialog(const LanguageLines& lines, const PracticeOptions& shown,
                           const Settings& settings, QWidget* parent = nullptr);

    // The options as the controls show them.
    PracticeOptions chosen() const;

private slots:
    // Refuses a choice of no times table, which would leave nothing to ask.
    void onOkClicked();

private:
    void createControls();
    void setCaptions();
    void showOptions(const PracticeOptions& options);
    void showSchoolLocks(const Settings& settings);

    const LanguageLines& language;
    QLabel* wrongChoicesLabel = nullptr;
    QComboBox* wrongChoicesChoice = nullptr;
    QCheckBox* easyDivisionsBox = nullptr;
    QLabel* tablesLabel = nullptr;
    // Table t at t - 1.
    std::array<QCheckBox*, 9> tableBoxes{};
    QCheckBox* repeatMissedBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
