// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/accessibility/every_window.h"
#include "tests/support/test_registry.h"

#include <QScreen>

namespace {

// A class as large as a teacher of 25 has, with names as long as children's
// names come, for the picker, which shows a button for each.
void fillTheClass(Fixture& fixture) {
    for (int pupil = int(fixture.pupils.size()); pupil < 25; ++pupil)
        fixture.pupils.append({100 + pupil, QStringLiteral("Maximilian-Alexander %1").arg(pupil)});
}

QString describe(const QRect& rect) {
    return QStringLiteral("%1 x %2 at %3, %4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

} // namespace

// Every window lies inside the screen, whatever Size the windows are drawn
// at, on the smallest screen the program is made for as on larger ones:
// CTest runs this at each Size on each screen. A window over the practice
// screen opens centred on it, as far as the screen lets it.
class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void liesInsideTheScreen_data() {
        QTest::addColumn<int>("window");
        for (int index = 0; index < int(std::size(windows)); ++index)
            QTest::newRow(windows[index].name) << index;
    }
    void liesInsideTheScreen() {
        QFETCH(int, window);
        Fixture fixture;
        fillTheClass(fixture);
        MainWindow practice;
        QVERIFY(showActive(practice));
        // Off the middle of the screen, so that a window centred on the
        // screen is told from one centred on the practice screen.
        practice.move(practice.screen()->availableGeometry().topLeft() + QPoint(10, 10));
        const std::unique_ptr<QWidget> shown = windows[window].open(fixture, &practice);
        if (shown->isWindow() && shown.get() != &practice)
            QVERIFY(showActive(*shown));
        const QRect room = shown->screen()->availableGeometry();
        const QRect placed = shown->frameGeometry();
        const QString sizes = QStringLiteral("the window %1, its smallest %2 x %3, the screen %4")
                                  .arg(describe(placed))
                                  .arg(shown->minimumSizeHint().width())
                                  .arg(shown->minimumSizeHint().height())
                                  .arg(describe(room));
        QVERIFY2(room.contains(placed), qPrintable(sizes));
        if (shown->parentWidget() != &practice)
            return;
        // Centred on the practice screen, unless that would reach off the
        // screen, where it is moved back just inside.
        QRect centred = placed;
        centred.moveCenter(practice.frameGeometry().center());
        const int slack = 1;
        const auto near = [&](int at, int wanted, int lowest, int highest) {
            return std::abs(at - std::clamp(wanted, lowest, std::max(lowest, highest))) <= slack;
        };
        QVERIFY2(near(placed.x(), centred.x(), room.left(), room.right() - placed.width() + 1) &&
                     near(placed.y(), centred.y(), room.top(), room.bottom() - placed.height() + 1),
                 qPrintable(sizes + QStringLiteral(", the practice screen ") +
                            describe(practice.frameGeometry())));
    }
};

TALLIMO_TEST(WindowFitTest)
#include "window_fit_test.moc"
