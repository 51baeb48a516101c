// The User Information page's check on Next: which shown field keeps the page. Pure, over the
// fields' values and settings; the file system is asked through callbacks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wizard {

// [Setup] "InfoCustomType".
enum class CustomFieldKind { Text = 0, WholeNumber = 1, File = 2, Folder = 3 };

struct UserInfoField {
    bool shown = false;
    bool required = false;
    std::string value;
};

struct UserInfoFields {
    UserInfoField userName, company, custom;
    CustomFieldKind customKind = CustomFieldKind::Text;
    bool customMustExist = false;  // [Setup] "InfoCustomMustExists"
};

enum class UserInfoProblem { None, UserName, Company, Custom };

using PathExists = std::function<bool(const std::string&)>;

// The first field that keeps the page: a shown, required user name or company that is empty after
// trimming; a shown, required custom field that is empty after trimming, of kind WholeNumber not a
// 32-bit whole number, or (with customMustExist) of kind File or Folder not an existing file or
// folder.
UserInfoProblem CheckUserInfo(const UserInfoFields& fields, const PathExists& fileExists,
                              const PathExists& folderExists);

// A whole number that fits 32 bits: an optional sign and digits, nothing else.
bool IsWholeNumber32(std::string_view text);

// A field's label: the text, and "*" when the field is required.
std::string FieldLabel(std::string_view text, bool required);

}  // namespace wizard
