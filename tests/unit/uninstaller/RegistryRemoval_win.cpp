// The uninstaller's registry steps against the real registry: the record's view letter picks the
// view ('D' follows the package), a missing key or value counts as removed, and a key kept "only
// when empty" stays while it holds anything. HKLM\Software is the part of the registry that 64-bit
// Windows keeps apart per view.
#include <gtest/gtest.h>

#include <utility>

#include "shared/win/Registry.h"
#include "uninstaller/Executor.h"

namespace {

using logformat::RegistryView;
using uninstall::Action;
using uninstall::Step;

// Every test here creates, changes and deletes only this one key, so CleanUp can wipe it as a
// whole in each view without touching anything else.
constexpr char kKey[] = "Software\\VelmarUninstallUnit";
// Both views are listed so that set-up, clean-up and CreateInBothViews reach each separate copy of
// the key.
constexpr reg::View kViews[] = {reg::View::Bit32, reg::View::Bit64};

class RegistryRemoval : public testing::Test {
protected:
    // Cleaning before each test as well as after it means a key left behind by an aborted run
    // cannot make a "missing counts as removed" or "kept" check pass or fail by chance.
    void SetUp() override { CleanUp(); }
    void TearDown() override { CleanUp(); }
    static void CleanUp() {
        // The result of DeleteTree is ignored: the key is usually absent already, and absence is
        // the state wanted.
        for (reg::View view : kViews) reg::DeleteTree(reg::Root::LocalMachine, kKey, view);
    }
    // The test key with one value in both views.
    static void CreateInBothViews() {
        // With a copy in each view, a case can check that a step reached exactly one view, because
        // the copy in the other view has to survive.
        for (reg::View view : kViews) {
            auto key = reg::Key::Create(reg::Root::LocalMachine, kKey, view);
            // A failed ASSERT in a helper returns only from the helper, so the calling test keeps
            // running with whatever was created.
            ASSERT_TRUE(key && key->WriteString("Value", "x"));
        }
    }
    // The step always targets HKLM; key steps leave valueName empty, and keyPath defaults to the
    // test key.
    static Step Registry(Action action, RegistryView view, std::string keyPath = kKey, std::string valueName = {}) {
        Step step(action);
        step.registry = {view, reg::Root::LocalMachine, std::move(keyPath), std::move(valueName)};
        return step;
    }
    // A step passes only when CarryOut reports success and also records no leftovers, so an item
    // left behind fails even when CarryOut returns true; x64 decides where the Default letter
    // points.
    static bool Carry(const Step& step, bool x64) {
        uninstall::ExecutionContext context;
        context.x64 = x64;
        return uninstall::CarryOut(step, context) && context.leftovers.empty();
    }
};

TEST_F(RegistryRemoval, ViewLetterChoosesTheView) {
    struct Case {
        RegistryView view;
        bool x64;
        reg::View removedFrom;
    };
    // With Default, an x86 package reaches the 32-bit view and an x64 package the 64-bit view; an
    // explicit letter wins over the package in either direction.
    const Case cases[] = {
        {RegistryView::Default, false, reg::View::Bit32},
        {RegistryView::Default, true, reg::View::Bit64},
        {RegistryView::Bits32, true, reg::View::Bit32},
        {RegistryView::Bits64, false, reg::View::Bit64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, logformat::ViewLetter(c.view)) + (c.x64 ? " x64" : " x86"));
        CreateInBothViews();
        // The view the step must not reach, which still has to hold both the value and the key
        // afterwards.
        const reg::View kept = c.removedFrom == reg::View::Bit32 ? reg::View::Bit64 : reg::View::Bit32;

        EXPECT_TRUE(Carry(Registry(Action::DeleteRegistryValue, c.view, kKey, "Value"), c.x64));
        EXPECT_FALSE(reg::Key::Open(reg::Root::LocalMachine, kKey, c.removedFrom)->HasValue("Value"));
        EXPECT_TRUE(reg::Key::Open(reg::Root::LocalMachine, kKey, kept)->HasValue("Value"));

        // The key is deleted after its value is gone, which checks that key steps pick the view
        // the same way value steps do.
        EXPECT_TRUE(Carry(Registry(Action::DeleteRegistryKey, c.view), c.x64));
        EXPECT_FALSE(reg::KeyExists(reg::Root::LocalMachine, kKey, c.removedFrom));
        EXPECT_TRUE(reg::KeyExists(reg::Root::LocalMachine, kKey, kept));
        // Both views are emptied again so that the next case starts from freshly created copies.
        CleanUp();
    }
}

TEST_F(RegistryRemoval, MissingItemsCountAsRemovedButARootIsNeverDeleted) {
    // Nothing exists yet, so these steps cover an absent value and an absent key, and both must
    // count as removed.
    EXPECT_TRUE(Carry(Registry(Action::DeleteRegistryValue, RegistryView::Default, kKey, "Value"), false));
    EXPECT_TRUE(Carry(Registry(Action::DeleteRegistryKey, RegistryView::Default), false));
    CreateInBothViews();
    // Here the key exists but the value "Other" does not, which also counts as removed.
    EXPECT_TRUE(Carry(Registry(Action::DeleteRegistryValue, RegistryView::Default, kKey, "Other"), false));
    // An empty key path names the root itself, and the step must not count as carried out.
    EXPECT_FALSE(Carry(Registry(Action::DeleteRegistryKey, RegistryView::Default, ""), false));
}

TEST_F(RegistryRemoval, KeyKeptWhileNotEmpty) {
    Step onlyWhenEmpty = Registry(Action::DeleteRegistryKey, RegistryView::Bits32);
    onlyWhenEmpty.onlyWhenEmpty = true;
    CreateInBothViews();
    // The key still holds a value, so it stays, yet the step counts as done and records no
    // leftover.
    EXPECT_TRUE(Carry(onlyWhenEmpty, false));
    EXPECT_TRUE(reg::KeyExists(reg::Root::LocalMachine, kKey, reg::View::Bit32));

    // The value is removed and a subkey is added, to show that a subkey alone also keeps the key.
    reg::Key::Open(reg::Root::LocalMachine, kKey, reg::View::Bit32, reg::Access::ReadWrite)->DeleteValue("Value");
    ASSERT_TRUE(reg::Key::Create(reg::Root::LocalMachine, std::string(kKey) + "\\Child", reg::View::Bit32));
    EXPECT_TRUE(Carry(onlyWhenEmpty, false));
    EXPECT_TRUE(reg::KeyExists(reg::Root::LocalMachine, kKey, reg::View::Bit32));  // a subkey counts too

    ASSERT_TRUE(reg::DeleteKey(reg::Root::LocalMachine, std::string(kKey) + "\\Child", reg::View::Bit32));
    // Once the child is gone the key is empty, and the same step now deletes it.
    EXPECT_TRUE(Carry(onlyWhenEmpty, false));
    EXPECT_FALSE(reg::KeyExists(reg::Root::LocalMachine, kKey, reg::View::Bit32));
}

}  // namespace
