// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"

#include <QDir>

// Each factory fills its English pattern with QString::arg; here the path is shown exactly as
// passed, without the separator change cannotCreateFile makes.
TallimoError TallimoError::cannotOpenFile(const QString& path) {
    return TallimoError(QStringLiteral("Cannot open file %1").arg(path));
}

TallimoError TallimoError::bitmapNotValid() {
    return TallimoError(QStringLiteral("Bitmap image is not valid"));
}

TallimoError TallimoError::listIndexOutOfBounds(qint64 index) {
    return TallimoError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TallimoError TallimoError::notValidInteger(const QString& text) {
    return TallimoError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

TallimoError TallimoError::notValidSetting(const QString& key, const QString& text,
                                           const QString& used) {
    // The three texts fill %1, %2 and %3 in one pass: the stored text, then the setting's key,
    // then the value used instead.
    return TallimoError(
        QStringLiteral("'%1' is not a value of %2; %3 is used").arg(text, key, used));
}

TallimoError TallimoError::notValidWindowSize(const QString& text) {
    return TallimoError(
        QStringLiteral(
            "'%1' is not a window size of 100, 150 or 200 %; the windows are drawn at 100 %")
            .arg(text));
}

TallimoError TallimoError::incompletePack(const QString& path, qint64 lineCount) {
    return TallimoError(QStringLiteral("%1 has %2 lines; the missing lines are shown in English")
                            .arg(path)
                            .arg(lineCount));
}

TallimoError TallimoError::cannotWriteSettings(const QString& path) {
    return TallimoError(QStringLiteral("Cannot write the settings file %1").arg(path));
}

TallimoError TallimoError::cannotCreateFile(const QString& path, const QString& reason) {
    // On Windows the path shows backslashes, so "C:/a/b.htm" reads "C:\a\b.htm"; the reason
    // follows after a full stop and a space.
    return TallimoError(
        QStringLiteral("Cannot create file %1. %2").arg(QDir::toNativeSeparators(path), reason));
}

QString errorBoxText(const QString& message) {
    // Compared by code point: a message ending in a letter or digit gets a stop, while one ending
    // in ")", "!", a space or "." itself sorts at or before "." and is left as it is.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
