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

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    QPushButton* addButton(const QString& name, int x, int y);
    QColor fontColour() const;
    QStringList shownLines() const;
    QString saveFilter() const;

    const LanguageLines& language;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
};

// Writes the worksheet's lines to the path: an HTML page when the name calls
// for one, else the text itself. The file is replaced only once it is wholly
// written; a path that cannot be written throws, naming it.
void saveWorksheet(const QString& path, const QStringList& lines, const QFont& font,
                   const QColor& colour);
