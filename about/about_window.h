#pragma once

#include "core/language_lines.h"
#include "core/settings.h"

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

    void FormCreate();
    void FormShow();
    void Image2Click();
    void CRPanel1MouseDown();
    void CRPanel1MouseUp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();

    Settings settings;
    const LanguageLines& lines;
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    ClickSpot* Image2 = nullptr;
    CreditsPanel* CRPanel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
};
