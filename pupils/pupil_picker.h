// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/answers/pupils.h"

#include <QDialog>
#include <QList>
#include <optional>

class LanguageLines;
class QPushButton;

// "Who is practising?": one big button per pupil, for a child to find their
// own name. Keys 1 to 9 choose the first nine pupils, the arrow keys move
// between the buttons, and Enter or Space chooses the one with the focus.
class PupilPicker : public QDialog {
    Q_OBJECT

public:
    // The focus starts on the pupil who practised last, if any.
    PupilPicker(const LanguageLines& lines, const QList<Pupil>& pupils,
                std::optional<PupilId> current, QWidget* parent = nullptr);

    // The pupil whose button was pressed; none before one was.
    std::optional<Pupil> chosenPupil() const { return chosen; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The name buttons' keys: a button would take the arrows for itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the key was one of the picker's own.
    bool handleKey(const QKeyEvent& key);
    void choose(int index);
    void moveFocus(int rows, int columnsAcross);

    QList<Pupil> pupils;
    // Three, or as many as the screen has room for.
    int columns = 3;
    QList<QPushButton*> nameButtons;
    std::optional<Pupil> chosen;
};

// A pupil's name as a button's caption: an ampersand in it is shown, never
// taken as the mark of a shortcut key.
QString nameAsCaption(const QString& name);
