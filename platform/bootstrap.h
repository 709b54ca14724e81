// How a Kelto desktop program starts: its command line first, --help and
// --version answered before any window could open (so they need no display),
// then the application with its name, version and interface language.
#pragma once

#include <memory>
#include <optional>

#include <QApplication>
#include <QStringList>

namespace kelto::platform {

// What a program's --help and its error messages say about it.
struct ProgramInfo {
    const char* command;   // "kelto-creator": the name in messages and the usage line
    const char* name;      // "Kelto Creator"
    const char* summary;   // one sentence, for --help
    const char* file;      // "FILE.kti", the one file the program takes
    const char* fileHelp;  // what that file is
};

// The exit code after a wrong command line (an unknown option, a missing
// value, more than one file).
constexpr int kUsageExitCode = 2;

// The --help text: usage line, summary, options, the file.
QString helpText(const ProgramInfo& program);

// Answers -h/--help and -v/--version on standard output with exit code 0;
// std::nullopt when the program goes on. Looks only for those (Qt's own
// options are not known yet), so it may run before the application exists.
std::optional<int> answerHelpOrVersion(int argc, const char* const* argv, const ProgramInfo& program);

// Reads arguments (the application's, Qt's own options already taken out):
// the files named, or the exit code after a one-line error and the usage
// line on standard error.
std::optional<int> readCommandLine(const ProgramInfo& program, const QStringList& arguments, QStringList* files);

struct Started {
    std::unique_ptr<QApplication> app;
    std::optional<int> exitCode;  // set when the program ends here, with no window
    QStringList files;            // the files named on the command line
};

// An editor's start: the command line, then the application named after the
// program, in the interface language (platform/interface_language.h).
Started bootstrap(int& argc, char** argv, const ProgramInfo& program);

}  // namespace kelto::platform
