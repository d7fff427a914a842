// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings.h"
#include "core/worksheet/worksheet_export.h"
#include "worksheet/print_job.h"

#include <QDialog>
#include <QStringList>

class LanguageLines;
class QPlainTextEdit;
class QPushButton;

// The worksheet view: the worksheet as editable text, with font, copy,
// print and save. The font last chosen is kept for the next worksheet. A line
// that reads as the pack's answer key heading starts a new page, printed and
// in the HTML page.
class WorksheetView : public QDialog {
    Q_OBJECT

public:
    WorksheetView(const LanguageLines& lines, const QStringList& worksheetLines,
                  QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    // Each runs through the error box wrapper when its button is clicked.
    void onFontClicked();
    void onCopyClicked();
    void onPrintClicked();
    void onSaveClicked();

private:
    // Run through the error box wrapper by the constructor.
    void onCreate();

    void createControls();
    void fitToLines(const QStringList& lines);
    void connectHandlers();
    QPushButton* addButton(const char* name, int x, int y);
    QColor fontColour() const;
    QStringList shownLines() const;
    PrintedText printedText() const;
    // The save dialog's filters, each with the format it saves in.
    QList<std::pair<QString, SaveFormat>> saveFilters() const;

    Settings settings;
    const LanguageLines& language;
    QPlainTextEdit* worksheetText = nullptr;
    QWidget* buttonPanel = nullptr;
    QPushButton* fontButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* saveButton = nullptr;
};

// Writes the worksheet in the target's format: an HTML page, the text itself,
// or the PDF document of its printed pages. The file is replaced only once it
// is wholly written; a path that cannot be written throws, naming it.
void saveWorksheet(const SaveTarget& target, const PrintedText& text);
