#pragma once

#include "core/language_lines.h"
#include "core/settings_store.h"

#include <QDialog>

class ClickSpot;
class QFrame;
class QLabel;
class QPushButton;
class TCRPanel;

// The about window: the program's icon, the rolling credits that end with
// the pupil's answer statistics, and an OK button.
class TForm6 : public QDialog {
    Q_OBJECT

public:
    TForm6(SettingsStore& store, LanguageLines& lines, QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void Image2Click();
    void CRPanel1MouseDown();
    void CRPanel1MouseUp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();

    SettingsStore& store;
    LanguageLines& lines;
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    ClickSpot* Image2 = nullptr;
    TCRPanel* CRPanel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
};
