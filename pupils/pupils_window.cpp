// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupils_window.h"

#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/teacher_access.h"
#include "platform/window_frame.h"
#include "pupils/pupil_list_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize pupilListMinimumSize(260, 240);

QString withAccelerator(const QString& text) {
    return QStringLiteral("&") + text;
}

} // namespace

PupilsWindow::PupilsWindow(const LanguageLines& lines, AnswerLogPlace place, TeacherAccess& teacher,
                           QWidget* parent)
    : QDialog(parent), lines(lines), place(std::move(place)), teacher(teacher) {
    setObjectName(QStringLiteral("pupilsWindow"));
    createControls();
    connectHandlers();
    runHandler([this] { onCreate(); });
}

PupilsWindow::~PupilsWindow() = default;

void PupilsWindow::createControls() {
    setWindowTitle(lines.text(LanguageLine::Pupils));
    setFont(windowFont());
    pupilList = new QListWidget(this);
    pupilList->setObjectName(QStringLiteral("pupilList"));
    pupilList->setMinimumSize(pupilListMinimumSize);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    auto* nameLabel =
        new QLabel(withAccelerator(lines.text(LanguageLine::PupilName)) + QLatin1Char(':'), this);
    nameLabel->setBuddy(nameEdit);
    const auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    addButton = makeButton("addButton", withAccelerator(lines.text(LanguageLine::AddPupil)));
    renameButton =
        makeButton("renameButton", withAccelerator(lines.text(LanguageLine::RenamePupil)));
    removeButton =
        makeButton("removeButton", withAccelerator(lines.text(LanguageLine::RemovePupil)));
    closeButton = makeButton("closeButton", lines.text(LanguageLine::Close));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameEdit, 1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(addButton);
    actions->addWidget(renameButton);
    actions->addWidget(removeButton);
    actions->addStretch();
    actions->addWidget(closeButton);
    auto* grid = new QGridLayout(this);
    grid->addLayout(nameRow, 0, 0);
    grid->addWidget(pupilList, 1, 0);
    grid->addLayout(actions, 0, 1, 2, 1);
    // As the window reads: the name and Add, then the list and the buttons
    // beside it, which choosing a pupil in the list enables on the way.
    setTabOrder(nameEdit, addButton);
    setTabOrder(addButton, pupilList);
    setTabOrder(pupilList, renameButton);
    setTabOrder(renameButton, removeButton);
    setTabOrder(removeButton, closeButton);
    adjustSize();
    placeWhenShown(*this);
}

