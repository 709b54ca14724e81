// kelto-script FILE.pas [--max-steps N]: runs an action script in the
// terminal, with a stand-in for the player's host unit.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kelto/read_file.h"
#include "kelto/script.h"
#include "player/my_unit_table.h"

using namespace kelto::script;

namespace {

void out(std::string_view s) { std::fwrite(s.data(), 1, s.size(), stdout); }

std::string readLine() {
    std::string line;
    int ch;
    while ((ch = std::fgetc(stdin)) != EOF && ch != '\n') line += static_cast<char>(ch);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool askYes(const std::string& text, const char* choices) {
    out(text + " (" + choices + ") ");
    std::fflush(stdout);
    std::string a = readLine();
    return !a.empty() && (a[0] == 'y' || a[0] == 'Y' || a[0] == 'o' || a[0] == 'O');
}

class TerminalDialogs : public DialogHost {
public:
    void showMessage(const std::string& text) override { out(text + "\n"); }
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override {
        out("[" + caption + "] " + prompt + " [" + defaultText + "]: ");
        std::fflush(stdout);
        if (std::feof(stdin)) return std::nullopt;
        std::string line = readLine();
        if (line.empty() && std::feof(stdin)) return std::nullopt;
        return line;
    }
    void errorDialog(const std::string& text) override { out("Error: " + text + "\n"); }
    void informationDialog(const std::string& text) override { out("Information: " + text + "\n"); }
    bool questionDialog(const std::string& text) override { return askYes(text, "yes/no"); }
    bool okCancelDialog(const std::string& text) override { return askYes(text, "ok/cancel"); }
};

// The player's unit, with every call printed instead of acted upon;
// functions give 0 or the empty string.
Unit stubUnit() {
    return kelto::player::bindMyUnit([](const HostFunction& fn) -> HostHandler {
        return HostHandler::generic([name = fn.name, params = fn.params, result = fn.result](CallContext& ctx) {
            std::string line = "MyUnit." + name + "(";
            for (std::size_t k = 0; k < params.size(); ++k) {
                const int at = static_cast<int>(k);
                if (k) line += ", ";
                if (params[k].type == HostType::String)
                    line += "'" + ctx.stringArg(at) + "'";
                else
                    line += std::to_string(ctx.intArg(at));
            }
            out(line + ")\n");
            if (result == HostType::String)
                ctx.setResult(std::string());
            else if (result)
                ctx.setResult(std::int32_t(0));
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    const char* file = nullptr;
    std::uint64_t maxSteps = 0;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--max-steps") == 0 && k + 1 < argc) {
            maxSteps = std::strtoull(argv[++k], nullptr, 10);
        } else if (!file && argv[k][0] != '-') {
            file = argv[k];
        } else {
            file = nullptr;
            break;
        }
    }
    if (!file) {
        std::fprintf(stderr, "usage: kelto-script FILE.pas [--max-steps N]\n");
        return 64;
    }
    std::string source;
    if (!kelto::readWholeFile(file, source, nullptr)) {
        std::fprintf(stderr, "kelto-script: cannot open %s\n", file);
        return 66;
    }

    Engine engine;
    TerminalDialogs dialogs;
    engine.addUnit(stubUnit());
    engine.setDialogHost(&dialogs);
    engine.setOutput(out);
    engine.setMaxSteps(maxSteps);
    auto program = engine.compile(source);
    if (!program->compiled()) {
        out(program->messagesText());
        return 1;
    }
    engine.run(*program);
    std::fflush(stdout);
    if (program->hasErrors()) {
        std::fputs(program->messagesText().c_str(), stderr);
        return 2;
    }
    return 0;
}
