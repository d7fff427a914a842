// SPDX-License-Identifier: GPL-3.0-or-later
// The yardsticks of scripts/benchmark.sh, each a window of the main window's
// size with nothing of the program in it:
//   bare_window          an empty window, shown and closed;
//   bare_window label    the same with one line of text, shown and closed;
//   bare_window repaint  a panel of the credits' size repainted every 16 ms,
//                        printing the share of one core that takes.
#include "tools/benchmark_support.h"

#include <QLabel>
#include <QPainter>

namespace {

// A panel that paints itself in a new shade each time.
class ShadedPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(shade++ % 256, 0, 0));
    }

private:
    int shade = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QWidget window;
    window.setFixedSize(360, 165);
    if (mode == QLatin1String("repaint")) {
        auto* panel = new ShadedPanel(&window);
        panel->setGeometry(48, 8, 200, 73);
        auto* frameTimer = new QTimer(&window);
        frameTimer->setInterval(16);
        QObject::connect(frameTimer, &QTimer::timeout, panel, [panel] { panel->update(); });
        frameTimer->start();
        window.show();
        printCoreShareAndQuit();
        return application.exec();
    }
    if (mode == QLatin1String("label"))
        (new QLabel(QStringLiteral("Tallimo"), &window))->move(16, 10);
    QuitWhenShown quit(window);
    window.show();
    return application.exec();
}
