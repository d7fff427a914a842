// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the desktop writes and compares file paths. Windows ignores the case of
// file names and separates folders with "\" (or "/") after an optional drive
// "C:"; elsewhere case matters and "/" is the only separator.
enum class PathStyle { Windows, Posix };

#ifdef Q_OS_WIN
inline constexpr PathStyle nativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle nativePathStyle = PathStyle::Posix;
#endif

// A path as the settings window shows and stores it: on Windows with "\"
// separators and the letters A-Z in lower case; elsewhere exactly as given,
// since another case would name another file.
QString shownPath(const QString& path, PathStyle style = nativePathStyle);

// The text after the path's last separator (or drive colon on Windows).
QString fileNamePart(const QString& path, PathStyle style = nativePathStyle);

// The folder that holds the path's file, without a trailing separator; the
// root folder "/" stays itself. Empty for a bare file name.
QString folderPart(const QString& path, PathStyle style = nativePathStyle);
