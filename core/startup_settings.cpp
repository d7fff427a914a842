/*
 * Fills in the user's settings at startup with their defaults, and points file settings back at
 * the program folder's own files when they lead nowhere. The fileSettings table is the single list
 * of file settings: defaultFileName looks names up in it, seedSettings seeds from it and
 * repairFileSettings repairs from it, each in table order, with the folder argument as the base of
 * every default path. Seeding writes only values that read empty, so a value the user set stays as
 * it is.
 */
#include "core/startup_settings.h"

#include "core/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>

namespace {

struct FileSetting {
    const char* key;
    const char* fileName;
};

// The file settings in the order they are seeded and repaired.
constexpr std::array<FileSetting, 8> fileSettings{{
    {"Background Image", "bg.bmp"},
    {"Language Pack", "english.lng"},
    {"Sound1", "wind.wav"},
    {"Sound2", "elevator.wav"},
    {"Sound3", "fall.wav"},
    {"Sound4", "wrong.wav"},
    {"Sound5", "correct.wav"},
    {"Sound6", "next.wav"},
}};

struct SeededValue {
    const char* key;
    const char* value;
};

constexpr std::array<SeededValue, 6> seededColours{{
    {"Text Foreground Color", "$00FFFFFF"},
    {"Text Background Color", "$00000000"},
    {"Correct Foreground Color", "$0000FF00"},
    {"Correct Background Color", "$00000000"},
    {"Wrong Foreground Color", "$000000FF"},
    {"Wrong Background Color", "$00000000"},
}};

// A missing value and an empty one read alike, so a value the user emptied is given its default
// again.
void seedWhenEmpty(SettingsStore& store, const QString& section, const QString& key,
                   const QString& value) {
    if (store.ReadString(section, key, QString()).isEmpty())
        store.WriteString(section, key, value);
}

// Number 3 gives "SpinEdit3".
QString worksheetCountKey(int number) {
    return QStringLiteral("SpinEdit%1").arg(number);
}

// Ten questions of each operation at level 2, none at levels 1 and 3.
QString seededWorksheetCount(int number) {
    return (number >= 5 && number <= 8) ? QStringLiteral("10") : QStringLiteral("0");
}

} // namespace

QString programFolder() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

// No separator is added or removed at the joint, so a folder that already ends in one gives two;
// "C:\Tallimo" and "bg.bmp" give "C:\Tallimo\bg.bmp" on Windows.
QString programFile(const QString& folder, const QString& fileName) {
    return folder + QDir::separator() + fileName;
}

// The match is exact and case-sensitive, over the same table seedSettings and repairFileSettings
// use.
QString defaultFileName(const QString& key) {
    for (const FileSetting& setting : fileSettings) {
        if (key == QLatin1String(setting.key))
            return QLatin1String(setting.fileName);
    }
    return {};
}

void seedSettings(SettingsStore& store, const QString& folder) {
    seedWhenEmpty(store, Section::Interface, QStringLiteral("Caption"),
                  QStringLiteral("Tallimo 2.00"));
    seedWhenEmpty(store, Section::Interface, QStringLiteral("Animated Buttons"),
                  QStringLiteral("Yes"));
    seedWhenEmpty(store, Section::Interface, QStringLiteral("Play Sounds"), QStringLiteral("Yes"));
    for (const FileSetting& setting : fileSettings) {
        seedWhenEmpty(store, Section::Interface, QLatin1String(setting.key),
                      programFile(folder, QLatin1String(setting.fileName)));
    }
    for (const SeededValue& colour : seededColours)
        seedWhenEmpty(store, Section::Interface, QLatin1String(colour.key),
                      QLatin1String(colour.value));
    seedWhenEmpty(store, Section::Stats, QStringLiteral("Correct"), QStringLiteral("0"));
    seedWhenEmpty(store, Section::Stats, QStringLiteral("Wrong"), QStringLiteral("0"));
    // The twelve counts are judged by the first alone: when "SpinEdit1" has a value, none is
    // written, even if later ones are empty, so a set of counts is never seeded in part.
    if (store.ReadString(Section::Quiz, worksheetCountKey(1), QString()).isEmpty()) {
        for (int number = 1; number <= 12; ++number)
            store.WriteString(Section::Quiz, worksheetCountKey(number),
                              seededWorksheetCount(number));
    }
}

void repairFileSettings(SettingsStore& store, const QString& folder) {
    for (const FileSetting& setting : fileSettings) {
        const QString key = QLatin1String(setting.key);
        const QString path = store.ReadString(Section::Interface, key, QString());
        // QFileInfo::isFile is false for a missing path and for a folder, so either is given the
        // default again; a relative path is judged against the current folder.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            store.WriteString(Section::Interface, key,
                              programFile(folder, QLatin1String(setting.fileName)));
    }
}