void PupilsWindow::connectHandlers() {
    connectHandler(pupilList, &QListWidget::currentRowChanged, this, &PupilsWindow::onPupilChosen);
    connectHandler(nameEdit, &QLineEdit::textChanged, this, &PupilsWindow::onNameEdited);
    connectHandler(addButton, &QPushButton::clicked, this, &PupilsWindow::onAddClicked);
    connectHandler(renameButton, &QPushButton::clicked, this, &PupilsWindow::onRenameClicked);
    connectHandler(removeButton, &QPushButton::clicked, this, &PupilsWindow::onRemoveClicked);
    connectHandler(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

// A log that cannot be opened leaves the window with its controls disabled
// after the error box has said why.
void PupilsWindow::onCreate() {
    enableButtons();
    log = openClassLog(place, lines.text(LanguageLine::FirstPupilName));
    showPupils(std::nullopt);
    nameEdit->setFocus();
}

void PupilsWindow::showPupils(std::optional<PupilId> chosen) {
    pupils = log->pupils();
    const QSignalBlocker quiet(pupilList);
    pupilList->clear();
    for (const Pupil& pupil : pupils) {
        // A list item's text is never read as markup.
        auto* item = new QListWidgetItem(pupil.name, pupilList);
        if (pupil.id == chosen)
            pupilList->setCurrentItem(item);
    }
    enableButtons();
}

std::optional<Pupil> PupilsWindow::chosenPupil() const {
    const int row = pupilList->currentRow();
    return row >= 0 && row < pupils.size() ? std::optional(pupils.at(row)) : std::nullopt;
}

bool PupilsWindow::holdsSeveralNames() const {
    return pupilNameLines(nameEdit->text()).size() > 1;
}

// Enter presses the default button, and the default button is drawn so:
// with a pupil chosen, whose name choosing put in the field, Enter renames
// them; with none, or with several names in the field, it adds.
void PupilsWindow::enableButtons() {
    const bool writable = log && !log->isReadOnly();
    const bool chosen = chosenPupil().has_value();
    const bool renaming = chosen && !holdsSeveralNames();
    addButton->setEnabled(writable);
    renameButton->setEnabled(writable && renaming);
    removeButton->setEnabled(writable && chosen);
    nameEdit->setEnabled(writable);
    addButton->setDefault(!renaming);
    renameButton->setDefault(renaming);
}

void PupilsWindow::onPupilChosen() {
    if (const std::optional<Pupil> pupil = chosenPupil())
        nameEdit->setText(pupil->name);
    enableButtons();
}

void PupilsWindow::onNameEdited() {
    enableButtons();
}

bool PupilsWindow::nameIsRefused(std::optional<PupilId> renamed) {
    const PupilNameProblem problem = pupilNameProblem(nameEdit->text(), pupils, renamed);
    if (problem == PupilNameProblem::None)
        return false;
    Platform::instance().showMessage(lines.text(LanguageLine::Pupils),
                                     lines.text(refusalLine(problem)), MessageKind::Warning);
    nameEdit->setFocus();
    nameEdit->selectAll();
    return true;
}

void PupilsWindow::onAddClicked() {
    if (holdsSeveralNames()) {
        addPupilList();
        return;
    }
    if (nameIsRefused(std::nullopt))
        return;
    showAdded({log->addPupil(nameEdit->text())});
}

// A list pasted from a class list or a spreadsheet: one pupil a line, once
// the teacher has seen what is added and what is skipped. Either every name
// shown is added or, when another copy of Tallimo took one meanwhile, none.
void PupilsWindow::addPupilList() {
    PupilListDialog dialog(lines, judgePupilList(nameEdit->text(), pupils), this);
    if (Platform::instance().runModal(dialog) != QDialog::Accepted)
        return;
    showAdded(log->addPupils(dialog.namesToAdd()));
}

// No pupil is chosen afterwards, so that the next name typed and Enter add
// again; the list shows where the first new pupil by name went.
void PupilsWindow::showAdded(const QList<Pupil>& added) {
    nameEdit->clear();
    showPupils(std::nullopt);
    for (int row = 0; row < pupils.size(); ++row) {
        if (added.contains(pupils.at(row))) {
            pupilList->scrollToItem(pupilList->item(row));
            break;
        }
    }
    nameEdit->setFocus();
}

void PupilsWindow::onRenameClicked() {
    const std::optional<Pupil> pupil = chosenPupil();
    if (!pupil || nameIsRefused(pupil->id))
        return;
    log->renamePupil(pupil->id, nameEdit->text());
    showPupils(pupil->id);
    // The name as it is kept, without the spaces it was typed with.
    nameEdit->setText(chosenPupil()->name);
}

// Their answers go with them for good, so Enter alone must not say yes.
void PupilsWindow::onRemoveClicked() {
    const std::optional<Pupil> pupil = chosenPupil();
    if (!pupil)
        return;
    if (!Platform::instance().askYesNo(
            lines.text(LanguageLine::RemovePupil),
            lines.text(LanguageLine::RemovePupilQuestion) + QStringLiteral("\n\n") + pupil->name,
            {lines.text(LanguageLine::Yes), lines.text(LanguageLine::No)}, YesNoAnswer::No))
        return;
    if (!teacher.admit(lines))
        return;
    log->removePupil(pupil->id);
    nameEdit->clear();
    showPupils(std::nullopt);
}
