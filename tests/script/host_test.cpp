// The host-facing contract: units, failing handlers, nested runs, limits and
// the message texts.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kelto/script.h"

using namespace kelto::script;

namespace {

// Compiles and runs short scripts and compares what they print, what their messages say and what
// the host functions recorded. Script output reaches out through a callback that holds the
// fixture's address, so a Fixture must stay where it was built. A test registers its units first
// and calls run afterwards, because names are bound when a script is compiled. run hands back the
// program even when it did not compile, so its messages can be read after either outcome. Output
// piles up in out over several runs until a test clears it.
struct Fixture {
    Engine engine;
    std::string out;
    Fixture() {
        engine.setOutput([this](std::string_view s) { out.append(s); });
    }
    std::unique_ptr<Program> run(std::string_view src) {
        auto p = engine.compile(src);
        engine.run(*p);
        return p;
    }
};

TEST(ScriptHost, TypedHandlersTakeTheArgumentsAndGiveTheResult) {
    Fixture f;
    std::string seen;
    Unit u("MyUnit");
    u.add({"Params",
           {{"param", HostType::String}, {"name", HostType::String}},
           {},
           [&](const std::string& param, const std::string& name) { seen += param + "=" + name + ";"; }});
    // A leading CallContext& is not counted as a parameter, so this handler still matches a
    // declaration of two. The script passes 7 * 2 + 1, which arrives as 15.
    u.add({"plus_p",
           {{"p", HostType::String}, {"number", HostType::Integer}},
           {},
           [&](CallContext&, std::string p, std::int32_t number) { seen += p + "+" + std::to_string(number) + ";"; }});
    u.add({"_p1_", {}, HostType::Integer, []() -> std::int32_t { return 7; }});
    u.add({"_param1_", {}, HostType::String, [] { return std::string("Sword"); }});
    u.add({"Half", {{"x", HostType::Float}}, HostType::Float, [](double x) { return x / 2; }});
    u.add({"Flag", {{"b", HostType::Boolean}}, HostType::Boolean, [](bool b) { return !b; }});
    f.engine.addUnit(std::move(u));
    // Names are matched without regard to case, so _P1_ finds the handler declared as _p1_, and a
    // function without parameters is called without brackets. Half(5) turns the Integer into a
    // Float, and WriteLn prints the 2.5 with a comma.
    auto p = f.run(
        "Params('param1', 'Key');\n"
        "if _P1_ > 5 then plus_p('p2', _p1_ * 2 + 1);\n"
        "WriteLn(_param1_ + '!', ' ', Half(5), ' ', Flag(False));\n");
    EXPECT_FALSE(p->hasErrors()) << p->messagesText();
    EXPECT_EQ(seen, "param1=Key;p2+15;");
    EXPECT_EQ(f.out, "Sword! 2,5 True\n");
}

TEST(ScriptHost, GenericHandlersReadWhatTheDeclarationSays) {
    Fixture f;
    Unit u("MyUnit");
    u.add({"Mix",
           {{"s", HostType::String}, {"n", HostType::Integer}, {"x", HostType::Float}, {"b", HostType::Boolean}},
           HostType::String,
           HostHandler::generic([](CallContext& c) {
               // floatArg(2) > 1 is a bool that std::to_string writes as 1, and floatArg(1) may
               // read the Integer 5 as a Float, giving 2.5. The pieces a, 5, 1, T and 2.500000
               // join to the expected text. The dot and the six digits come from std::to_string,
               // not from the script's own number format.
               c.setResult(c.stringArg(0) + std::to_string(c.intArg(1)) + std::to_string(c.floatArg(2) > 1) +
                           (c.boolArg(3) ? "T" : "F") + std::to_string(c.floatArg(1) / 2));
           })});
    f.engine.addUnit(std::move(u));
    auto p = f.run("WriteLn(Mix('a', 5, 2.5, True));");
    EXPECT_FALSE(p->hasErrors()) << p->messagesText();
    EXPECT_EQ(f.out, "a51T2.500000\n");
}

// A generic handler that does not fit its declaration ends the script at the
// call, naming the function, instead of reading 0.
struct HandlerFault {
    // Becomes the last part of the test's name, so it must be made of letters, digits or
    // underscores and differ between the cases.
    const char* name;
    std::function<void(CallContext&)> body;
    const char* message;
};

class ScriptHostFault : public testing::TestWithParam<HandlerFault> {};

TEST_P(ScriptHostFault, EndsTheScriptNamingTheFunction) {
    Fixture f;
    Unit u("MyUnit");
    u.add({"plus_p",
           {{"p", HostType::String}, {"number", HostType::Integer}},
           HostType::Integer,
           HostHandler::generic(GetParam().body)});
    f.engine.addUnit(std::move(u));
    // The call sits between try and except to show that the fault is not a script exception:
    // neither caught nor after is printed. The position is that of plus_p, on the third line
    // behind two spaces. The script does not use the result, yet a missing one is still a fault.
    auto p =
        f.run("WriteLn('before');\ntry\n  plus_p('p1', 2);\nexcept\n  WriteLn('caught');\nend;\nWriteLn('after');");
    EXPECT_EQ(f.out, "before\n");
    EXPECT_EQ(p->messagesText(), std::string("Runtime Error: ") + GetParam().message + " [line: 3, column: 3]\r\n");
}

// Positions in intArg and stringArg count from 0 while the messages count from 1, so intArg(2) on
// a function of two parameters is reported as parameter 3. The String "7" is not converted to the
// declared Integer; it gets the same message as no result at all.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptHostFault,
    testing::Values(HandlerFault{"PositionPastTheEnd", [](CallContext& c) { c.setResult(c.intArg(2)); },
                                 "plus_p has no parameter 3"},
                    HandlerFault{"StringReadAsNumber", [](CallContext& c) { c.setResult(c.intArg(0)); },
                                 "plus_p: parameter \"p\" read as Integer"},
                    HandlerFault{"NumberReadAsString", [](CallContext& c) { c.setResult(c.stringArg(1)); },
                                 "plus_p: parameter \"number\" read as String"},
                    HandlerFault{"NoResult", [](CallContext&) {},
                                 "Host function \"plus_p\" gave no result of its declared type"},
                    HandlerFault{"ResultOfAnotherType", [](CallContext& c) { c.setResult(std::string("7")); },
                                 "Host function \"plus_p\" gave no result of its declared type"}),
    [](const testing::TestParamInfo<HandlerFault>& info) { return std::string(info.param.name); });

