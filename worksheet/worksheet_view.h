// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class LanguageLines;
class QPlainTextEdit;
class QPushButton;

// The worksheet view: the worksheet as editable text, with font, copy,
// print and save.
class WorksheetView : public QDialog {
    Q_OBJECT

public:
    WorksheetView(const LanguageLines& lines, const QStringList& worksheetLines,
                  QWidget* parent = nullptr);

    // Handlers; each runs through the error box wrapper when Qt calls it.
    void onCreate();
    void onFontClicked();
    void onCopyClicked();
    void onPrintClicked();
    void onSaveClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    QPushButton* addButton(const char* name, int x, int y);
    QColor fontColour() const;
    QStringList shownLines() const;
    QString saveFilter() const;

    const LanguageLines& language;
    QPlainTextEdit* worksheetText = nullptr;
    QWidget* buttonPanel = nullptr;
    QPushButton* fontButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* saveButton = nullptr;
};

// Writes the worksheet's lines to the path: an HTML page when the name calls
// for one, else the text itself. The file is replaced only once it is wholly
// written; a path that cannot be written throws, naming it.
void saveWorksheet(const QString& path, const QStringList& lines, const QFont& font,
                   const QColor& colour);
