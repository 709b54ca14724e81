// The one declaration of "MyUnit": handlers bind to it by name, and every
// drift between handlers and declarations stops the registration.
#include <stdexcept>
#include <string>

#include <algorithm>

#include <gtest/gtest.h>

#include "player/my_unit_table.h"

namespace kelto::player {
namespace {

script::HostHandler nothing() {
    return script::HostHandler::generic([](script::CallContext&) {});
}

// Binds every declared function except skip, then applies the fault.
void bindAllBut(MyUnitBinder& binder, const std::string& skip) {
    for (const script::HostFunction& fn : myUnitDeclarations().functions())
        if (fn.name != skip) binder.bind(fn.name, nothing());
}

struct Drift {
    const char* name;
    const char* skip;   // a declared function left unbound
    const char* extra;  // then bound (again, or a name never declared)
    const char* message;
};

class MyUnitBinderTest : public ::testing::TestWithParam<Drift> {};

TEST_P(MyUnitBinderTest, DriftFailsAtRegistration) {
    const Drift& d = GetParam();
    MyUnitBinder binder;
    try {
        bindAllBut(binder, d.skip);
        if (*d.extra) binder.bind(d.extra, nothing());
        binder.finish();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), d.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Drifts, MyUnitBinderTest,
                         ::testing::Values(Drift{"Unbound", "TITR", "", "MyUnit: TITR has no handler"},
                                           Drift{"Twice", "", "goto", "MyUnit: goto is bound twice"},
                                           // Names are matched exactly: scripts are case-blind, the table is not.
                                           Drift{"WrongCase", "restart", "Restart", "MyUnit: Restart is not declared"},
                                           Drift{"Undeclared", "", "ShowLocation",
                                                 "MyUnit: ShowLocation is not declared"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MyUnitTable, BoundUnitKeepsTheDeclarationsAndTheirOrder) {
    int calls = 0;
    const script::Unit unit = bindMyUnit([&calls](const script::HostFunction&) {
        return script::HostHandler::generic([&calls](script::CallContext&) { ++calls; });
    });
    const std::vector<script::HostFunction>& declared = myUnitDeclarations().functions();
    ASSERT_EQ(unit.functions().size(), declared.size());
    EXPECT_EQ(unit.name(), "MyUnit");
    for (std::size_t i = 0; i < declared.size(); ++i) {
        EXPECT_EQ(unit.functions()[i].name, declared[i].name);
        EXPECT_EQ(unit.functions()[i].params.size(), declared[i].params.size());
        EXPECT_EQ(unit.functions()[i].result, declared[i].result);
        EXPECT_TRUE(unit.functions()[i].handler);
    }
}

// A typed handler that does not fit its declaration is refused when it is
// bound, before any script runs; a fitting one is taken.
struct BindMismatch {
    const char* name;
    const char* function;
    script::HostHandler handler;
    const char* message;  // empty: taken
};

class MyUnitBindMismatchTest : public ::testing::TestWithParam<BindMismatch> {};

TEST_P(MyUnitBindMismatchTest, IsRefusedAtBindTime) {
    const BindMismatch& m = GetParam();
    MyUnitBinder binder;
    try {
        binder.bind(m.function, m.handler);
        EXPECT_STREQ(m.message, "") << "taken";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), m.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mismatches, MyUnitBindMismatchTest,
    ::testing::Values(BindMismatch{"Fits", "goto", [](script::CallContext&, std::int32_t) {}, ""},
                      BindMismatch{"MissingParameter", "goto", [] {},
                                   "MyUnit: goto: the handler takes 0 parameters, the declaration 1 parameter"},
                      BindMismatch{"ParameterOfAnotherType", "TITR",
                                   [](const std::string&, const std::string&, const std::string&) {},
                                   "MyUnit: TITR: parameter 3 (\"RollSpeed\") is Integer, the handler takes String"},
                      BindMismatch{"ResultForgotten", "_p1_", [] {},
                                   "MyUnit: _p1_: the declaration gives Integer, the handler gives nothing"},
                      BindMismatch{"ResultOfAnotherType", "_param1_", []() -> std::int32_t { return 0; },
                                   "MyUnit: _param1_: the declaration gives String, the handler gives Integer"},
                      BindMismatch{"ResultOfAProcedure", "restart", [] { return true; },
                                   "MyUnit: restart: the declaration gives nothing, the handler gives Boolean"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every selector the declarations name is a string parameter of a declared
// function, so the check reads the same arguments the handlers pick by.
TEST(MyUnitTable, SelectorsAreStringParametersOfDeclaredFunctions) {
    const std::vector<script::HostFunction>& declared = myUnitDeclarations().functions();
    for (const SelectorArgument& s : myUnitSelectors()) {
        const auto fn = std::find_if(declared.begin(), declared.end(),
                                     [&](const script::HostFunction& f) { return f.name == s.function; });
        ASSERT_NE(fn, declared.end()) << s.function;
        ASSERT_LT(s.argument, fn->params.size()) << s.function;
        EXPECT_EQ(fn->params[s.argument].type, script::HostType::String) << s.function;
    }
}

}  // namespace
}  // namespace kelto::player
