// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the background pictures that the update site offers. Each picture is
// a tile whose pattern wraps at its edges, so it repeats without seams.
// Usage: make_update_pictures SITE_FOLDER

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Draws a shape nine times, shifted by the tile size in every direction, so
// what leaves one edge comes back in at the opposite one.
void drawWrapped(QPainter& painter, int size, const std::function<void()>& draw) {
    for (int dx = -size; dx <= size; dx += size) {
        for (int dy = -size; dy <= size; dy += size) {
            painter.save();
            painter.translate(dx, dy);
            draw();
            painter.restore();
        }
    }
}

// Cream squared paper with pale blue lines and a stronger line every four squares.
QImage squaredPaper() {
    constexpr int size = 64;
    constexpr int square = 16;
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(QColor(252, 250, 240));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (x == 0 || y == 0)
                image.setPixelColor(x, y, QColor(150, 180, 225));
            else if (x % square == 0 || y % square == 0)
                image.setPixelColor(x, y, QColor(200, 218, 240));
        }
    }
    return image;
}

// A deep blue night sky whose glow rises and falls with the tile, with a
// scatter of stars.
QImage starryNight() {
    constexpr int size = 128;
    QImage image(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double glow = std::sin(twoPi * x / size) * std::cos(twoPi * y / size);
            const int shade = int(std::lround(6 * glow));
            image.setPixel(x, y, qRgb(14 + shade, 20 + shade, 52 + 2 * shade));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    std::mt19937 random(20061);
    std::uniform_real_distribution<double> place(0, size);
    std::uniform_real_distribution<double> radius(0.5, 1.6);
    std::uniform_int_distribution<int> warmth(0, 60);
    for (int star = 0; star < 26; ++star) {
        const QPointF centre(place(random), place(random));
        const double starRadius = radius(random);
        const QColor colour(255, 255 - warmth(random) / 3, 200 + warmth(random) / 2);
        drawWrapped(painter, size, [&] {
            QRadialGradient halo(centre, starRadius * 2.5);
            halo.setColorAt(0, colour);
            halo.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(halo);
            painter.drawEllipse(centre, starRadius * 2.5, starRadius * 2.5);
        });
    }
    return image;
}

// A soft green meadow with gentle waves of light and small flowers.
QImage meadow() {
    constexpr int size = 96;
    QImage image(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double wave =
                std::sin(twoPi * (2 * x + y) / size) + 0.6 * std::sin(twoPi * (x - 3 * y) / size);
            const int shade = int(std::lround(7 * wave));
            image.setPixel(x, y, qRgb(70 + shade, 140 + 2 * shade, 60 + shade));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const struct {
        double x, y;
        QColor petals;
    } flowers[] = {{14, 20, QColor(255, 250, 250)}, {58, 10, QColor(255, 220, 90)},
                   {84, 52, QColor(255, 250, 250)}, {34, 66, QColor(240, 150, 200)},
                   {70, 88, QColor(255, 220, 90)},  {4, 90, QColor(240, 150, 200)}};
    for (const auto& flower : flowers) {
        drawWrapped(painter, size, [&] {
            painter.setPen(Qt::NoPen);
            painter.setBrush(flower.petals);
            for (int petal = 0; petal < 5; ++petal) {
                const double angle = twoPi * petal / 5;
                painter.drawEllipse(
                    QPointF(flower.x + 2.2 * std::cos(angle), flower.y + 2.2 * std::sin(angle)),
                    1.6, 1.6);
            }
            painter.setBrush(QColor(250, 190, 40));
            painter.drawEllipse(QPointF(flower.x, flower.y), 1.2, 1.2);
        });
    }
    return image;
}

// Pastel dots on a warm ground, set on a diagonal lattice.
QImage polkaDots() {
    constexpr int size = 48;
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(QColor(255, 243, 225));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const struct {
        double x, y;
        QColor colour;
    } dots[] = {{12, 12, QColor(250, 170, 160)}, {36, 36, QColor(150, 200, 235)}};
    for (const auto& dot : dots) {
        drawWrapped(painter, size, [&] {
            painter.setBrush(dot.colour);
            painter.drawEllipse(QPointF(dot.x, dot.y), 7, 7);
        });
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_update_pictures SITE_FOLDER\n");
        return 2;
    }
    const QDir site(QString::fromLocal8Bit(argv[1]));
    const bool written = squaredPaper().save(site.filePath("squared.bmp"), "BMP") &&
                         starryNight().save(site.filePath("stars.bmp"), "BMP") &&
                         meadow().save(site.filePath("meadow.bmp"), "BMP") &&
                         polkaDots().save(site.filePath("dots.bmp"), "BMP");
    if (!written)
        std::fprintf(stderr, "cannot write the pictures in %s\n", argv[1]);
    return written ? 0 : 1;
}
