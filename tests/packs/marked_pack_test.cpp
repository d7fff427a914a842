// SPDX-License-Identifier: GPL-3.0-or-later
// Every word a pupil or teacher reads comes from the language pack: with a
// pack whose every line carries its number, each window of the program is
// opened and every text it shows is accounted for by a marked line, or is
// one of the few things no pack words (names, numbers, addresses).
#include "about/credits_panel.h"
#include "core/answers/answer_log.h"
#include "core/credits/credits_markup.h"
#include "core/settings/settings.h"
#include "platform/program_look.h"
#include "platform/qt_platform.h"
#include "practice/main_window.h"
#include "tests/support/fake_platform.h"
#include "tests/support/find_control.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/step_timer.h"
#include "tests/support/test_answer_log.h"
#include "tests/support/test_registry.h"
#include "tests/support/test_settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>

namespace {

const QString dataFolder = QStringLiteral(TALLIMO_DATA_FOLDER);

// The pupils this test's class has; the picker asks which of them practises.
const QStringList pupilNames{QStringLiteral("Ada"), QStringLiteral("Ben")};

// Words that no pack gives: the program's name, and the people and the firm
// the credits name.
const QStringList namesNoPackGives{
    QStringLiteral("Tallimo"),     QStringLiteral("Ilse"),     QStringLiteral("Marwood"),
    QStringLiteral("Teodor"),      QStringLiteral("Brannock"), QStringLiteral("Nell"),
    QStringLiteral("Ashcombe"),    QStringLiteral("Rafe"),     QStringLiteral("Quillby"),
    QStringLiteral("Mira"),        QStringLiteral("Tolhurst"), QStringLiteral("Brackenfold"),
    QStringLiteral("Technologies")};

// The English pack with each line marked by its number: "«12»About...". The
// lines stay readable and a little longer than the English ones.
QStringList markedLines() {
    QFile english(dataFolder + QStringLiteral("/english.lng"));
    if (!english.open(QIODevice::ReadOnly))
        qFatal("the English pack cannot be read");
    QStringList lines = languagePackLines(english.readAll());
    for (qsizetype number = 0; number < lines.size(); ++number)
        lines[number].prepend(QStringLiteral("\u00AB%1\u00BB").arg(number));
    return lines;
}

// A marked line as it is found in a shown text: its words in their place,
// and whatever fills each "%1" kept, to be accounted for in turn.
QRegularExpression shownLinePattern(const QString& line) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList pieces;
    for (const QString& piece : line.split(placeholder))
        pieces << QRegularExpression::escape(piece);
    return QRegularExpression(pieces.join(QStringLiteral("(.*?)")));
}

// The text a control shows: an ampersand marks a shortcut key, "&&" shows one.
QString withoutShortcutMarks(const QString& text) {
    return QString(text).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

QString labelText(const QLabel& label) {
    if (label.textFormat() == Qt::PlainText ||
        (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text())))
        return withoutShortcutMarks(label.text());
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

QStringList itemTexts(const QAbstractItemModel& model) {
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            texts << model.data(index).toString() << model.data(index, Qt::ToolTipRole).toString();
        }
    }
    return texts;
}

// What the tooltip of a control whose caption is cut short shows above the
// control's own hint (see setFittedText).
QString wholeWording(const QWidget& control) {
    return control.property("fullText").toString();
}

// Everything a control shows in words: its caption or contents, its items,
// and its tooltip.
QStringList controlTexts(QWidget& control) {
    QStringList texts{control.toolTip(), wholeWording(control)};
    if (control.isWindow())
        texts << control.windowTitle();
    if (const auto* label = qobject_cast<QLabel*>(&control))
        texts << labelText(*label);
    if (const auto* button = qobject_cast<QAbstractButton*>(&control))
        texts << withoutShortcutMarks(button->text());
    if (const auto* group = qobject_cast<QGroupBox*>(&control))
        texts << withoutShortcutMarks(group->title());
    if (const auto* edit = qobject_cast<QLineEdit*>(&control))
        texts << edit->text() << edit->placeholderText();
    if (const auto* edit = qobject_cast<QTextEdit*>(&control))
        texts << edit->toPlainText() << edit->placeholderText();
    if (const auto* edit = qobject_cast<QPlainTextEdit*>(&control))
        texts << edit->toPlainText() << edit->placeholderText();
    if (const auto* spin = qobject_cast<QSpinBox*>(&control))
        texts << spin->prefix() << spin->suffix() << spin->specialValueText();
    if (const auto* choice = qobject_cast<QComboBox*>(&control))
        texts << itemTexts(*choice->model());
    if (const auto* view = qobject_cast<QAbstractItemView*>(&control); view && view->model())
        texts << itemTexts(*view->model());
    if (const auto* bar = qobject_cast<QStatusBar*>(&control))
        texts << bar->currentMessage();
    if (const auto* bar = qobject_cast<QProgressBar*>(&control); bar && bar->isTextVisible())
        texts << bar->text();
    if (const auto* menu = qobject_cast<QMenu*>(&control)) {
        for (const QAction* item : menu->actions()) {
            if (item->isVisible())
                texts << withoutShortcutMarks(item->text());
        }
    }
    if (const auto* credits = qobject_cast<CreditsPanel*>(&control)) {
        for (const QString& line : credits->lines())
            texts << stripTags(line);
    }
    texts.removeAll(QString());
    return texts;
}

