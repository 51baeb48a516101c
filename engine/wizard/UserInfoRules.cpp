/*
 * Decides whether the User Information page may be left. CheckUserInfo tests the user name, then
 * the company, then the custom field, and returns the first that fails. IsWholeNumber32 does the
 * numeric test and FieldLabel builds the labels. Only the file and folder tests reach outside this
 * code, through the two callbacks.
 */
#include "engine/wizard/UserInfoRules.h"

#include <cstdint>

#include "shared/text/Text.h"

namespace wizard {
namespace {

// A hidden or optional field never counts as missing, while a value of only whitespace does.
bool MissingRequired(const UserInfoField& field) {
    return field.shown && field.required && text::Trim(field.value).empty();
}

}  // namespace

bool IsWholeNumber32(std::string_view text) {
    // Skips one leading sign; for "" or a lone "-", i ends up equal to the size and the text is
    // rejected on the next line.
    size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Stopping past 2147483648 keeps the 64-bit sum from overflowing on long runs of digits,
        // and still lets that one value through for the negative case.
        if (value > int64_t{INT32_MAX} + 1) return false;
    }
    // Example: "-2147483648" passes and "2147483648" fails here; text is known to be non-empty at
    // this point, so text[0] is valid.
    return text[0] == '-' || value <= INT32_MAX;
}

UserInfoProblem CheckUserInfo(const UserInfoFields& fields, const PathExists& fileExists,
                              const PathExists& folderExists) {
    if (MissingRequired(fields.userName)) return UserInfoProblem::UserName;
    if (MissingRequired(fields.company)) return UserInfoProblem::Company;
    const UserInfoField& custom = fields.custom;
    // A custom field that is hidden or optional is never checked, whatever its kind or value.
    if (!custom.shown || !custom.required) return UserInfoProblem::None;
    // The trimmed value is the one tested, so the file and folder callbacks receive it without
    // surrounding whitespace.
    std::string value = text::Trim(custom.value);
    if (value.empty()) return UserInfoProblem::Custom;
    switch (fields.customKind) {
        case CustomFieldKind::WholeNumber:
            if (!IsWholeNumber32(value)) return UserInfoProblem::Custom;
            break;
        case CustomFieldKind::File:
            if (fields.customMustExist && !fileExists(value)) return UserInfoProblem::Custom;
            break;
        case CustomFieldKind::Folder:
            if (fields.customMustExist && !folderExists(value)) return UserInfoProblem::Custom;
            break;
        case CustomFieldKind::Text: break;
    }
    return UserInfoProblem::None;
}

// Example: "Name" with required true gives "Name*".
std::string FieldLabel(std::string_view text, bool required) { return std::string(text) + (required ? "*" : ""); }

}  // namespace wizard
