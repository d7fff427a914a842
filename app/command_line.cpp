// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "core/settings/program_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// The status a program conventionally exits with when it was called wrongly.
constexpr int usageStatus = 2;

// The options every Qt program takes, which the application reads once it
// is made: a desktop restoring its session starts the program with
// -session, and an admin may choose -platform or -style. Taken here without
// a word in the help, and left to the application.
void acceptQtOptions(QCommandLineParser& parser) {
    for (const char* withValue :
         {"session", "platform", "platformpluginpath", "platformtheme", "plugin", "style",
          "stylesheet", "qwindowgeometry", "qwindowicon", "qwindowtitle", "display", "name"}) {
        QCommandLineOption option(QLatin1String(withValue), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* flag : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option{QLatin1String(flag)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

std::optional<int> answerCommandLine(int& argc, char* argv[]) {
    // A core application reads the arguments as the system encodes them and
    // needs no display; it is gone before the program's own application.
    const QCoreApplication arguments(argc, argv);
    QCommandLineParser parser;
    // Qt's options are words behind a single dash ("-session"), which must
    // not be read as a row of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Arithmetic practice for pupils: addition, subtraction, multiplication "
                       "and division, one question at a time."));
    // Not Qt's help option, which also offers Qt's own options: the program
    // reads its command line before Qt could take them.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    acceptQtOptions(parser);

    QTextStream out(stdout);
    QTextStream errors(stderr);
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        const QString problem = parser.errorText().isEmpty()
                                    ? QStringLiteral("Unexpected argument '%1'.")
                                          .arg(parser.positionalArguments().first())
                                    : parser.errorText();
        errors << problem << '\n' << parser.helpText();
        return usageStatus;
    }
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        out << programNameAndVersion << '\n';
        return 0;
    }
    return std::nullopt;
}
