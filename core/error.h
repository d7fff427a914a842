// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

// The one error type of the program: thrown where a step fails and shown in
// the error box by the handler that was running (see runHandler).
class TallimoError : public std::exception {
public:
    explicit TallimoError(QString message)
        : text(std::move(message)), localText(text.toLocal8Bit()) {}

    const QString& message() const { return text; }
    const char* what() const noexcept override { return localText.constData(); }

    static TallimoError cannotOpenFile(const QString& path);
    static TallimoError bitmapNotValid();
    static TallimoError listIndexOutOfBounds(qint64 index);
    static TallimoError notValidInteger(const QString& text);
    static TallimoError notValidWindowSize(const QString& text);
    // A stored value that is none of its setting's values; the setting's
    // default is used in its place.
    static TallimoError notValidSetting(const QString& key, const QString& text,
                                        const QString& used);
    static TallimoError incompletePack(const QString& path, qint64 lineCount);
    static TallimoError cannotWriteSettings(const QString& path);
    static TallimoError cannotCreateFile(const QString& path, const QString& reason);

private:
    QString text;
    // The message as what() hands it out, kept as long as the error.
    QByteArray localText;
};

// The error box's text: the message, with a full stop appended when its last
// character sorts after ".".
QString errorBoxText(const QString& message);