// A typed handler that does not fit its declaration is refused when the unit
// is registered, naming the unit, the function and what differs; nothing of
// the unit is registered.
struct Mismatch {
    const char* name;
    HostHandler handler;
    const char* message;
};

class ScriptHostMismatch : public testing::TestWithParam<Mismatch> {};

TEST_P(ScriptHostMismatch, IsRefusedAtRegistration) {
    Engine engine;
    Unit u("MyUnit");
    // Step is correct and stands before the faulty function, so that the last check can show that
    // the refusal took the whole unit: if functions were registered one by one, Step would
    // compile.
    u.add({"Step", {}, {}, [] {}});
    u.add({"plus_p", {{"p", HostType::String}, {"number", HostType::Integer}}, HostType::Integer, GetParam().handler});
    try {
        engine.addUnit(std::move(u));
        // FAIL returns from the test, so the check after the try block is reached only when
        // addUnit threw.
        FAIL() << "registered";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_FALSE(engine.compile("Step;")->compiled());
}

// CallContext& is left out of the count here too: the handler with four C++ parameters is reported
// as taking 3. Parameter positions start at 1. With swapped types both parameters differ, and the
// first is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, ScriptHostMismatch,
    testing::Values(Mismatch{"Unbound", {}, "MyUnit.plus_p has no handler"},
                    Mismatch{"TooFewParameters", [](const std::string&) -> std::int32_t { return 0; },
                             "MyUnit.plus_p: the handler takes 1 parameter, the declaration 2 parameters"},
                    Mismatch{
                        "TooManyParameters",
                        [](CallContext&, const std::string&, std::int32_t, std::int32_t) -> std::int32_t { return 0; },
                        "MyUnit.plus_p: the handler takes 3 parameters, the declaration 2 parameters"},
                    Mismatch{"ParameterOfAnotherType", [](const std::string&, double) -> std::int32_t { return 0; },
                             "MyUnit.plus_p: parameter 2 (\"number\") is Integer, the handler takes Float"},
                    Mismatch{"ParametersSwapped", [](std::int32_t, const std::string&) -> std::int32_t { return 0; },
                             "MyUnit.plus_p: parameter 1 (\"p\") is String, the handler takes Integer"},
                    Mismatch{"NoResult", [](const std::string&, std::int32_t) {},
                             "MyUnit.plus_p: the declaration gives Integer, the handler gives nothing"},
                    Mismatch{"ResultOfAnotherType", [](const std::string&, std::int32_t) { return true; },
                             "MyUnit.plus_p: the declaration gives Integer, the handler gives Boolean"}),
    [](const testing::TestParamInfo<Mismatch>& info) { return std::string(info.param.name); });

