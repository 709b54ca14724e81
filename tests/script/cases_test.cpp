// Runs every script in cases/ and compares what it prints and the messages
// it leaves with the expectations written inside it:
//   // expect: LINE          a line of output, in order
//   // expect error: TEXT    a message, in order ("Syntax Error: ...")
//   // input: TEXT           the next answer of InputBox
//   // answer: yes|no        the next answer of QuestionDlg / OkCancelDlg
//   // steps: N              the step budget
// A line "// ----" starts another script in the same file, with its own
// expectations (used for tables of small scripts that each fail to compile).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kelto/script.h"

using namespace kelto::script;
namespace fs = std::filesystem;

namespace {

// One script with everything its directives ask for. The lists keep the order of the lines in the
// script.
struct Case {
    std::string name;
    std::string source;
    std::vector<std::string> output, errors, inputs, answers;
    std::uint64_t steps = 0;
};

// Cuts at each separator. Empty pieces in the middle are kept, but a separator at the end adds
// none: "a\n\nb\n" gives "a", "", "b", and an empty string gives no pieces.
std::vector<std::string> splitLines(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t e = s.find(sep, p);
        if (e == std::string::npos) e = s.size();
        out.push_back(s.substr(p, e - p));
        p = e + sep.size();
    }
    return out;
}

// Found by GoogleTest through the argument's type, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Collects the directives by scanning the text line by line. The source itself is kept whole,
// since to the script the directives are plain comments.
Case parse(std::string name, std::string source) {
    Case c;
    c.name = std::move(name);
    c.source = std::move(source);
    for (const std::string& raw : splitLines(c.source, "\n")) {
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Matches the tag anywhere in the line, so a directive may follow code. The rest of the
        // line is taken as it stands, spaces included; the tag's own trailing space is required,
        // even to expect an empty line.
        auto tag = [&](const char* t, std::vector<std::string>& into) {
            std::size_t p = line.find(t);
            if (p == std::string::npos) return false;
            into.push_back(line.substr(p + std::char_traits<char>::length(t)));
            return true;
        };
        // The first tag that matches ends the work on this line, so a line carries one directive.
        if (tag("// expect error: ", c.errors) || tag("// expect: ", c.output) || tag("// input: ", c.inputs) ||
            tag("// answer: ", c.answers))
            continue;
        std::size_t p = line.find("// steps: ");
        // The tag is 10 characters long. Text that is no number makes stoull throw while the cases
        // are being gathered, before any test runs.
        if (p != std::string::npos) c.steps = std::stoull(line.substr(p + 10));
    }
    return c;
}

std::vector<Case> allCases() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(KELTO_SCRIPT_CASES))
        if (e.path().extension() == ".pas") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end());
    std::vector<Case> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        std::vector<std::string> parts{""};
        for (const std::string& line : splitLines(text, "\n")) {
            // Only a line that is exactly the separator splits, with or without a carriage return.
            // Other lines keep theirs, so the engine gets the line ends of the file.
            if (line == "// ----" || line == "// ----\r")
                parts.emplace_back();
            else
                parts.back() += line + "\n";
        }
        // Parts are numbered from 1 only if there are several, so x.pas with two scripts gives x_1
        // and x_2. GoogleTest needs unique names of letters, digits and underscores, so file names
        // must keep to these.
        for (std::size_t k = 0; k < parts.size(); ++k)
            out.push_back(parse(f.stem().string() + (parts.size() > 1 ? "_" + std::to_string(k + 1) : ""), parts[k]));
    }
    return out;
}

// Dialogs print what they show into the output, so the expectations see them.
class ScriptedDialogs : public DialogHost {
public:
    // The replies are copied into queues because the test parameter is const and each dialog uses
    // one up.
    ScriptedDialogs(std::string& out, const Case& c)
        : out_(out), inputs_(c.inputs.begin(), c.inputs.end()), answers_(c.answers.begin(), c.answers.end()) {}
    void showMessage(const std::string& text) override { out_ += "[message] " + text + "\n"; }
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& def) override {
        out_ += "[input] " + caption + " / " + prompt + " / " + def + "\n";
        // With no replies left the box returns no value; the default text is shown in the output
        // but never used as the answer.
        if (inputs_.empty()) return std::nullopt;
        std::string a = inputs_.front();
        inputs_.pop_front();
        return a;
    }
    void errorDialog(const std::string& text) override { out_ += "[error] " + text + "\n"; }
    void informationDialog(const std::string& text) override { out_ += "[information] " + text + "\n"; }
    bool questionDialog(const std::string& text) override { return answer("[question] " + text); }
    bool okCancelDialog(const std::string& text) override { return answer("[okcancel] " + text); }

private:
    // Serves both yes/no dialogs. Anything but exactly "yes" counts as no, and so does an empty
    // queue.
    bool answer(const std::string& line) {
        out_ += line + "\n";
        if (answers_.empty()) return false;
        bool yes = answers_.front() == "yes";
        answers_.pop_front();
        return yes;
    }
    std::string& out_;
    std::deque<std::string> inputs_, answers_;
};

class ScriptCase : public testing::TestWithParam<Case> {};

TEST_P(ScriptCase, PrintsAndReportsWhatItExpects) {
    const Case& c = GetParam();
    std::string out;
    Engine engine;
    ScriptedDialogs dialogs(out, c);
    engine.setDialogHost(&dialogs);
    // Script output and dialog lines go into the same string, so the expectations also fix their
    // order relative to each other.
    engine.setOutput([&](std::string_view s) { out.append(s); });
    // A fixed seed, so scripts that use random numbers print the same on each run.
    engine.setSeedSource([] { return 12345u; });
    engine.setMaxSteps(c.steps);
    Unit unit("MyUnit");
    // A host procedure for the scripts to call: goto with 5 adds the line "[goto 5]" to the
    // output.
    unit.add({"goto", {{"location", HostType::Integer}}, {}, [&](std::int32_t location) {
                  out += "[goto " + std::to_string(location) + "]\n";
              }});
    engine.addUnit(std::move(unit));
    auto program = engine.compile(c.source);
    // Run even when the script did not compile; the messages are read from the program afterwards
    // either way.
    engine.run(*program);
    // Both lists are compared in full, so a script without expectations must print nothing and
    // leave no message. Messages are separated by "\r\n", output lines by "\n".
    EXPECT_EQ(splitLines(out, "\n"), c.output) << c.name;
    EXPECT_EQ(splitLines(program->messagesText(), "\r\n"), c.errors) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptCase, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
