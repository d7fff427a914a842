// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupils_window.h"

#include "core/answers/answer_log.h"
#include "core/language/language_lines.h"
#include "platform/handler.h"
#include "platform/platform.h"
#include "platform/teacher_access.h"
#include "platform/window_frame.h"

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
    // Enter in the name adds it: the teacher types one name after another.
    addButton->setDefault(true);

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

void PupilsWindow::enableButtons() {
    const bool writable = log && !log->isReadOnly();
    const bool chosen = chosenPupil().has_value();
    addButton->setEnabled(writable);
    renameButton->setEnabled(writable && chosen);
    removeButton->setEnabled(writable && chosen);
    nameEdit->setEnabled(writable);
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
    LanguageLine reason = LanguageLine::PupilNameEmpty;
    switch (pupilNameProblem(nameEdit->text(), pupils, renamed)) {
    case PupilNameProblem::None:
        return false;
    case PupilNameProblem::Empty:
        break;
    case PupilNameProblem::TooLong:
        reason = LanguageLine::PupilNameTooLong;
        break;
    case PupilNameProblem::Taken:
        reason = LanguageLine::PupilNameTaken;
        break;
    }
    Platform::instance().showMessage(lines.text(LanguageLine::Pupils), lines.text(reason),
                                     MessageKind::Warning);
    nameEdit->setFocus();
    nameEdit->selectAll();
    return true;
}

void PupilsWindow::onAddClicked() {
    if (nameIsRefused(std::nullopt))
        return;
    const Pupil added = log->addPupil(nameEdit->text());
    nameEdit->clear();
    showPupils(added.id);
    nameEdit->setFocus();
}

void PupilsWindow::onRenameClicked() {
    const std::optional<Pupil> pupil = chosenPupil();
    if (!pupil || nameIsRefused(pupil->id))
        return;
    log->renamePupil(pupil->id, nameEdit->text());
    showPupils(pupil->id);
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
