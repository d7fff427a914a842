// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings.h"
#include "core/worksheet/worksheet_builder.h"

#include <QDialog>
#include <QSpinBox>
#include <array>

class LanguageLines;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

// A question count, typed or stepped by its arrows: a number typed or pasted
// past the largest count is held at the largest, and the mouse wheel, which
// would move it one or ten steps at a nudge, does not change it.
class CountBox : public QSpinBox {
    Q_OBJECT

public:
    explicit CountBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& position) const override;
    void wheelEvent(QWheelEvent* event) override;
};

// The worksheet generator: how many questions of each operation and level a
// worksheet holds, whether it ends with an answer key and starts with a line
// for the pupil's name and the date, and the button that builds it.
class WorksheetDialog : public QDialog {
    Q_OBJECT

public:
    explicit WorksheetDialog(const LanguageLines& lines, QWidget* parent = nullptr);

    // Every way of closing the dialog ends here, so the counts are kept.
    void done(int result) override;

private slots:
    // Each runs through the error box wrapper when its control's signal comes.
    void showTotal();
    void onGenerateClicked();

private:
    // Run through the error box wrapper by the constructor and by done().
    void onCreate();
    void onClose();

    void createControls();
    void connectHandlers();
    WorksheetCounts counts() const;
    void showShortfalls(const WorksheetCounts& askable);

    Settings settings;
    const LanguageLines& language;
    // Addition, subtraction, multiplication and division, one to a row.
    std::array<QLabel*, 4> operationLabels{};
    // Levels 1 to 3, one to a column.
    std::array<QLabel*, 3> levelHeads{};
    // In the order of WorksheetCounts: the operations down each level's column.
    std::array<CountBox*, 12> countBoxes{};
    QCheckBox* answerKeyBox = nullptr;
    QCheckBox* nameAndDateBox = nullptr;
    // Whether the worksheet's questions are made as practice makes them.
    QCheckBox* asInPracticeBox = nullptr;
    QPushButton* generateButton = nullptr;
    QStatusBar* totalBar = nullptr;
    bool choicesLoaded = false;
};
