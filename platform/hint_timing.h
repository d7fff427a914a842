// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application-wide hint timing: a tooltip shows this long after the
// pointer comes to rest and hides after Qt's display time for short texts.
class HintTimingStyle : public QProxyStyle {
    Q_OBJECT

public:
    HintTimingStyle(int showAfterMilliseconds, int hideAfterMilliseconds);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

private:
    int showAfter;
    int hideAfter;
};
