// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class ShadowedLabel;

// A backing behind a text and its drop shadow, in the shadow's colour and
// nearly opaque, so that the text keeps its contrast on any background
// picture. It follows the text: where it stands, its size, its shadow's
// colour and whether it shows.
class TextBacking : public QWidget {
public:
    explicit TextBacking(ShadowedLabel& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    ShadowedLabel& text;
};
