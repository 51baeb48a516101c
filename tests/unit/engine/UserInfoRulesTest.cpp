// The User Information page keeps the page on the first shown field that fails its check: required
// fields empty after trimming, a whole-number field that is not a 32-bit number, a file or folder
// field naming nothing that exists when it must.
#include <gtest/gtest.h>

#include "engine/wizard/UserInfoRules.h"

using namespace wizard;

namespace {

// The existence checks are fakes that each accept exactly one path, so a file path answers false
// when asked as a folder. The "a file is no folder" case relies on this split.
const PathExists kExistingFile = [](const std::string& p) { return p == "C:\\file.txt"; };
const PathExists kExistingFolder = [](const std::string& p) { return p == "C:\\folder"; };

// Builds the record in the order name, company, custom. Kind defaults to Text and mustExist to
// false, so only the file and folder cases pass them.
UserInfoFields Fields(UserInfoField name, UserInfoField company, UserInfoField custom,
                      CustomFieldKind kind = CustomFieldKind::Text, bool mustExist = false) {
    return UserInfoFields{name, company, custom, kind, mustExist};
}

}  // namespace

TEST(UserInfoRules, FirstFieldThatKeepsThePage) {
    // A value-initialized field counts as not shown, and the cases treat it as never checked,
    // whatever its text.
    const UserInfoField hidden{};
    // Shown and required, but holding only whitespace, a tab included. Trimming must remove tabs
    // as well as spaces for this to fail.
    const UserInfoField emptyRequired{true, true, "  \t"};
    struct Case {
        const char* what;
        UserInfoFields fields;
        UserInfoProblem expected;
    } cases[] = {
        {"nothing shown", Fields(hidden, hidden, hidden), UserInfoProblem::None},
        {"empty but optional", Fields({true, false, ""}, {true, false, ""}, {true, false, ""}), UserInfoProblem::None},
        {"required name of spaces", Fields(emptyRequired, hidden, hidden), UserInfoProblem::UserName},
        {"hidden required name is not checked", Fields({false, true, ""}, hidden, hidden), UserInfoProblem::None},
        {"name before company", Fields(emptyRequired, emptyRequired, emptyRequired), UserInfoProblem::UserName},
        {"company", Fields({true, true, "Ann"}, emptyRequired, emptyRequired), UserInfoProblem::Company},
        {"custom empty", Fields({true, true, "Ann"}, hidden, emptyRequired), UserInfoProblem::Custom},
        {"number 12a", Fields(hidden, hidden, {true, true, "12a"}, CustomFieldKind::WholeNumber),
         UserInfoProblem::Custom},
        {"number -42 trimmed", Fields(hidden, hidden, {true, true, " -42 "}, CustomFieldKind::WholeNumber),
         UserInfoProblem::None},
        {"optional number is not checked", Fields(hidden, hidden, {true, false, "12a"}, CustomFieldKind::WholeNumber),
         UserInfoProblem::None},
        {"missing file must exist", Fields(hidden, hidden, {true, true, "C:\\none.txt"}, CustomFieldKind::File, true),
         UserInfoProblem::Custom},
        {"existing file", Fields(hidden, hidden, {true, true, " C:\\file.txt"}, CustomFieldKind::File, true),
         UserInfoProblem::None},
        {"missing file allowed", Fields(hidden, hidden, {true, true, "C:\\none.txt"}, CustomFieldKind::File, false),
         UserInfoProblem::None},
        {"a file is no folder", Fields(hidden, hidden, {true, true, "C:\\file.txt"}, CustomFieldKind::Folder, true),
         UserInfoProblem::Custom},
        {"existing folder", Fields(hidden, hidden, {true, true, "C:\\folder"}, CustomFieldKind::Folder, true),
         UserInfoProblem::None},
    };
    // Each case's own text goes into the failure message, so a broken case can be found without
    // counting rows.
    for (const Case& c : cases)
        EXPECT_EQ(CheckUserInfo(c.fields, kExistingFile, kExistingFolder), c.expected) << c.what;
}

// Accepts an optional sign and leading zeros. Rejects empty text, bare signs, fractions, values
// one past either 32-bit bound and any surrounding space. Trimming happens before this check,
// since " -42 " passes in CheckUserInfo while " 1" fails here.
TEST(UserInfoRules, WholeNumbersOf32Bits) {
    for (const char* yes : {"0", "7", "+7", "-7", "2147483647", "-2147483648", "0001"})
        EXPECT_TRUE(IsWholeNumber32(yes)) << yes;
    for (const char* no : {"", "-", "+", "12a", "1.5", "2147483648", "-2147483649", "99999999999999999999", " 1"})
        EXPECT_FALSE(IsWholeNumber32(no)) << no;
}

// Required state is marked by a star placed right after the label text, with no space in between.
TEST(UserInfoRules, RequiredLabelsEndWithAStar) {
    EXPECT_EQ(FieldLabel("User name:", true), "User name:*");
    EXPECT_EQ(FieldLabel("User name:", false), "User name:");
}