TEST(ScriptHost, UnitsWithARepeatedParameterOrTooManyAreRefused) {
    Engine engine;
    Unit twice("MyUnit");
    // The two names differ only in case, which counts as a repeat. The handler fits both types, so
    // the refusal is not about its signature.
    twice.add({"p", {{"p", HostType::String}, {"P", HostType::Integer}}, {}, [](const std::string&, std::int32_t) {}});
    EXPECT_THROW(engine.addUnit(std::move(twice)), std::invalid_argument);
    Unit wide("MyUnit");
    wide.add(
        {"goto", std::vector<HostParam>(9, {"x", HostType::Integer}), {}, HostHandler::generic([](CallContext&) {})});
    EXPECT_THROW(engine.addUnit(std::move(wide)), std::invalid_argument);
    // A procedure's typed handler gives nothing, however it is written.
    Unit proc("MyUnit");
    proc.add({"Step", {}, {}, [](CallContext&) {}});
    EXPECT_NO_THROW(engine.addUnit(std::move(proc)));
    EXPECT_TRUE(engine.compile("Step;")->compiled());
    EXPECT_FALSE(engine.compile("p('a', 1); goto(1);")->compiled());
}

// A host call is checked like a library call: counts and types, with the
// same messages and positions.
TEST(ScriptHost, CallsAreCheckedAsLibraryCallsAre) {
    Fixture f;
    Unit u("MyUnit");
    u.add(
        {"plus_p", {{"p", HostType::String}, {"number", HostType::Integer}}, {}, [](const std::string&, std::int32_t) {
         }});
    u.add({"Half", {{"x", HostType::Float}}, HostType::Float, [](double x) { return x / 2; }});
    f.engine.addUnit(std::move(u));
    // Columns count from 1. A missing argument is reported at the closing bracket, column 12 in
    // the first case; a surplus or mistyped one at its own first character: 17 for the 2, 8 for
    // the 1, 14 for 'x'.
    const struct {
        const char* src;
        const char* message;
    } cases[] = {
        {"plus_p('p1');", "Syntax Error: More arguments expected [line: 1, column: 12]\r\n"},
        {"plus_p('p1', 1, 2);", "Syntax Error: Too many arguments [line: 1, column: 17]\r\n"},
        {"plus_p(1, 1);",
         "Syntax Error: Incompatible types: Cannot assign \"Integer\" to \"String\" [line: 1, column: 8]\r\n"},
        {"plus_p('p1', 'x');",
         "Syntax Error: Incompatible types: Cannot assign \"String\" to \"Integer\" [line: 1, column: 14]\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.engine.compile(c.src)->messagesText(), c.message) << c.src;
    // A difference of two dates is a float; one date read once, so the clock
    // cannot tick between the two.
    auto p = f.run("var v: Variant = 3; var t := Now; WriteLn(Half(1), ' ', Half(v), ' ', Half(t - t));");
    EXPECT_FALSE(p->hasErrors()) << p->messagesText();
    EXPECT_EQ(f.out, "0,5 1,5 0\n");
}

TEST(ScriptHost, FailingHandlerEndsTheScriptAndKeepsEarlierEffects) {
    Fixture f;
    int calls = 0;
    Unit u("MyUnit");
    u.add({"Step", {}, {}, [&] { ++calls; }});
    u.add({"ShowImage", {{"filepath", HostType::String}}, {}, [](CallContext& c, const std::string& filepath) {
               c.fail("Unknown picture file extension (." + filepath + ")");
           }});
    f.engine.addUnit(std::move(u));
    // A failure is not a script exception: except does not catch it, finally still runs.
    auto p = f.run(
        "Step;\ntry\n  try\n    ShowImage('gif');\n  except\n    WriteLn('caught');\n  end;\nfinally\n  "
        "WriteLn('fin');\nend;\nStep;");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.out, "fin\n");
    // compiled() speaks of the compilation alone and hasErrors() also of the run, so a script that
    // failed while running gives true for both.
    EXPECT_TRUE(p->compiled());
    EXPECT_TRUE(p->hasErrors());
    EXPECT_EQ(p->messagesText(), "Runtime Error: Unknown picture file extension (.gif) [line: 4, column: 5]\r\n");
}

TEST(ScriptHost, HostMayRunAnotherProgramWhileOneWaits) {
    Fixture f;
    int depth = 0;
    Unit u("MyUnit");
    // The handler compiles and runs a second program on the same engine while the outer one waits
    // in its call. The inner error stays in the inner program's messages, so the handler has to
    // print it for it to be seen, and the outer run goes on. depth is lowered after run, so ending
    // at 0 shows that no call was left halfway.
    u.add({"Tick", {{"code", HostType::String}}, {}, [&](const std::string& code) {
               ++depth;
               auto inner = f.engine.compile(code);
               f.engine.run(*inner);
               if (inner->hasErrors()) f.out += "inner: " + inner->messagesText();
               --depth;
           }});
    f.engine.addUnit(std::move(u));
    // Both programs have a global n. The inner one sets its own to 100 and the outer still prints
    // 1 and then 2, so the two do not share globals. In the last inner script x starts at 0, and
    // the error is placed at the word div, column 24.
    auto p = f.run(
        "var n: Integer = 1;\n"
        "procedure Show; begin WriteLn('outer n=', n); end;\n"
        "Tick('var n: Integer = 100; WriteLn(''inner n='', n);');\n"
        "Show;\n"
        "Tick('var x: Integer; x := 1 div x;');\n"
        "n := n + 1; Show;\n");
    EXPECT_FALSE(p->hasErrors()) << p->messagesText();
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(f.out,
              "inner n=100\nouter n=1\n"
              "inner: Runtime Error: Division by zero [line: 1, column: 24]\r\n"
              "outer n=2\n");
}

// A dialog host that answers at once with fixed values and, inside inputBox, runs another script
// on the engine that is waiting for the answer. The engine is not owned and must be set before the
// first dialog.
class NestingDialogs : public DialogHost {
public:
    Engine* engine;
    std::string* out;
    void showMessage(const std::string&) override {}
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        // The timer's script runs while the box is open.
        auto tick = engine->compile("WriteLn('tick');");
        engine->run(*tick);
        return std::string("typed");
    }
    void errorDialog(const std::string&) override {}
    void informationDialog(const std::string&) override {}
    bool questionDialog(const std::string&) override { return true; }
    bool okCancelDialog(const std::string&) override { return false; }
};

