// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_list_dialog.h"

#include "platform/window_frame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Wide enough for a reason read whole; as low as a small screen at a large
// window size needs, where the lists scroll.
constexpr QSize listMinimumSize(480, 64);
// The skipped table's second column: the only one that stretches and cuts a long name short, so
// its tooltip carries the name whole.
constexpr int nameColumn = 1;

// A line repeating an earlier one is reported by that line's number before its own problem is
// looked at. An empty line has its own wording. Any other problem takes the refusal wording that
// the pupils window also shows.
QString skipReason(const LanguageLines& lines, const ListedPupilName& listed) {
    if (listed.sameAsLine)
        return lines.text(LanguageLine::PupilLineSameAs).arg(*listed.sameAsLine);
    if (listed.problem == PupilNameProblem::Empty)
        return lines.text(LanguageLine::PupilLineEmpty);
    return lines.text(refusalLine(listed.problem));
}

// The heading is a child of the list's parent, the dialog, and is set as the list's buddy so that
// it labels that list. Plain text keeps any markup-like characters in the language text shown as
// they are.
QLabel* headingFor(QWidget& list, const QString& text) {
    auto* heading = new QLabel(text, list.parentWidget());
    heading->setTextFormat(Qt::PlainText);
    heading->setBuddy(&list);
    return heading;
}

} // namespace

// None and Empty both fall through to the empty-name line; skipReason gives Empty its own wording
// before it reaches here.
LanguageLine refusalLine(PupilNameProblem problem) {
    switch (problem) {
    case PupilNameProblem::None:
    case PupilNameProblem::Empty:
        break;
    case PupilNameProblem::TooLong:
        return LanguageLine::PupilNameTooLong;
    case PupilNameProblem::Taken:
        return LanguageLine::PupilNameTaken;
    case PupilNameProblem::ControlCharacters:
        return LanguageLine::PupilNameControlCharacters;
    }
    return LanguageLine::PupilNameEmpty;
}

PupilListDialog::PupilListDialog(const LanguageLines& lines, const QList<ListedPupilName>& listed,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("pupilListDialog"));
    setWindowTitle(lines.text(LanguageLine::Pupils));
    setFont(windowFont());
    createControls(lines);
    // Each line with no problem becomes a name to add, in list order. Every other line becomes a
    // row of line number, name and reason.
    for (const ListedPupilName& line : listed) {
        if (line.problem == PupilNameProblem::None) {
            names.append(line.name);
            addedList->addItem(line.name);
        } else {
            auto* item = new QTreeWidgetItem(
                skippedTable, {QString::number(line.line), line.name, skipReason(lines, line)});
            item->setToolTip(nameColumn, line.name);
        }
    }
    // Add stays off when no line would become a pupil.
    addButton->setEnabled(!names.isEmpty());
    // The layout comes after the lists are filled, because the headings count their rows and the
    // skipped part is hidden by that count.
    layOut(lines);
}

void PupilListDialog::createControls(const LanguageLines& lines) {
    addedList = new QListWidget(this);
    addedList->setObjectName(QStringLiteral("addedList"));
    addedList->setMinimumSize(listMinimumSize);
    skippedTable = new QTreeWidget(this);
    skippedTable->setObjectName(QStringLiteral("skippedTable"));
    skippedTable->setMinimumSize(listMinimumSize);
    // The rows are flat, so no room is kept for expand marks.
    skippedTable->setRootIsDecorated(false);
    skippedTable->setHeaderLabels({lines.text(LanguageLine::PupilListLine),
                                   lines.text(LanguageLine::PupilName),
                                   lines.text(LanguageLine::PupilLineSkippedBecause)});
    // The reason is read whole; a long name gives way and is cut short, its
    // hint showing it whole.
    QHeaderView* heads = skippedTable->header();
    // Every column takes its contents' width and only the name column takes what is left, so the
    // reason is never the column cut short.
    heads->setStretchLastSection(false);
    heads->setSectionResizeMode(QHeaderView::ResizeToContents);
    heads->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    // The leading ampersand makes the caption's first letter its Alt shortcut. Add is the default
    // button, so Enter accepts.
    addButton = new QPushButton(QStringLiteral("&") + lines.text(LanguageLine::AddPupil), this);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setDefault(true);
    cancelButton = new QPushButton(lines.text(LanguageLine::Cancel), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(addButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The skipped part is left out when every line becomes a pupil.
void PupilListDialog::layOut(const LanguageLines& lines) {
    const int skipped = skippedTable->topLevelItemCount();
    QLabel* addedHeading =
        headingFor(*addedList, lines.text(LanguageLine::PupilsToAdd).arg(names.size()));
    QLabel* skippedHeading =
        headingFor(*skippedTable, lines.text(LanguageLine::PupilLinesSkipped).arg(skipped));
    // With no skipped lines, the heading and the table are both hidden, leaving only the names to
    // add.
    skippedHeading->setVisible(skipped > 0);
    skippedTable->setVisible(skipped > 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addedHeading);
    // Both lists have stretch factor 1, so they share any extra height equally.
    layout->addWidget(addedList, 1);
    layout->addWidget(skippedHeading);
    layout->addWidget(skippedTable, 1);
    layout->addLayout(buttons);
    // The dialog is sized to its contents before it is placed on being shown.
    adjustSize();
    placeWhenShown(*this);
}
