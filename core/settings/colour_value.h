// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// A colour as the settings store keeps it: a 32-bit value whose low three
// bytes are red, green and blue (0x00BBGGRR); values from 0x80000000 on name
// one of the desktop's element colours.
using ColourValue = qint32;

// Reads a stored colour text: one of the 49 names (any case), a decimal
// 32-bit integer, or "$" and hexadecimal digits. Anything else throws
// "'%s' is not a valid integer value".
ColourValue colourFromText(const QString& text);

// The stored form: the name of one of the 20 fixed colours, or "$" and eight
// upper-case hexadecimal digits.
QString colourToText(ColourValue colour);

// The colour to paint with; element colours come from the desktop's palette.
QColor toQColor(ColourValue colour);
ColourValue fromQColor(const QColor& colour);
