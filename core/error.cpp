#include "core/error.h"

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

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
