// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// The largest answers the update window takes from the update site: the
// catalogue, and any one item.
inline constexpr qint64 largestCatalogue = qint64(4) * 1024 * 1024;
inline constexpr qint64 largestItem = qint64(64) * 1024 * 1024;

// A pack line longer than this is no interface text: the longest shipped one
// has under 200 characters.
inline constexpr int longestPackLine = 500;

// Why bytes downloaded as a language pack are not one, in the words the update
// window shows ("not a language pack: ..."); empty when they are. The bytes are
// read as the program reads a pack, and a pack has at least the lines of a
// published pack, no control character other than tab, no
// line longer than longestPackLine, and its first non-empty line does not
// start with "<", as a web page's does.
QString languagePackProblem(QByteArrayView bytes);
