// Setup options are in force when their text occurs anywhere in "SetupParameters", ignoring case.
#include <gtest/gtest.h>

#include "engine/core/SetupOptions.h"

using namespace engine;

TEST(SetupOptions, SubstringRuleWithoutRegardToCase) {
    struct Case {
        const char* parameters;
        std::string_view option;
        bool inForce;
    } cases[] = {
        {"-nosilent", options::kNoSilent, true},
        {"-NOSILENT -hidelng", options::kNoSilent, true},
        {"-hidelng-nosilent", options::kNoSilent, true},  // no separator needed
        {"-nocheckvix", options::kNoCheckVi, true},       // inside a longer word
        {"-nocheckrev", options::kNoCheckVi, false},
        {"", options::kNoSilent, false},
        {"nosilent", options::kNoSilent, false},  // the dash belongs to the option
        {"-silentinstalluserinfo", options::kSilentInstallUserInfo, true},
        {"-enablecheckbox2", options::kEnableCheckBox1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetupOptions(c.parameters).Has(c.option), c.inForce) << c.parameters << " / " << c.option;
}

TEST(SetupOptions, EveryOptionIsFoundInTheFullList) {
    std::string all;
    for (std::string_view o : options::kAll) all += std::string(o) + " ";
    SetupOptions everything(all);
    SetupOptions nothing("");
    for (std::string_view o : options::kAll) {
        EXPECT_TRUE(everything.Has(o)) << o;
        EXPECT_FALSE(nothing.Has(o)) << o;
    }
}