TEST(ScriptHost, DialogsMayRunNestedScripts) {
    Fixture f;
    NestingDialogs d;
    d.engine = &f.engine;
    d.out = &f.out;
    f.engine.setDialogHost(&d);
    // tick comes before typed because the nested script finishes while InputBox is still being
    // answered. True and False are the fixed answers of the two question boxes.
    auto p =
        f.run("var s: String; s := InputBox('a', 'b', 'c'); WriteLn(s, ' ', QuestionDlg('q'), ' ', OkCancelDlg('o'));");
    EXPECT_FALSE(p->hasErrors()) << p->messagesText();
    EXPECT_EQ(f.out, "tick\ntyped True False\n");
}

TEST(ScriptHost, WithoutDialogHostDialogsAnswerQuietly) {
    Fixture f;
    // With nobody to ask, InputBox gives its third argument back and both questions count as
    // declined, so the script goes on without a host.
    auto p = f.run(
        "ShowMessage('x'); ErrorDlg('y'); WriteLn(InputBox('a', 'b', 'def'), QuestionDlg('q'), OkCancelDlg('o'));");
    EXPECT_FALSE(p->hasErrors());
    EXPECT_EQ(f.out, "defFalseFalse\n");
}

TEST(ScriptHost, CompileErrorsRunNothingAndReadAsText) {
    Fixture f;
    auto p = f.run("WriteLn('a');\nx := 1;");
    EXPECT_FALSE(p->compiled());
    EXPECT_TRUE(p->hasErrors());
    EXPECT_EQ(f.out, "");
    ASSERT_EQ(p->messages().size(), 1u);
    EXPECT_EQ(p->messages()[0].kind, Message::Kind::CompileError);
    EXPECT_EQ(p->messages()[0].line, 2);
    EXPECT_EQ(p->messages()[0].column, 1);
    EXPECT_EQ(p->messagesText(), "Syntax Error: Unknown name \"x\" [line: 2, column: 1]\r\n");
}