// Tells the words of a shown text that no marked line accounts for.
class MarkedPackReader {
public:
    explicit MarkedPackReader(const QStringList& lines) {
        // The longer lines first: a line may begin as a shorter one does.
        QStringList longestFirst = lines;
        std::sort(longestFirst.begin(), longestFirst.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& line : longestFirst)
            patterns << shownLinePattern(line);
    }

    // Texts are looked at as one line: a table's head, say, wraps its line.
    QStringList strayWords(QString text) const {
        text.replace(QRegularExpression(QStringLiteral("[\r\n]")), QStringLiteral(" "));
        for (bool found = true; found;) {
            found = false;
            for (const QRegularExpression& pattern : patterns) {
                const QRegularExpressionMatch match = pattern.match(text);
                if (!match.hasMatch())
                    continue;
                QStringList filled = match.capturedTexts().mid(1);
                text.replace(match.capturedStart(), match.capturedLength(),
                             filled.join(QLatin1Char(' ')));
                found = true;
            }
        }
        static const QRegularExpression addressOrFile(
            QStringLiteral("\\S*[/\\\\]\\S*|www\\.\\S+|\\S+\\.(?:wav|bmp|lng|avi)\\b"));
        text.remove(addressOrFile);
        QStringList stray;
        static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
        for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
            const QString found = match.captured();
            if (!namesNoPackGives.contains(found) && !pupilNames.contains(found))
                stray << found;
        }
        return stray;
    }

private:
    QList<QRegularExpression> patterns;
};

} // namespace

