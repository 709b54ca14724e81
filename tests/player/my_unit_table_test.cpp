// The one declaration of "MyUnit": handlers bind to it by name, and every
// drift between handlers and declarations stops the registration.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "player/my_unit_table.h"

namespace kelto::player {
namespace {

script::HostHandler nothing() {
    return [](script::CallContext&) {};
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
    const script::Unit unit =
        bindMyUnit([&calls](const script::HostFunction&) { return [&calls](script::CallContext&) { ++calls; }; });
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

}  // namespace
}  // namespace kelto::player