TEST(ScriptHost, EachRunStartsFromFreshGlobals) {
    Fixture f;
    // An Integer global starts at 0, so both runs print 1. Were n kept between runs, the second
    // would print 2.
    auto p = f.engine.compile("var n: Integer; n := n + 1; WriteLn(n);");
    f.engine.run(*p);
    f.engine.run(*p);
    EXPECT_EQ(f.out, "1\n1\n");
}

TEST(ScriptHost, LaterUnitReplacesAHostNameAndProgramsKeepTheirs) {
    Fixture f;
    Unit a("A");
    a.add({"who", {}, HostType::String, [] { return std::string("a"); }});
    f.engine.addUnit(std::move(a));
    // Compiled while only unit A is registered and run after B has been added: it still prints a,
    // so the name was bound at compile time. WHO replaces who although the case differs.
    auto first = f.engine.compile("WriteLn(who);");
    Unit b("B");
    b.add({"WHO", {}, HostType::String, [] { return std::string("b"); }});
    f.engine.addUnit(std::move(b));
    f.engine.run(*first);
    f.run("WriteLn(Who);");
    EXPECT_EQ(f.out, "a\nb\n");
}

// ---- limits ----

TEST(ScriptLimits, StepBudgetEndsEndlessLoops) {
    Fixture f;
    f.engine.setMaxSteps(10000);
    // The last two loops hold a try block. The limit has to get past finally and except; if except
    // could catch it, the last loop would swallow it and start again.
    for (const char* src : {"while True do ;", "repeat until False;", "procedure P; begin P; end; P;",
                            "var i: Integer; while True do try i := i + 1; finally end;",
                            "while True do try raise Exception.Create('x'); except end;"}) {
        auto p = f.run(src);
        ASSERT_EQ(p->messages().size(), 1u) << src;
        // Endless recursion can run out of stack before it runs out of steps, so both texts are
        // accepted: "Stack overflow" is compared with itself, and anything else must be "Step
        // limit exceeded".
        EXPECT_EQ(p->messages()[0].text,
                  p->messages()[0].text == "Stack overflow" ? "Stack overflow" : "Step limit exceeded")
            << src;
    }
    // 0 lifts the limit: the loop makes 100000 rounds, ten times the number of steps allowed
    // before, and still ends without errors.
    f.engine.setMaxSteps(0);
    auto p = f.run("var i, n: Integer; for i := 1 to 100000 do n := n + 1; WriteLn(n);");
    EXPECT_FALSE(p->hasErrors());
}

// The watch is asked every period of steps; its "no" ends the run past
// except blocks, and the step limit still counts across the periods.
TEST(ScriptLimits, WatchDecidesWhetherALongRunGoesOn) {
    Fixture f;
    int asked = 0;
    f.engine.setWatch([&asked] { return ++asked < 3; });
    auto p = f.run("var n: Integer; try while True do n := n + 1; except WriteLn('caught'); end; WriteLn('after');");
    ASSERT_EQ(p->messages().size(), 1u);
    EXPECT_EQ(p->messages()[0].text, "Script interrupted");
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(f.out, "");

    asked = 0;
    // This watch keeps saying yes, so the step limit has to end the run. A third question would
    // come at 3 * 1048576 = 3145728 steps, beyond the limit of 3000000.
    f.engine.setWatch([&asked] { return ++asked > 0; });
    f.engine.setMaxSteps(3000000);
    p = f.run("while True do ;");
    ASSERT_EQ(p->messages().size(), 1u);
    EXPECT_EQ(p->messages()[0].text, "Step limit exceeded");
    EXPECT_EQ(asked, 2);  // 3 million steps: two full periods of 2^20, then the limit

    asked = 0;
    // A thousand rounds end well inside the first period, so the watch, though still set, is not
    // asked.
    p = f.run("var i, n: Integer; for i := 1 to 1000 do n := n + 1;");
    EXPECT_FALSE(p->hasErrors());
    EXPECT_EQ(asked, 0);
}

