#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The interface texts of the current language pack, addressed by line number
// counted from 0.
class LanguageLines {
public:
    // Replaces every line with those of the pack file; throws
    // "Cannot open file %s" when it cannot be read.
    void Load(const QString& path);
    void Clear();
    // Throws "List index out of bounds (%d)" for a line the pack lacks.
    QString Get(int line) const;
    int Count() const { return lines.size(); }

private:
    QStringList lines;
};

// The lines of a pack file's bytes. A zero byte ends the text. Valid UTF-8 is
// read as UTF-8, anything else as the 8-bit Windows-1252 code page the packs
// are written in. CR, LF and CR LF each end a line (so LF CR ends two), and a
// final line end adds no empty line.
QStringList languagePackLines(QByteArrayView bytes);