class MarkedPackTest : public QObject {
    Q_OBJECT

private slots:
    // The reader itself: a text the pack does not give is told, whether alone,
    // beside a marked line or filling one's "%1".
    void tellsWordsNoMarkedLineGives_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("stray");
        QTest::newRow("a marked line") << "\u00AB4\u00BBAdd (+)" << QStringList();
        QTest::newRow("a line filled in")
            << "\u00AB158\u00BBWorksheet: \u00AB4\u00BBAdd, 7 x 8" << QStringList();
        QTest::newRow("a name and a number") << "Ada: 56 %" << QStringList();
        QTest::newRow("an address and a file")
            << "www.brackenfold.example /tmp/a/bg.bmp wind.wav" << QStringList();
        QTest::newRow("English alone") << "Key: Enter" << QStringList{"Key", "Enter"};
        QTest::newRow("English beside a line")
            << "\u00AB72\u00BBKey: Escape" << QStringList{"Escape"};
        QTest::newRow("English filling a line")
            << "\u00AB158\u00BBWorksheet: Pupil" << QStringList{"Pupil"};
    }
    void tellsWordsNoMarkedLineGives() {
        QFETCH(QString, text);
        QFETCH(QStringList, stray);
        QCOMPARE(MarkedPackReader(markedLines()).strayWords(text), stray);
    }

    void everyWindowSpeaksThePack() {
        TemporarySettings settings;
        FakePlatform platform;
        Settings stored;
        seedSettings(stored, dataFolder);
        stored.setYesNo(Setting::AnimatedButtons, false);
        stored.setYesNo(Setting::PlaySounds, false);
        stored.setText(Setting::UpdateAddress, LoopbackHttpServer::refusingAddress());
        const QStringList marked = markedLines();
        stored.setFilePath(FileSetting::LanguagePack,
                           writeFile(settings.folder() + QStringLiteral("/marked.lng"),
                                     marked.join(QStringLiteral("\r\n")).toUtf8()));
        AnswerLog log(standardAnswerLogPath(), testFirstPupilName());
        for (const QString& name : pupilNames)
            log.addPupil(name);

        const MarkedPackReader reader(marked);
        QStringList found;
        const auto check = [&](QWidget& window) {
            QList<QWidget*> controls{&window};
            for (QWidget* control : window.findChildren<QWidget*>()) {
                if (control->isVisibleTo(&window))
                    controls << control;
            }
            for (QWidget* control : std::as_const(controls)) {
                for (const QString& text : controlTexts(*control)) {
                    // A caption cut short shows its whole wording in its tooltip,
                    // where it is looked at.
                    if (text.endsWith(QChar(0x2026)) &&
                        wholeWording(*control).startsWith(text.chopped(1)))
                        continue;
                    const QStringList stray = reader.strayWords(text);
                    if (!stray.isEmpty())
                        found << QStringLiteral("%1.%2: \"%3\" (%4)")
                                     .arg(window.objectName().isEmpty()
                                              ? QLatin1String(window.metaObject()->className())
                                              : window.objectName(),
                                          control->objectName(), text,
                                          stray.join(QStringLiteral(", ")));
                }
            }
        };
        QStringList opened;
        platform.whileModal = [&](QDialog& dialog) {
            opened << dialog.objectName();
            dialog.show();
            check(dialog);
            openWhatItOpens(dialog, check, platform);
            return dialog.result();
        };

        MainWindow main;
        main.show();
        check(main);
        button(main, "menuButton")->click();
        QMenu* menu = find<QMenu>(main, "popupMenu");
        check(*menu);
        menu->close();
        button(main, "additionButton")->click();
        check(main);
        button(main, "levelOneButton")->click();
        check(main);
        button(main, "firstAnswerButton")->click();
        button(main, "secondAnswerButton")->click();
        button(main, "thirdAnswerButton")->click();
        button(main, "fourthAnswerButton")->click();
        check(main);
        for (const char* item : {"makeWorksheetItem", "settingsItem", "checkForUpdatesItem",
                                 "aboutItem", "progressItem", "pupilsItem", "changePupilItem"})
            find<QAction>(main, item)->trigger();

        opened.sort();
        opened.removeDuplicates();
        QCOMPARE(opened, (QStringList{"aboutWindow", "practiceSettingsDialog", "progressWindow",
                                      "pupilPicker", "pupilsWindow", "settingsWindow",
                                      "updateWindow", "worksheetDialog", "worksheetView"}));

        // The desktop's boxes, made as they are shown but never waited on.
        const LanguageLines& lines = main.look().lines();
        const auto passwordBox =
            QtPlatform::makePasswordBox(lines.text(LanguageLine::TeacherPassword),
                                        lines.text(LanguageLine::TeacherPasswordPrompt));
        passwordBox->show();
        check(*passwordBox);
        const auto question = QtPlatform::makeYesNoBox(
            lines.text(LanguageLine::InstallQuestion),
            lines.text(LanguageLine::InstallQuestionSecondLine), {}, YesNoAnswer::Yes);
        question->show();
        check(*question);
        QVERIFY(!platform.errorBoxes().isEmpty());
        const auto errorBox =
            QtPlatform::makeMessageBox(QStringLiteral("Tallimo"), platform.errorBoxes().last(),
                                       MessageKind::Error, platform.errorDetails.last());
        errorBox->show();
        check(*errorBox);
        const QList<QAbstractButton*> boxButtons = errorBox->buttons();
        for (QAbstractButton* boxButton : boxButtons) {
            if (errorBox->buttonRole(boxButton) != QMessageBox::ActionRole)
                continue;
            boxButton->click();
            QCoreApplication::processEvents();
            // The details are the site's own words; the button stays in the pack's.
            const QStringList stray = reader.strayWords(boxButton->text());
            if (!stray.isEmpty())
                found << QStringLiteral("error box details button: ") + boxButton->text();
        }

        found.removeDuplicates();
        for (const QString& text : std::as_const(found))
            qWarning("not from the pack: %s", qPrintable(text));
        QVERIFY2(found.isEmpty(), "texts that are not from the pack are shown");
    }

private:
    // Opens the windows and states a window leads to, each checked as it is
    // shown: the practice settings, the worksheet view, each of the progress
    // window's views, a failed connection of the update window.
    void openWhatItOpens(QDialog& dialog, const std::function<void(QWidget&)>& check,
                         const FakePlatform& platform) {
        const QString name = dialog.objectName();
        if (name == QLatin1String("settingsWindow")) {
            button(dialog, "practiceButton")->click();
        } else if (name == QLatin1String("worksheetDialog")) {
            button(dialog, "generateButton")->click();
        } else if (name == QLatin1String("progressWindow")) {
            auto* pupils = find<QComboBox>(dialog, "pupilChoice");
            for (int choice = 0; choice < pupils->count(); ++choice) {
                pupils->setCurrentIndex(choice);
                check(dialog);
            }
        } else if (name == QLatin1String("updateWindow")) {
            QMetaObject::invokeMethod(dialog.findChild<QObject*>(QStringLiteral("itemDownload")),
                                      "progress", Q_ARG(qint64, 49206), Q_ARG(qint64, 29696));
            stepTimer(dialog, QStringLiteral("progressTimer"));
            check(dialog);
            button(dialog, "nextButton")->click();
            stepTimer(dialog, QStringLiteral("connectTimer"));
            QTRY_VERIFY(!platform.errorBoxes().isEmpty());
            check(dialog);
        } else if (name == QLatin1String("pupilPicker")) {
            for (QPushButton* choice : dialog.findChildren<QPushButton*>()) {
                if (choice->text() == pupilNames.first()) {
                    choice->click();
                    break;
                }
            }
        }
    }
};

TALLIMO_TEST(MarkedPackTest)
#include "marked_pack_test.moc"
