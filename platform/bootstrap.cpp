/*
 * Handles a program's command line in two passes around the creation of QApplication. The first
 * scans the raw argv for help and version requests; the second parses what the application has
 * left over and yields at most one file. In both, an empty optional means "go on" and a value is
 * the exit code to return. bootstrap() runs the whole sequence and sets the interface language
 * last.
 */
#include "platform/bootstrap.h"

#include <cstdio>
#include <cstring>

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "platform/interface_language.h"

namespace kelto::platform {

namespace {

// Converts to the locale's encoding, which a terminal expects, and writes by length.
void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Qt's own options (-style, -platform and the like) are taken out by the
// application before this parser sees the command line.
struct Parser {
    explicit Parser(const ProgramInfo& program)
        : help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")),
          version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")) {
        parser.setApplicationDescription(QString::fromUtf8(program.summary));
        parser.addOption(help);
        parser.addOption(version);
        const QString file = QString::fromUtf8(program.file);
        // The brackets mark the file as optional in the help text.
        parser.addPositionalArgument(file, QString::fromUtf8(program.fileHelp), QLatin1Char('[') + file + QLatin1Char(']'));
    }
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;
};

QString usageLine(const ProgramInfo& program) {
    return QStringLiteral("Usage: %1 [options] [%2]\n").arg(QString::fromUtf8(program.command), QString::fromUtf8(program.file));
}

}  // namespace

QString helpText(const ProgramInfo& program) {
    Parser p(program);
    // The parser's own usage line names the program by how it was started,
    // or by a placeholder before the application exists.
    const QString text = p.parser.helpText();
    // Everything up to the first line break is the parser's usage line and is replaced by ours.
    // Were there no break, indexOf() would give -1 and mid(0) would keep the whole text.
    return usageLine(program) + text.mid(text.indexOf(QLatin1Char('\n')) + 1) +
           QStringLiteral("\nQt's standard options, such as -style NAME, are accepted too.\n");
}

std::optional<int> answerHelpOrVersion(int argc, const char* const* argv, const ProgramInfo& program) {
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        // After "--" arguments are file names, so "-- -h" does not ask for help.
        if (std::strcmp(arg, "--") == 0) break;
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            print(stdout, helpText(program));
            return 0;
        }
        if (std::strcmp(arg, "-v") == 0 || std::strcmp(arg, "--version") == 0) {
            std::printf("%s %s\n", program.command, KELTO_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> readCommandLine(const ProgramInfo& program, const QStringList& arguments, QStringList* files) {
    Parser p(program);
    const QString command = QString::fromUtf8(program.command);
    QString error;
    // parse() reports a mistake through its result, where process() would print its own message
    // and exit.
    if (!p.parser.parse(arguments))
        error = p.parser.errorText();
    else if (p.parser.positionalArguments().size() > 1)
        error = QStringLiteral("one file at most, not %1").arg(p.parser.positionalArguments().size());
    if (!error.isEmpty()) {
        print(stderr, command + QStringLiteral(": ") + error + QLatin1Char('\n') + usageLine(program));
        return kUsageExitCode;
    }
    // May be an empty list; whether a file is required is left to the caller.
    if (files) *files = p.parser.positionalArguments();
    return std::nullopt;
}

Started bootstrap(int& argc, char** argv, const ProgramInfo& program) {
    Started started;
    started.exitCode = answerHelpOrVersion(argc, argv, program);
    if (started.exitCode) return started;
    // QApplication keeps a reference to argc and may lower it, so argc is passed by reference
    // throughout and has to outlive the returned app.
    started.app = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(program.name));
    QApplication::setApplicationVersion(QStringLiteral(KELTO_VERSION));
    // If this sets an exit code, app exists already; callers have to check exitCode, not app.
    started.exitCode = readCommandLine(program, QApplication::arguments(), &started.files);
    if (started.exitCode) return started;
    startInterfaceLanguage(*started.app);
    return started;
}

}  // namespace kelto::platform
