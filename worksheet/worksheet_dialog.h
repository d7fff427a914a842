#pragma once

#include "core/settings.h"
#include "core/worksheet/worksheet_builder.h"

#include <QDialog>
#include <QSpinBox>
#include <array>

class LanguageLines;
class QLabel;
class QPushButton;
class QStatusBar;

// A count that changes only by its arrow buttons and the up and down keys,
// one step at a time: nothing can be typed, pasted or cut into it.
class CountSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit CountSpinEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The worksheet generator: how many questions of each operation and level a
// worksheet holds, and the button that builds it.
class WorksheetDialog : public QDialog {
    Q_OBJECT

public:
    explicit WorksheetDialog(const LanguageLines& lines, QWidget* parent = nullptr);

    void FormCreate();
    void CountQuestions();
    void Button1Click();
    void FormClose();

    // Every way of closing the dialog ends here, so the counts are kept.
    void done(int result) override;

private:
    void createControls();
    WorksheetCounts counts() const;

    Settings settings;
    const LanguageLines& language;
    std::array<QLabel*, 4> rowLabels{};
    std::array<QLabel*, 3> columnHeads{};
    std::array<CountSpinEdit*, 12> spinEdits{};
    QPushButton* Button1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bool countsLoaded = false;
};
