// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/colour_value.h"

#include <QAbstractButton>

// A small raised panel filled with the colour it stands for. It is a button,
// so that a click on it (released over it), Space and, once reached by Tab,
// Enter report clicked(), and a screen reader presents it as one.
class ColourSwatch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    ColourValue colour() const { return value; }
    void setColour(ColourValue colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColourValue value = 0;
};
