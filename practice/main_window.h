#pragma once

#include "core/language_lines.h"
#include "core/settings_store.h"
#include "practice/question_generator.h"

#include <QPixmap>
#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTimer;
class TiledWallpaper;

// The main window: the practice screen, which moves between the operation
// menu, the level menu and the question screen.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The program-wide store and language lines, made when the window is created.
    SettingsStore& store() { return *settingsStore; }
    LanguageLines& lines() { return *languageLines; }

    // Loads a bitmap file into the wallpaper and repaints it; throws the
    // bitmap errors, leaving the wallpaper as it was.
    void LoadBackground(const QString& path);
    QPixmap backgroundBitmap() const;
    // The colours of the level help text and its shadow.
    void SetLevelHelpColours(const QColor& text, const QColor& shadow);

    void HizayaGir();
    void SoruGoster();
    void Correct();
    void Wrong();
    void ApplyLanguagePack();
    void PlayCue(const QString& key);

    // Handlers; each runs through the error box wrapper when Qt calls it.
    void FormCreate();
    void FormShow();
    void OperationButtonClick(int operation);
    void LevelButtonClick(int level);
    void AnswerButtonClick(QPushButton* button);
    void Button12Click();
    void Button13Click();
    void BitBtn1Click();
    void GenerateaQuiz1Click();
    void Settings1Click();
    void CheckforUpdate1Click();
    void About1Click();
    void Label7Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void SoundTimer();

    // Window state shared by the handlers.
    qint16 SelectedOperation = 0;
    qint16 SelectedLevel = 0;
    bool OperationPending = false;
    Question CurrentQuestion;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createTimers();
    void createPopupMenu();
    void connectHandlers();
    QString readSetting(const QString& key) const;
    bool animatedButtons() const;
    void bringOperationMenu();
    void showLevelHelpText();
    QString levelHelpText() const;
    void labelOperationMenu();
    void labelLevelButtons();
    void labelPopupMenu();
    void showVerdict(const QString& foregroundKey, const QString& backgroundKey, int line);
    void countAnswer(const QString& key);
    void requestCue();

    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<LanguageLines> languageLines;
    TiledWallpaper* wallpaperControl = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button13 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* GenerateaQuiz1 = nullptr;
    QAction* Settings1 = nullptr;
    QAction* CheckforUpdate1 = nullptr;
    QAction* About1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Sound = nullptr;
};
