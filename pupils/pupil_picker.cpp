// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_picker.h"

#include "core/language/language_lines.h"
#include "platform/handler.h"
#include "platform/window_frame.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int nameButtonWidth = 200;
constexpr int nameButtonHeight = 56;
// The room a button's frame and padding take from its caption.
constexpr int nameButtonMargin = 24;
constexpr int namePointSize = 16;
constexpr int headingPointSize = 20;
// Rows shown before the list scrolls: a class of thirty fits.
constexpr int rowsInView = 10;

// Takes the font by value and returns the changed copy, leaving the dialog's own font as it was.
QFont enlarged(QFont font, int pointSize, bool bold) {
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// Each ampersand is doubled, so "Tom & Ann" becomes "Tom && Ann" and is drawn with a single
// ampersand.
QString nameAsCaption(const QString& name) {
    return QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

PupilPicker::PupilPicker(const LanguageLines& lines, const QList<Pupil>& pupils,
                         std::optional<PupilId> current, QWidget* parent)
    : QDialog(parent), pupils(pupils) {
    setObjectName(QStringLiteral("pupilPicker"));
    setWindowTitle(lines.text(LanguageLine::WhoIsPractising));
    setFont(windowFont());

    auto* heading = new QLabel(lines.text(LanguageLine::WhoIsPractising), this);
    heading->setObjectName(QStringLiteral("pickerHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(enlarged(font(), headingPointSize, true));
    heading->setAlignment(Qt::AlignCenter);

    // As many columns of names, and rows in view, as the screen has room
    // for, up to three columns and ten rows.
    const QSize room = roomForWindow(parent);
    // The margin on both sides, used as the gap allowed for each column and each row.
    const int dialogMargins = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    // For example, with room 800 pixels wide and dialogMargins of 22: (800 - 44) / (200 + 22)
    // gives 3 columns. At 400 pixels wide it gives 1. The clamp keeps the result between 1 and 3.
    columns =
        std::clamp((room.width() - 2 * dialogMargins) / (nameButtonWidth + dialogMargins), 1, 3);
    // On a very short screen this can be 0 or negative; the row count below is floored at 1.
    const int rowsInRoom = (room.height() - heading->sizeHint().height() - 3 * dialogMargins) /
                           (nameButtonHeight + dialogMargins);
    auto* names = new QWidget;
    auto* grid = new QGridLayout(names);
    for (int index = 0; index < pupils.size(); ++index) {
        // Only the first nine buttons get a number, the key that chooses them, followed by spaces
        // that set it off from the name.
        const QString number = index < 9 ? QStringLiteral("%1   ").arg(index + 1) : QString();
        auto* button = new QPushButton(names);
        button->setObjectName(QStringLiteral("pupilButton%1").arg(index + 1));
        button->setFont(enlarged(font(), namePointSize, true));
        // A long name is cut short with an ellipsis; its hint shows it whole.
        const QString name = button->fontMetrics().elidedText(
            pupils[index].name, Qt::ElideRight,
            nameButtonWidth - nameButtonMargin - button->fontMetrics().horizontalAdvance(number));
        // The ampersands are doubled only after eliding, so they do not count against the width.
        button->setText(number + nameAsCaption(name));
        button->setFixedSize(nameButtonWidth, nameButtonHeight);
        button->setToolTip(pupils[index].name);
        button->setAutoDefault(true);
        button->setCursor(Qt::PointingHandCursor);
        // The grid fills row by row: with 3 columns, pupil index 4 lands at row 1, column 1.
        grid->addWidget(button, index / columns, index % columns);
        connectHandler(button, &QPushButton::clicked, this, [this, index] { choose(index); });
        // Lets handleKey see arrow and digit keys pressed on a button before the button acts on
        // them.
        button->installEventFilter(this);
        nameButtons.append(button);
    }
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("pupilNames"));
    scroller->setWidget(names);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from name to name; the list itself is no stop of its own, and
    // it scrolls to the name that has the focus.
    scroller->setFocusPolicy(Qt::NoFocus);
    // For example, 31 pupils in 3 columns need (31 + 2) / 3 = 11 rows, which is cut to 10 in view;
    // the rest scroll.
    const int rows = std::min({rowsInView, rowsInRoom, int(pupils.size() + columns - 1) / columns});
    // The width leaves room for the vertical scroll bar, so the bar never covers a column of
    // names.
    scroller->setMinimumSize(names->sizeHint().width() +
                                 scroller->verticalScrollBar()->sizeHint().width(),
                             std::max(rows, 1) * (nameButtonHeight + grid->verticalSpacing()) +
                                 grid->contentsMargins().top() + grid->contentsMargins().bottom());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(scroller, 1);
    for (int index = 0; index < pupils.size(); ++index) {
        // Focus goes to the button of the pupil whose id matches current.
        if (pupils[index].id == current)
            nameButtons[index]->setFocus();
    }
    // focusWidget() reports the child last given the focus even before the dialog is shown, so
    // this falls back to the first button only when no id matched. An empty list leaves the focus
    // unset.
    if (!nameButtons.isEmpty() && !focusWidget())
        nameButtons.first()->setFocus();
    adjustSize();
    placeWhenShown(*this);
}

// Keeps a copy of the pupil before accepting, so chosenPupil() holds it once the dialog has
// closed.
void PupilPicker::choose(int index) {
    chosen = pupils.at(index);
    accept();
}

void PupilPicker::keyPressEvent(QKeyEvent* event) {
    // Keys the picker does not take, such as Escape, go on to QDialog's own handling.
    if (!handleKey(*event))
        QDialog::keyPressEvent(event);
}

bool PupilPicker::eventFilter(QObject* watched, QEvent* event) {
    // A key that handleKey takes is swallowed here and never reaches the button.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent&>(*event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool PupilPicker::handleKey(const QKeyEvent& key) {
    const int pressed = key.key();
    // Matches a digit from the main row or the keypad, with no other modifier held. Key_1 to Key_9
    // are consecutive, so Key_4 gives index 3.
    if (pressed >= Qt::Key_1 && pressed <= Qt::Key_9 && !(key.modifiers() & ~Qt::KeypadModifier)) {
        const int index = pressed - Qt::Key_1;
        // A digit beyond the last button is still swallowed and does nothing.
        if (index < nameButtons.size())
            runHandler([this, index] { choose(index); });
        return true;
    }
    // The arrows are always taken, even when moveFocus cannot move, so a button never acts on them
    // itself.
    switch (pressed) {
    case Qt::Key_Left:
        moveFocus(0, -1);
        return true;
    case Qt::Key_Right:
        moveFocus(0, 1);
        return true;
    case Qt::Key_Up:
        moveFocus(-1, 0);
        return true;
    case Qt::Key_Down:
        moveFocus(1, 0);
        return true;
    default:
        return false;
    }
}

// Left and right run on through the rows, as reading does; up and down stay
// in the column and stop at its ends.
void PupilPicker::moveFocus(int rows, int columnsAcross) {
    // This is -1 when the focus is on something other than a name button, or nowhere.
    const int focused = int(nameButtons.indexOf(qobject_cast<QPushButton*>(focusWidget())));
    if (focused < 0) {
        if (!nameButtons.isEmpty())
            nameButtons.first()->setFocus(Qt::TabFocusReason);
        return;
    }
    // Buttons are numbered row by row, so one row step is `columns` buttons. With 3 columns, Right
    // from index 2 goes to 3, the start of the next row. Down from 7 among 9 buttons gives 10,
    // which is out of range, so the focus stays where it is.
    const int target = focused + rows * columns + columnsAcross;
    if (target >= 0 && target < nameButtons.size())
        nameButtons[target]->setFocus(Qt::TabFocusReason);
}
