// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/colour_value.h"
#include "core/settings/settings.h"

#include <QDialog>
#include <array>
#include <optional>

class ColourSwatch;
class ProgramLook;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TeacherAccess;
class TiledWallpaper;

// The settings window: edits every interface option and, on OK, stores them
// and applies the title, background, level help colours and language pack to
// the program's look.
class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    // The teacher's door is told when a new password is set here.
    SettingsWindow(ProgramLook& look, TeacherAccess& teacher, QWidget* parent = nullptr);

private slots:
    // Each runs through the error box wrapper when its control's signal
    // comes, but OK, which shows its own failures.
    void onTitleEdited();
    void onDefaultsClicked();
    void onOkClicked();
    void onSetPasswordClicked();
    void onRemovePasswordClicked();
    void onPracticeClicked();

private:
    // Run through the error box wrapper by the constructor.
    void onCreate();

    void createControls();
    void createRowLabels();
    void createChoicePairs();
    void createPathRows();
    void createPreview();
    void createWindowSizeChoice();
    void createTeacherRow();
    void createDialogButtons(int top);
    // Locked settings are shown as the school set them, greyed, with why.
    void showSchoolLocks();
    void orderTabs();
    void connectHandlers();

    void setCaptions();
    QLineEdit* soundField(int sound) const;
    void setField(QLineEdit* field, const QString& text);
    void setPlayHint(int sound, const QString& word);
    void loadPreview(const QString& path);
    void moveSampleUnder(int pair);
    void colourSample(int pair);

    void browse(int row);
    void play(int sound);
    void switchSoundRows();
    void chooseSwatchColour(int swatch);
    void storeAndApply();

    ProgramLook& look;
    Settings settings;
    QLineEdit* titleField = nullptr;
    // One row for each file setting, in the order of FileSetting.
    std::array<QLineEdit*, fileSettingCount> pathFields{};
    std::array<QPushButton*, fileSettingCount> browseButtons{};
    std::array<QToolButton*, cueCount> playButtons{};
    // In the order of ColourSetting.
    std::array<ColourSwatch*, colourSettingCount> swatches{};
    // Whether a swatch holds the stored colour or one the user chose, rather
    // than a design colour standing in for a stored text that is no colour.
    std::array<bool, colourSettingCount> swatchLoaded{};
    std::array<QLabel*, 13> rowLabels{};
    QRadioButton* animatedYesButton = nullptr;
    QRadioButton* animatedNoButton = nullptr;
    QRadioButton* soundsYesButton = nullptr;
    QRadioButton* soundsNoButton = nullptr;
    QLabel* sampleText = nullptr;
    QLabel* sampleShadow = nullptr;
    TiledWallpaper* preview = nullptr;
    QComboBox* windowSizeChoice = nullptr;
    QPushButton* practiceButton = nullptr;
    // The practice options as they are to be stored on OK; none while
    // unchanged.
    std::optional<PracticeOptions> newPracticeOptions;
    // The size shown when the window opened.
    int shownWindowSize = 0;
    QLabel* teacherPasswordLabel = nullptr;
    QPushButton* setPasswordButton = nullptr;
    QPushButton* removePasswordButton = nullptr;
    QLabel* schoolLockNotice = nullptr;
    TeacherAccess& teacher;
    // The password's hash as it is to be stored on OK: empty to remove it;
    // none while unchanged.
    std::optional<QString> newPasswordHash;
    QPushButton* defaultsButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
