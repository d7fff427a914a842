// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"
#include "core/settings/settings_store.h"
#include "core/update/update_catalogue.h"
#include "core/update/update_locations.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Lets QTest carry UpdateKind in a data column and QFETCH read it back; the addColumn<UpdateKind>
// call needs it.
Q_DECLARE_METATYPE(UpdateKind)

namespace {

// Each entry as its kind in a word, its name and its file name.
QStringList described(const QList<CatalogueEntry>& entries) {
    QStringList descriptions;
    for (const CatalogueEntry& entry : entries) {
        // Any kind other than the two known ones prints as "unknown", matching rows whose kind is
        // not 1 or 2.
        const QString kind = entry.kind == UpdateKind::LanguagePack ? QStringLiteral("pack")
                             : entry.kind == UpdateKind::Background ? QStringLiteral("picture")
                                                                    : QStringLiteral("unknown");
        // Joins kind, name and file name with '|', the form the expected lists use, such as
        // "pack|A|a.lng".
        descriptions.append(kind + QLatin1Char('|') + entry.name + QLatin1Char('|') +
                            entry.fileName);
    }
    return descriptions;
}

} // namespace

class UpdateCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    // entryField splits at '-' by one-based position: field 1 runs to the first '-', field 2 to
    // the next, and field 3 is the rest, dashes included. A field's first character is taken
    // before the search for '-', so "--x-y" gives "-", "x" and "y". Missing fields are empty, and
    // line ends stay in the last field.
    void readsEntryFields_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("pack") << "1-A-a.lng" << QStringList{"1", "A", "a.lng"};
        QTest::newRow("name with spaces")
            << "2-Blue Sky-bluesky.bmp" << QStringList{"2", "Blue Sky", "bluesky.bmp"};
        QTest::newRow("file name with -")
            << "1-A-my-pack.lng" << QStringList{"1", "A", "my-pack.lng"};
        QTest::newRow("kind takes a leading -") << "--x-y" << QStringList{"-", "x", "y"};
        QTest::newRow("name takes a leading -") << "1--b-c" << QStringList{"1", "-b", "c"};
        QTest::newRow("no file name") << "1-A" << QStringList{"1", "A", ""};
        QTest::newRow("no -") << "abc" << QStringList{"abc", "", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", ""};
        QTest::newRow("line break kept") << "1-A-a.lng\r\n" << QStringList{"1", "A", "a.lng\r\n"};
    }
    void readsEntryFields() {
        QFETCH(QString, entry);
        QFETCH(QStringList, fields);
        QCOMPARE((QStringList{entryField(entry, 1), entryField(entry, 2), entryField(entry, 3)}),
                 fields);
        // Positions outside 1 to 3 read as empty text.
        QCOMPARE(entryField(entry, 0), QString());
        QCOMPARE(entryField(entry, 4), QString());
    }

    // An entry is well formed only if it has three non-empty fields, a name free of slashes and
    // backslashes, and a file name that stays a plain name in one folder. The file name may not
    // contain separators, be "." or "..", hold a drive colon or control characters, or end in a
    // dot or space. It may also not use characters Windows refuses, a device name, one of the
    // program's own files or a setting key as the name.
    void judgesEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("pack") << "1-A-a.lng" << true;
        QTest::newRow("picture") << "2-Blue Sky-bluesky.bmp" << true;
        QTest::newRow("file name with -") << "1-A-my-pack.lng" << true;
        QTest::newRow("other kind") << "3-Other-other.zip" << true;
        QTest::newRow("hidden file name") << "1-A-.a.lng" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one -") << "1-A" << false;
        QTest::newRow("no -") << "1Aa.lng" << false;
        QTest::newRow("empty kind") << "-A-a.lng" << false;
        QTest::newRow("empty name") << "1--a.lng" << false;
        QTest::newRow("empty file name") << "1-A-" << false;
        QTest::newRow("name with /") << "1-A/B-a.lng" << false;
        QTest::newRow("name with \\") << "1-A\\B-a.lng" << false;
        QTest::newRow("parent folder") << "1-A-../../.bashrc" << false;
        QTest::newRow("just ..") << "1-A-.." << false;
        QTest::newRow("the folder itself") << "1-A-." << false;
        QTest::newRow("into a folder") << "1-A-lang/a.lng" << false;
        QTest::newRow("absolute") << "1-A-/etc/passwd" << false;
        QTest::newRow("backslash") << "1-A-..\\a.lng" << false;
        QTest::newRow("network path") << "1-A-\\\\server\\a.lng" << false;
        QTest::newRow("drive") << "1-A-C:a.lng" << false;
        QTest::newRow("NUL") << QString("1-A-a.lng") + QChar(0) + QString(".bmp") << false;
        QTest::newRow("line break") << "1-A-a.lng\n" << false;
        QTest::newRow("tab") << "1-A-a\t.lng" << false;
        QTest::newRow("C1 control") << QString::fromUtf16(u"1-A-a\u0085.lng") << false;
        QTest::newRow("trailing dot") << "1-A-a.lng." << false;
        QTest::newRow("trailing space") << "1-A-a.lng " << false;
        for (const char* character : {"<", ">", "\"", "|", "?", "*"})
            QTest::addRow("Windows refuses %s", character)
                << QStringLiteral("1-A-a%1b.lng").arg(QLatin1String(character)) << false;
        // Device names are refused in any case, with an extension after them, with a space before
        // the dot, and as COM0 as well as COM1 to COM9.
        for (const char* device : {"CON", "prn", "Aux", "nul.lng", "NUL.tar.gz", "nul .lng",
                                   "com1.bmp", "COM9", "com0", "LPT1.lng", "lpt9.x"})
            QTest::addRow("device %s", device)
                << QStringLiteral("1-A-%1").arg(QLatin1String(device)) << false;
        QTest::newRow("device with a superscript")
            << QString::fromUtf16(u"1-A-COM\u00B9.lng") << false;
        // Names that merely begin with or contain a device word, or are COM10, stay allowed, as do
        // spaces, '#' and '%'.
        for (const char* name : {"console.lng", "com10.lng", "nullable.bmp", "lpt.lng", "aux-x",
                                 "x.con", "con_1.lng", "a b.lng", "pack#1.lng", "50%.zip"})
            QTest::addRow("not a device: %s", name)
                << QStringLiteral("1-A-%1").arg(QLatin1String(name)) << true;
        // Installed, these would take the place of the program's own files.
        for (const char* own :
             {"answers.sqlite", "Answers.SQLite", "answers-2026-12-17.sqlite",
              "answers.sqlite-journal", "Tallimo 2.00.conf", "tallimo 2.00.ini", "tallimo",
              "TALLIMO.EXE", "tallimo-sound.so", "tallimo-downloads.dll", "tallimo-charts.dylib"})
            QTest::addRow("own file %s", own)
                << QStringLiteral("1-A-%1").arg(QLatin1String(own)) << false;
        for (const char* name : {"tallimo-extra.lng", "answers.lng", "tallimo.bmp"})
            QTest::addRow("not an own file: %s", name)
                << QStringLiteral("1-A-%1").arg(QLatin1String(name)) << true;
        // Marked installed, these would overwrite the school's settings.
        QTest::newRow("named like a setting") << "1-Require Signature-a.lng" << false;
        // The setting-name check ignores case, so "trusted keys" is refused like its capitalised
        // form.
        QTest::newRow("named like a setting in another case") << "1-trusted keys-a.lng" << false;
    }
    void judgesEntries() {
        QFETCH(QString, entry);
        QFETCH(bool, wellFormed);
        QCOMPARE(isWellFormedEntry(entry), wellFormed);
    }

    // The catalogue is one byte string of ':'-separated entries, and installed holds "name|file"
    // pairs. Offered entries keep catalogue order and leave out installed, empty and ill-formed
    // ones.
    void arrangesUpdates_data() {
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("offered");
        const QStringList none;
        QTest::newRow("two items") << QByteArray("1-A-a.lng:2-B-b.bmp") << none
                                   << QStringList{"pack|A|a.lng", "picture|B|b.bmp"};
        QTest::newRow("first installed")
            << QByteArray("1-A-a.lng:2-B-b.bmp") << QStringList{"A|a.lng"}
            << QStringList{"picture|B|b.bmp"};
        QTest::newRow("all installed") << QByteArray("1-A-a.lng:2-B-b.bmp")
                                       << QStringList{"A|a.lng", "B|b.bmp"} << QStringList();
        QTest::newRow("file name with -")
            << QByteArray("1-A-my-pack.lng") << QStringList{"A|my-pack.lng"} << QStringList();
        QTest::newRow("empty catalogue") << QByteArray() << none << QStringList();
        QTest::newRow("empty entries dropped") << QByteArray(":1-A-a.lng::2-B-b.bmp:") << none
                                               << QStringList{"pack|A|a.lng", "picture|B|b.bmp"};
        QTest::newRow("malformed and traversal dropped")
            << QByteArray("1-A:1-Evil-../../evil.lng:2-Worse-/tmp/x.bmp:3-C-c.zip:1-B/C-d.lng")
            << none << QStringList{"unknown|C|c.zip"};
        // The line end sticks to the last file name, which then holds control characters and is
        // dropped.
        QTest::newRow("trailing line break drops the last")
            << QByteArray("1-A-a.lng:2-B-b.bmp\r\n") << none << QStringList{"pack|A|a.lng"};
        QTest::newRow("order kept")
            << QByteArray("2-Z-z.bmp:1-M-m.lng:2-A-a.bmp") << QStringList{"M|m.lng"}
            << QStringList{"picture|Z|z.bmp", "picture|A|a.bmp"};
        // Bytes above 0x7F are read in the Windows-1252 code page, so its printable letters pass,
        // while bytes that page leaves unassigned count as controls and sink the entry.
        QTest::newRow("Windows-1252 letters, not controls")
            << QByteArray("2-Euro-\x80uro.bmp:1-Fran\xe7"
                          "ais-\x9c.lng")
            << QStringList{QString::fromUtf8("Euro|€uro.bmp")}
            << QStringList{QString::fromUtf8("pack|Français|œ.lng")};
        QTest::newRow("unassigned byte is a control")
            << QByteArray("2-A-a\x81.bmp:2-B-b\x9d.bmp:2-C-c.bmp") << none
            << QStringList{"picture|C|c.bmp"};
    }
    void arrangesUpdates() {
        QFETCH(QByteArray, catalogue);
        QFETCH(QStringList, installed);
        QFETCH(QStringList, offered);
        // Receives each entry's name and file name and joins them as the installed list does, so
        // list membership decides.
        const auto isInstalled = [&](const QString& name, const QString& fileName) {
            return installed.contains(name + QLatin1Char('|') + fileName);
        };
        QCOMPARE(described(arrangeUpdates(catalogue, isInstalled)), offered);
    }

    // An offered entry is read once into the fields the update window uses.
    void readsTheFieldsOfAnOfferedEntry_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<UpdateKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        // Adds one row per call, keeping each entry beside its expected kind, name and file name.
        const auto row = [](const char* description, const QByteArray& entry, UpdateKind kind,
                            const QString& name, const QString& fileName) {
            QTest::newRow(description) << entry << kind << name << fileName;
        };
        row("pack", "1-A-a.lng", UpdateKind::LanguagePack, "A", "a.lng");
        row("picture", "2-Blue Sky-blue sky.bmp", UpdateKind::Background, "Blue Sky",
            "blue sky.bmp");
        row("file name with -", "1-My Pack-my-pack-2.lng", UpdateKind::LanguagePack, "My Pack",
            "my-pack-2.lng");
        row("file name starting with -", "2-B--b.bmp", UpdateKind::Background, "B", "-b.bmp");
        row("another kind", "3-C-c.zip", UpdateKind::Unknown, "C", "c.zip");
        // The kind must be exactly "1" or "2". Two digits, a leading zero or a trailing space all
        // give Unknown, while the name and file name are still read.
        row("kind of two digits", "12-C-c.lng", UpdateKind::Unknown, "C", "c.lng");
        row("kind with a leading zero", "02-C-c.bmp", UpdateKind::Unknown, "C", "c.bmp");
        row("kind with a space", "1 -C-c.lng", UpdateKind::Unknown, "C", "c.lng");
        row("8-bit letters",
            "1-Fran\xe7"
            "ais-fran\xe7"
            "ais.lng",
            UpdateKind::LanguagePack, QString::fromUtf8("Français"),
            QString::fromUtf8("français.lng"));
    }
    void readsTheFieldsOfAnOfferedEntry() {
        QFETCH(QByteArray, entry);
        QFETCH(UpdateKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        const QList<CatalogueEntry> offered =
            arrangeUpdates(entry, [](const QString&, const QString&) { return false; });
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().kind, kind);
        QCOMPARE(offered.first().name, name);
        QCOMPARE(offered.first().fileName, fileName);
        // Freshly arranged entries are marked neither signed nor newer.
        QVERIFY(!offered.first().signedFile);
        QVERIFY(!offered.first().newer);
    }

    // The server is asked for an item by the bytes its catalogue wrote, not by
    // their reading in one code page or another.
    void addressesItemsByTheCataloguesBytes_data() {
        // updateItemAddress percent-encodes the raw file-name bytes onto the base address. A space
        // becomes %20, '#' %23 and '%' %25, and a single high byte becomes one escape such as %E7,
        // not a UTF-8 pair.
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("fileNameBytes");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << QByteArray("1-A-a.lng") << QByteArray("a.lng") << "a.lng";
        QTest::newRow("file name with -")
            << QByteArray("1-A-my-pack.lng") << QByteArray("my-pack.lng") << "my-pack.lng";
        QTest::newRow("space") << QByteArray("2-Sky-blue sky.bmp") << QByteArray("blue sky.bmp")
                               << "blue%20sky.bmp";
        QTest::newRow("# and %") << QByteArray("1-A-pack#1%.lng") << QByteArray("pack#1%.lng")
                                 << "pack%231%25.lng";
        QTest::newRow("8-bit letter") << QByteArray("1-Fran\xe7"
                                                    "ais-fran\xe7"
                                                    "ais.lng")
                                      << QByteArray("fran\xe7"
                                                    "ais.lng")
                                      << "fran%E7ais.lng";
        QTest::newRow("euro sign")
            << QByteArray("2-\x80-\x80.bmp") << QByteArray("\x80.bmp") << "%80.bmp";
    }
    void addressesItemsByTheCataloguesBytes() {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, fileNameBytes);
        QFETCH(QString, address);
        TemporarySettings settings;
        Settings stored;
        // A stored update address replaces the built-in base, so the expected address begins with
        // it.
        stored.setText(Setting::UpdateAddress, QStringLiteral("http://127.0.0.1:8000/tallimo/"));
        const QList<CatalogueEntry> offered =
            arrangeUpdates(entry, [](const QString&, const QString&) { return false; });
        QCOMPARE(offered.size(), 1);
        // fileNameBytes keeps the catalogue's bytes untouched, separate from the decoded fileName.
        QCOMPARE(offered.first().fileNameBytes, fileNameBytes);
        QCOMPARE(updateItemAddress(stored, offered.first().fileNameBytes),
                 "http://127.0.0.1:8000/tallimo/" + address);
    }

    // One hundred thousand entries, over 2.5 MB once joined, check that size alone does not cut
    // the catalogue short.
    void arrangesAHugeCatalogue() {
        QByteArrayList entries;
        for (int index = 0; index < 100000; ++index)
            entries.append("2-Picture " + QByteArray::number(index) + "-picture-" +
                           QByteArray::number(index) + ".bmp");
        const QByteArray catalogue = entries.join(':');
        QVERIFY(catalogue.size() > 2500000);
        const QList<CatalogueEntry> offered =
            arrangeUpdates(catalogue, [](const QString& name, const QString&) {
                return name.endsWith(QLatin1Char('7'));
            });
        QCOMPARE(offered.size(), 90000);
        QCOMPARE(described(offered).first(), QStringLiteral("picture|Picture 0|picture-0.bmp"));
    }

    // An item counts as installed only when Update holds exactly "Installed" for its name and the
    // file exists in the folder; another case or a trailing space does not count.
    void tellsInstalledItems_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("filePresent");
        QTest::addColumn<bool>("installed");
        QTest::newRow("marked, file present") << "Installed" << true << true;
        QTest::newRow("marked, file gone") << "Installed" << false << false;
        QTest::newRow("not marked, file present") << "" << true << false;
        QTest::newRow("other value") << "installed" << true << false;
        QTest::newRow("value with a space") << "Installed " << true << false;
    }
    void tellsInstalledItems() {
        QFETCH(QString, marker);
        QFETCH(bool, filePresent);
        QFETCH(bool, installed);
        TemporarySettings settings;
        // The marker as stored, so that a hand-edited value is tried too.
        if (!marker.isEmpty())
            SettingsStore().writeText(QStringLiteral("Update"), QStringLiteral("A"), marker);
        if (filePresent)
            writeFile(settings.folder() + QStringLiteral("/a.lng"), "pack");
        const Settings stored;
        // InstalledItems is built from the settings and the folder in which the files are looked
        // for.
        const InstalledItems items(stored, settings.folder());
        QCOMPARE(items.contains(QStringLiteral("A"), QStringLiteral("a.lng")), installed);
        // The same name with another file name is not installed, so the file name is part of the
        // check.
        QVERIFY(!items.contains(QStringLiteral("A"), QStringLiteral("b.lng")));
    }

    void findsTheBaseAddress() {
        TemporarySettings settings;
        Settings stored;
        QVERIFY(builtInUpdateAddress.startsWith(QLatin1String("http://")));
        QVERIFY(builtInUpdateAddress.endsWith(QLatin1String("/tallimo/")));
        // With no address stored, the built-in one is used.
        QCOMPARE(updateBaseAddress(stored), builtInUpdateAddress);
        stored.setText(Setting::UpdateAddress, QStringLiteral("http://127.0.0.1:8000/tallimo/"));
        QCOMPARE(updateBaseAddress(stored), QStringLiteral("http://127.0.0.1:8000/tallimo/"));
    }

    void stagesDownloadsInAPrivateFolder() {
        TemporarySettings settings;
        const bool cacheWasSet = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
        // downloadFolder() is placed under XDG_CACHE_HOME, which is pointed here at the temporary
        // folder.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(settings.folder()));
        const QString folder = downloadFolder();
        // Opens the folder wide first, so the second call must tighten it again rather than merely
        // find it.
        QFile::setPermissions(folder, QFile::Permissions(0x7777));
        const QString again = downloadFolder();
        const QFileDevice::Permissions permissions = QFileInfo(folder).permissions();
        // The environment is restored before any check, since a failing QVERIFY returns at once
        // and would leave XDG_CACHE_HOME pointing at the temporary folder.
        cacheWasSet ? qputenv("XDG_CACHE_HOME", previousCache) : qunsetenv("XDG_CACHE_HOME");
        QVERIFY(folder.startsWith(settings.folder() + QLatin1Char('/')));
        QVERIFY(folder.endsWith(QLatin1String("/downloads")));
        QCOMPARE(again, folder);
        QVERIFY(QFileInfo(folder).isDir());
        // In Qt's permission flags, 0x0777 selects the user, group and other bits, and 0x0700
        // means the user may read, write and enter while group and others get nothing.
        QCOMPARE(permissions & 0x0777, QFileDevice::Permissions(0x0700));
    }
};

TALLIMO_TEST(UpdateCatalogueTest)
#include "update_catalogue_test.moc"
