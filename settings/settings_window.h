#pragma once

#include "core/colour_value.h"

#include <QDialog>
#include <array>

class ColourSwatch;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TForm1;
class TiledWallpaper;

// The settings window: edits every interface option and, on OK, stores them
// and applies the title, background, level help colours and language pack.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(TForm1& mainWindow);

    void FormCreate();
    void Edit1Change();

    void Button1Click() { browse(0); }
    void Button2Click() { browse(1); }
    void Button3Click() { browse(2); }
    void Button4Click() { browse(3); }
    void Button5Click() { browse(4); }
    void Button6Click() { browse(5); }
    void Button7Click() { browse(6); }
    void Button8Click() { browse(7); }

    void SpeedButton1Click() { play(0); }
    void SpeedButton2Click() { play(1); }
    void SpeedButton3Click() { play(2); }
    void SpeedButton4Click() { play(3); }
    void SpeedButton5Click() { play(4); }
    void SpeedButton6Click() { play(5); }

    void RadioButton3Click() { switchSoundRows(); }
    void RadioButton4Click() { switchSoundRows(); }

    void Panel3Click() { chooseSwatchColour(0); }
    void Panel4Click() { chooseSwatchColour(1); }
    void Panel5Click() { chooseSwatchColour(2); }
    void Panel6Click() { chooseSwatchColour(3); }
    void Panel7Click() { chooseSwatchColour(4); }
    void Panel8Click() { chooseSwatchColour(5); }

    void Button9Click();
    void BitBtn1Click();

private:
    static constexpr int pathRowCount = 8;
    static constexpr int soundCount = 6;
    static constexpr int swatchCount = 6;

    void createControls();
    void createRowLabels();
    void createChoicePairs();
    void createPathRows();
    void createPreview();
    void createDialogButtons();
    void orderTabs();
    void connectHandlers();

    void setCaptions();
    QLineEdit* pathField(int row) const { return pathFields[row]; }
    QLineEdit* soundField(int sound) const { return pathField(2 + sound); }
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

    TForm1& mainWindow;
    QLineEdit* Edit1 = nullptr;
    // Edit2..Edit9, one for each file setting.
    std::array<QLineEdit*, pathRowCount> pathFields{};
    std::array<QPushButton*, pathRowCount> browseButtons{};
    std::array<QToolButton*, soundCount> playButtons{};
    std::array<ColourSwatch*, swatchCount> swatches{};
    // Label1..Label12, the row labels, by number.
    std::array<QLabel*, 12> labels{};
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QLabel* Label13 = nullptr; // the sample text
    QLabel* Label14 = nullptr; // its shadow
    TiledWallpaper* preview = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
