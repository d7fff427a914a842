// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colour_value.h"

#include <QFrame>

// A small raised panel filled with the colour it stands for; a click on it
// (released over it) reports clicked().
class ColourSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    ColourValue colour() const { return value; }
    void setColour(ColourValue colour);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ColourValue value = 0;
};
