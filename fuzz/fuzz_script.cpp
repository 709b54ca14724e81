// Compiles and runs arbitrary text: no input may crash the engine, hang it
// beyond its step budget, or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kelto/script.h"

using namespace kelto::script;

namespace {

// Answers every dialog at once so that no script waits for a person. The input and yes/no dialogs
// share one counter, which varies the answers: the first counted call, if an input box, returns
// the default with "1" added, and an input box that is the third counted call is cancelled.
class QuickDialogs : public DialogHost {
public:
    void showMessage(const std::string&) override {}
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string& d) override {
        if (++n_ % 3 == 0) return std::nullopt;
        return d + "1";
    }
    void errorDialog(const std::string&) override {}
    void informationDialog(const std::string&) override {}
    bool questionDialog(const std::string&) override { return ++n_ % 2 == 0; }
    bool okCancelDialog(const std::string&) override { return ++n_ % 2 == 1; }

private:
    int n_ = 0;
};

// One engine serves the whole process and is never deleted; the static pointer keeps it reachable
// for leak checkers. The timer handler calls engine() again, which works because it runs only
// after this initialisation has finished.
Engine& engine() {
    static Engine* e = [] {
        auto* en = new Engine();
        static QuickDialogs dialogs;
        en->setDialogHost(&dialogs);
        en->setOutput([](std::string_view) {});
        en->setMaxSteps(20000);
        // A constant seed keeps random numbers from differing between runs of the same input.
        en->setSeedSource([] { return 1u; });
        Unit u("MyUnit");
        u.add({"goto", {{"location", HostType::Integer}}, {}, [](std::int32_t) {}});
        u.add({"plus_p",
               {{"p", HostType::String}, {"number", HostType::Integer}},
               {},
               [](CallContext& c, const std::string& p, std::int32_t) {
                   if (p == "bad") c.fail("bad selector");
               }});
        u.add({"_p1_", {}, HostType::Integer, []() -> std::int32_t { return 3; }});
        u.add({"_param1_", {}, HostType::String, [] { return std::string("name"); }});
        // A generic stand-in, read by what it declares.
        u.add({"Mix",
               {{"s", HostType::String}, {"x", HostType::Float}, {"b", HostType::Boolean}},
               HostType::Float,
               HostHandler::generic([](CallContext& c) {
                   // Uses all three argument types, so "ab", 1.5 and true give 1.5 + 2 + 1 = 4.5.
                   c.setResult(c.floatArg(1) + double(c.stringArg(0).size()) + (c.boolArg(2) ? 1 : 0));
               })});
        // A nested run, the way the player's timer runs inside a dialog.
        u.add({"timer", {{"code", HostType::String}}, {}, [](const std::string& code) {
                   static int depth = 0;
                   // Lets timer calls nest three deep, at depths 0, 1 and 2; the fourth returns at
                   // once. Without this bound, a script that starts itself again would recurse
                   // until the stack ran out.
                   if (depth > 2) return;
                   ++depth;
                   auto p = engine().compile(code);
                   engine().run(*p);
                   --depth;
               }});
        en->addUnit(std::move(u));
        return en;
    }();
    return *e;
}

}  // namespace

// The result of compiling is not examined before the run, so text with errors has to pass through
// run as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto program = engine().compile(text);
    engine().run(*program);
    (void)program->messagesText();
    return 0;
}
