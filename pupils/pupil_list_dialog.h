// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/pupils.h"
#include "core/language/language_lines.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTreeWidget;

// Names pasted at once, one a line, before any is added: the teacher sees
// which become pupils and which lines are skipped and why, and Add adds them
// all. Nothing is added from here; the pupils window adds on Add's result.
class PupilListDialog : public QDialog {
    Q_OBJECT

public:
    PupilListDialog(const LanguageLines& lines, const QList<ListedPupilName>& listed,
                    QWidget* parent = nullptr);

    // The names to add, cleaned, in the list's order.
    QStringList namesToAdd() const { return names; }

private:
    void createControls(const LanguageLines& lines);
    void layOut(const LanguageLines& lines);

    QStringList names;
    QListWidget* addedList = nullptr;
    QTreeWidget* skippedTable = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// Why a name is refused, in the pack's words.
LanguageLine refusalLine(PupilNameProblem problem);
