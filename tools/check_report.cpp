/*
 * Turns a list of quest problems into one text and two counts, without printing anything itself.
 * formatProblems goes through the problems once, in the order given, settles the severity of each,
 * counts it and appends a line or a JSON object to the report's text. In JSON the file name and
 * the message pass through jsonString, as they may hold quotes or control characters.
 */
#include "tools/check_report.h"

#include <cstdio>

namespace kelto::tools {

namespace {

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, a Cyrillic byte such as 0xD0 is negative and would pass the test
        // for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            // Six characters and the closing null fit.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

CheckReport formatProblems(const std::string& file, const std::vector<creator::QuestProblem>& problems, bool json,
                           bool werror) {
    CheckReport report;
    std::string& out = report.textUtf8;
    if (json) out += "[";
    bool first = true;
    for (const creator::QuestProblem& p : problems) {
        // Decided before counting, so with werror the warnings count stays 0.
        const bool error = werror || p.severity == creator::QuestProblem::Severity::Error;
        ++(error ? report.errors : report.warnings);
        const char* severity = error ? "error" : "warning";
        if (json) {
            // The comma goes before each object but the first, since JSON allows none after the
            // last.
            out += first ? "\n  " : ",\n  ";
            out += "{\"file\": " + jsonString(file) + ", \"location\": " + std::to_string(p.location) +
                   ", \"action\": " + std::to_string(p.action) + ", \"line\": " + std::to_string(p.line) +
                   ", \"column\": " + std::to_string(p.column) + ", \"severity\": \"" + severity +
                   "\", \"message\": " + jsonString(p.messageUtf8) + "}";
        } else {
            out += file + ":" + std::to_string(p.location) + ":" + std::to_string(p.action) + ":" +
                   std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + severity + ": " + p.messageUtf8 +
                   "\n";
        }
        first = false;
    }
    // With no problems the result is [] on one line.
    if (json) out += first ? "]\n" : "\n]\n";
    return report;
}

}  // namespace kelto::tools
