// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/enter_presses.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

class EnterPresses : public QObject {
public:
    // Parenting the filter to the button deletes it with the button.
    explicit EnterPresses(QAbstractButton& button) : QObject(&button), button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Other keys pass on to the button as usual.
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        // Auto-repeat presses are swallowed without a click, so holding the key clicks once.
        if (!key.isAutoRepeat())
            button.click();
        // Consuming the press keeps the dialog's default button from receiving it.
        return true;
    }

private:
    QAbstractButton& button;
};

} // namespace

void pressOnEnter(QAbstractButton& button) {
    button.installEventFilter(new EnterPresses(button));
}
