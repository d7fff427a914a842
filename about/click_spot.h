// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// An invisible spot that reports a click: a press and a release of the left
// button, the release still inside the spot.
class ClickSpot : public QWidget {
    Q_OBJECT

public:
    explicit ClickSpot(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
