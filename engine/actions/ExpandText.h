// Variable expansion: every text taken from the Setup configuration (paths, registry data, command
// lines, captions, messages) goes through ExpandText right before it is used.
//
// The algorithm is portable and asks the run for everything it needs through ExpansionContext, so a
// native test can drive each branch; the engine's context (RunExpansion.h) answers from the run state
// and the Windows layer.
//
// Order of the steps (each one sees the result of the one before):
//   1. "<#>" -> CR LF.                          6. no "<" left: done.
//   2. neither "<" nor "[": done.               7. the upper-cased text is taken once as search text.
//   3. first "<COMPONENTn>" token -> "1"/"0".   8. author variables, in list order (first wins).
//   4. GETDIRX[..], GETNAMEX[..], GETVERX[..]    9. built-in variables, in table order.
//      (first occurrence of each).             10. first "<%NAME%>" -> environment variable.
//   5. "<ExitCode>" -> the last exit code.
// Names match without regard to case; a name that is neither an author variable nor a built-in one,
// or whose resolver fails, stays in the text as written. Expansion never fails.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace actions {

class ExpansionContext {
public:
    virtual ~ExpansionContext() = default;

    // [Setup] "CustomComponents": component tokens are replaced only when it is true.
    virtual bool ComponentsEnabled() const = 0;
    // Whether component `number` (counted from 1) is ticked; nullopt when the list is shorter.
    virtual std::optional<bool> ComponentTicked(int number) const = 0;
    // The last exit code of a program the engine waited for ("-1" before any).
    virtual std::string LastExitCode() const = 0;
    // Author variables as "<Name>?value" texts, in definition order.
    virtual const std::vector<std::string>& AuthorVariables() const = 0;
    // Value of the built-in variable at `index` of kBuiltInNames, without trailing backslash;
    // nullopt when its resolver fails (the name then stays in the text).
    virtual std::optional<std::string> BuiltInValue(size_t index) = 0;
    // A process environment variable; empty when it is not defined.
    virtual std::string EnvironmentVariable(const std::string& name) const = 0;
};

std::string ExpandText(std::string_view text, ExpansionContext& context);

// Splits an author-variable entry "<Name>?value" at its first "?"; an entry without "?" has an
// empty value.
struct AuthorVariable {
    std::string name;
    std::string value;
};
AuthorVariable SplitAuthorVariable(std::string_view entry);

// The folder part (before the last backslash) and the name part (after it) of a path, as the
// bracket functions GETDIRX[ and GETNAMEX[ take them.
std::string PathFolderPart(std::string_view path);
std::string PathNamePart(std::string_view path);

}  // namespace actions
