// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/logged_answer.h"
#include "core/answers/pupils.h"

#include <QDialog>
#include <memory>

class AnswerLog;
class LanguageLines;
class QLineEdit;
class QListWidget;
class QPushButton;
class TeacherAccess;

// The teacher's list of the pupils who practise on this computer, or in a
// school's log on every computer of the class: a name is typed, then added
// or given to the pupil chosen in the list, or several names are pasted one
// a line and added together; removing a pupil asks first and takes their
// answers with them.
class PupilsWindow : public QDialog {
    Q_OBJECT

public:
    // Removing a pupil is the teacher's, asked at the door unless trusted.
    PupilsWindow(const LanguageLines& lines, AnswerLogPlace place, TeacherAccess& teacher,
                 QWidget* parent = nullptr);
    ~PupilsWindow() override;

private:
    // Handlers, each run through the error box wrapper.
    void onCreate();
    void onPupilChosen();
    void onNameEdited();
    void onAddClicked();
    void onRenameClicked();
    void onRemoveClicked();

    void createControls();
    void connectHandlers();
    void showPupils(std::optional<PupilId> chosen);
    std::optional<Pupil> chosenPupil() const;
    // Shows why the typed name cannot be given, if it cannot.
    bool nameIsRefused(std::optional<PupilId> renamed);
    // Whether the field holds a list of names, one a line.
    bool holdsSeveralNames() const;
    void addPupilList();
    void showAdded(const QList<Pupil>& added);
    void enableButtons();

    const LanguageLines& lines;
    AnswerLogPlace place;
    TeacherAccess& teacher;
    std::unique_ptr<AnswerLog> log;
    QList<Pupil> pupils;
    QListWidget* pupilList = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* renameButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* closeButton = nullptr;
};
