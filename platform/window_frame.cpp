// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_frame.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {

// Metric-compatible with the Arial face the windows' layouts were made for.
const QString shippedFamily = QStringLiteral("Liberation Sans");
// Only the faces the windows draw: the bold one for the credits' headings and
// the settings window's sample text. A style left out would be taken from
// whatever the machine has, or made up from these.
const char* const shippedFaces[] = {":/fonts/LiberationSans-Regular.ttf",
                                    ":/fonts/LiberationSans-Bold.ttf"};

// Faces added by the program take the place of the machine's own of the same
// name and style. The faces are stored uncompressed, so they are handed over
// where they lie, neither unpacked nor copied: the start stays as quick.
bool loadShippedFaces() {
    for (const char* face : shippedFaces)
        QFontDatabase::addApplicationFontFromData(
            QResource(QString::fromLatin1(face)).uncompressedData());
    return true;
}

} // namespace

QFont windowFont() {
    [[maybe_unused]] static const bool loaded = loadShippedFaces();
    QFont font(shippedFamily);
    font.setPointSize(8);
    // Letters keep their designed widths however the machine hints its
    // fonts, so a caption fits alike everywhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void makeFixedDialog(QWidget& window, int clientWidth, int clientHeight) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(clientWidth, clientHeight);
    window.setFont(windowFont());
}

namespace {

// The frame the desktop draws round the window, once it has one.
QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Moves what a window of a fixed size holds into a scroll area as large as
// the room, keeping every control where it was in the window's design, its
// focus order among them, and what was hidden hidden.
void scrollContent(QWidget& window, const QSize& room) {
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("windowScroller"));
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(area->viewport());
    content->setObjectName(QStringLiteral("windowContent"));
    content->setFixedSize(window.size());
    for (QObject* child : window.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control == area || control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setVisible(!hidden);
    }
    area->setWidget(content);
    window.setFixedSize(window.size().boundedTo(room));
    area->setGeometry(window.rect());
    area->show();
}

class PlaceOnShow : public QObject {
public:
    explicit PlaceOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            placeWindow(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

QSize roomForWindow(const QWidget* parent) {
    // Before a window is shown its frame is not known: this is room for the
    // frames desktops draw, a title bar and a border.
    const QMargins usualFrame(8, 32, 8, 8);
    const QScreen* screen = parent ? parent->window()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size().shrunkBy(usualFrame) : QSize();
}

void placeWhenShown(QWidget& window) {
    new PlaceOnShow(window);
}

void placeWindow(QWidget& window) {
    const QWidget* over = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = over ? over->screen() : window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize clientRoom = room.size().shrunkBy(frameOf(window));
    if (window.width() > clientRoom.width() || window.height() > clientRoom.height()) {
        if (window.minimumSize() == window.maximumSize())
            scrollContent(window, clientRoom);
        else
            window.resize(window.size().boundedTo(clientRoom));
    }
    QRect placed = window.frameGeometry();
    placed.moveCenter(over ? over->frameGeometry().center() : room.center());
    placed.moveLeft(std::clamp(placed.left(), room.left(),
                               std::max(room.left(), room.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), room.top(),
                              std::max(room.top(), room.bottom() - placed.height() + 1)));
    window.move(placed.topLeft());
}