TEST(ScriptLimits, DeepRecursionIsAStackOverflowNotACrash) {
    Fixture f;
    // Caught like any exception once the frames are unwound; then uncaught.
    auto p = f.run(
        "function Down(n: Integer): Integer;\nbegin\n  Result := Down(n + 1) + 1;\nend;\n"
        "try\n  Down(0);\nexcept\n  on E: Exception do WriteLn(E.Message);\nend;\nDown(0);\nWriteLn('no');");
    ASSERT_EQ(p->messages().size(), 1u);
    EXPECT_EQ(p->messages()[0].text, "Stack overflow");
    EXPECT_EQ(p->messages()[0].line, 3);
    EXPECT_EQ(f.out, "Stack overflow\n");
    f.out.clear();
    // The engine stays usable afterwards.
    auto q = f.run("WriteLn('ok');");
    EXPECT_FALSE(q->hasErrors());
    EXPECT_EQ(f.out, "ok\n");
}

TEST(ScriptLimits, DeepNestingInTheTextIsACompileError) {
    Fixture f;
    const int n = 100000;
    std::string parens = "WriteLn(" + std::string(n, '(') + "1" + std::string(n, ')') + ");";
    std::string blocks;
    for (int k = 0; k < n; ++k) blocks += "begin ";
    for (int k = 0; k < n; ++k) blocks += "end ";
    std::string ifs;
    for (int k = 0; k < n; ++k) ifs += "if True then ";
    std::string minus = "WriteLn(" + std::string(n, '-') + "1);";
    // This text has no deep brackets, but + groups to the left, so each further +x puts another
    // level around the sum and the expression is as deep as the chain is long.
    std::string chain = "var x: Integer; WriteLn(x";
    for (int k = 0; k < n; ++k) chain += "+x";
    chain += ");";
    for (const std::string& src : {parens, blocks, ifs, minus, chain}) {
        auto p = f.run(src);
        ASSERT_EQ(p->messages().size(), 1u) << src.substr(0, 40);
        EXPECT_EQ(p->messages()[0].text, "Nesting too deep");
    }
    // Ordinary nesting and short chains must still get through.
    auto ok = f.run("WriteLn(((((1)))) + 1 + 1 + 1);");
    EXPECT_FALSE(ok->hasErrors());
}

TEST(ScriptLimits, HugeAllocationsAreRunTimeErrors) {
    Fixture f;
    // The doubling loop has no end of its own, so the error is what stops it: from 2 characters,
    // thirty rounds would already make 2^31. The other scripts ask for too much in a single call.
    for (const char* src :
         {"var a: array of Integer; SetLength(a, 2000000000);", "var s: String; SetLength(s, 2000000000);",
          "var s: String = 'xx'; while True do s := s + s;", "WriteLn(Length(StringOfChar('x', MaxInt)));"}) {
        auto p = f.run(src);
        ASSERT_EQ(p->messages().size(), 1u) << src;
        EXPECT_EQ(p->messages()[0].text, "Out of memory") << src;
    }
}

TEST(ScriptLimits, VarParameterSurvivesTheArrayBeingResized) {
    Fixture f;
    // x refers to an element of the old array of three. Emptying and regrowing a gives it new
    // storage, so x := 5 lands in the old one, which has to stay valid for as long as x refers to
    // it. The new a[1] is therefore still 0.
    auto p = f.run(
        "var a: array of Integer;\n"
        "procedure P(var x: Integer); begin SetLength(a, 0); SetLength(a, 1000); x := 5; end;\n"
        "SetLength(a, 3); P(a[1]); WriteLn(Length(a), ' ', a[1]);");
    EXPECT_FALSE(p->hasErrors()) << p->messagesText();
    EXPECT_EQ(f.out, "1000 0\n");
    // The same for the library's var parameters, with a later argument
    // replacing the array.
    f.out.clear();
    // Arguments are taken from left to right. a[0] is bound to the old array before Shrink
    // replaces it, so the year goes there and the new a[0] stays 0. Shrink returns 1, so the month
    // 5 lands in the new a[1] and the day 6 in the new a[2].
    auto q = f.run(
        "var a: array of Integer;\n"
        "function Shrink: Integer; begin SetLength(a, 0); SetLength(a, 3); Result := 1; end;\n"
        "SetLength(a, 4); DecodeDate(EncodeDate(2024, 5, 6), a[0], a[Shrink], a[2]); WriteLn(a[0], ' ', a[1], ' ', "
        "a[2]);");
    EXPECT_FALSE(q->hasErrors()) << q->messagesText();
    EXPECT_EQ(f.out, "0 5 6\n");
}

}  // namespace
