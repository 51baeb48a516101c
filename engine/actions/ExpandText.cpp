/*
 * Runs the ordered expansion of configuration text on one working string, asking ExpansionContext
 * for component states, the last exit code, author and built-in values and environment variables.
 * Each helper handles one step. It looks only for the first token of its kind, then replaces every
 * copy of that exact token, ignoring case. Bracket functions call ExpandText recursively on their
 * argument before transforming it.
 */
#include "engine/actions/ExpandText.h"

#include "engine/actions/BuiltInNames.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"
#include "shared/version/Version.h"

namespace actions {
namespace {

// Step 3: the first "<COMPONENTn>" token becomes "1" or "0" when component n exists.
void ReplaceComponentToken(std::string& s, const ExpansionContext& context) {
    constexpr std::string_view kPrefix = "<COMPONENT";
    size_t start = text::FindNoCase(s, kPrefix);
    if (start == std::string::npos) return;
    size_t end = s.find('>', start);
    if (end == std::string::npos) return;
    std::string token = s.substr(start, end - start + 1);
    auto number = ini::ParseInteger(std::string_view(s).substr(start + kPrefix.size(), end - start - kPrefix.size()));
    // Text like "<COMPONENTx>" or "<COMPONENT0>" stays unchanged. The upper bound keeps the cast
    // to int lossless.
    if (!number || *number < 1 || *number > INT32_MAX) return;
    std::optional<bool> ticked = context.ComponentTicked(static_cast<int>(*number));
    if (!ticked) return;
    // Example: with component 2 ticked, "<component2>" and every other "<COMPONENT2>" in the text
    // become "1".
    s = text::ReplaceAllNoCase(s, token, *ticked ? "1" : "0");
}

// Step 4: one bracket function, its first occurrence only (the function name respects case).
template <typename Transform>
void ReplaceBracketFunction(std::string& s, std::string_view function, ExpansionContext& context, Transform transform) {
    size_t start = s.find(function);
    if (start == std::string::npos) return;
    size_t innerStart = start + function.size();
    size_t close = s.find(']', innerStart);
    if (close == std::string::npos) return;  // no closing bracket: the call stays as written
    std::string inner = s.substr(innerStart, close - innerStart);
    // Example: "GETDIRX[C:\App\a.exe]" becomes "C:\App". The search text is the unexpanded
    // argument, so every identical call is replaced as well. The argument ends at the first "]",
    // even when it is nested.
    std::string value = transform(ExpandText(inner, context));
    s = text::ReplaceAllNoCase(s, std::string(function) + inner + "]", value);
}

// Step 10: the first "<%NAME%>" becomes the environment variable NAME.
void ReplaceEnvironmentVariable(std::string& s, const ExpansionContext& context) {
    size_t open = s.find("<%");
    if (open == std::string::npos) return;
    size_t close = s.find("%>", open + 2);
    if (close == std::string::npos) return;
    // Example: "<%PATH%>" gives the name "PATH"; an undefined variable is replaced by empty text.
    std::string name = s.substr(open + 2, close - open - 2);
    s = text::ReplaceAllNoCase(s, "<%" + name + "%>", context.EnvironmentVariable(name));
}

}  // namespace

AuthorVariable SplitAuthorVariable(std::string_view entry) {
    size_t mark = entry.find('?');
    // Only the first "?" splits, so "<A>?x?y" gives the name "<A>" and the value "x?y".
    if (mark == std::string_view::npos) return {std::string(entry), {}};
    return {std::string(entry.substr(0, mark)), std::string(entry.substr(mark + 1))};
}

std::string PathFolderPart(std::string_view path) {
    size_t slash = path.rfind('\\');
    // Example: "C:\App\a.exe" gives "C:\App"; a path without a backslash gives empty text.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string PathNamePart(std::string_view path) {
    size_t slash = path.rfind('\\');
    // A path without a backslash is returned whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExpandText(std::string_view input, ExpansionContext& context) {
    std::string s = text::ExpandLineSeparators(input);
    // Text with neither marker cannot hold any token, so every later step is skipped.
    if (s.find('<') == std::string::npos && s.find('[') == std::string::npos) return s;

    if (context.ComponentsEnabled()) ReplaceComponentToken(s, context);

    if (s.find('[') != std::string::npos) {
        ReplaceBracketFunction(s, "GETDIRX[", context, [](const std::string& v) { return PathFolderPart(v); });
        ReplaceBracketFunction(s, "GETNAMEX[", context, [](const std::string& v) { return PathNamePart(v); });
        ReplaceBracketFunction(s, "GETVERX[", context,
                               [](const std::string& v) { return version::FormatVersion(version::ParseVersion(v)); });
    }

    // The search ignores case, and so does the replacement, so "<exitcode>" is replaced as well.
    if (text::FindNoCase(s, "<EXITCODE>") != std::string::npos)
        s = text::ReplaceAllNoCase(s, "<ExitCode>", context.LastExitCode());

    if (s.find('<') == std::string::npos) return s;

    // Both passes test the text as it was before any of their replacements.
    const std::string search = text::UpperCase(s);

    for (const std::string& entry : context.AuthorVariables()) {
        AuthorVariable variable = SplitAuthorVariable(entry);
        // An entry that starts with "?" has an empty name, which find would report as present
        // anywhere; it is skipped.
        if (variable.name.empty()) continue;
        // Because search predates the replacements, a value that introduces a name is not expanded
        // again. Example: if "<A>" expands to "<B>" and "<B>" was not in the original text, "<B>"
        // stays. A later duplicate of a name finds nothing left to replace, so the first one wins.
        if (search.find(text::UpperCase(variable.name)) != std::string::npos)
            s = text::ReplaceAllNoCase(s, variable.name, variable.value);
    }

    for (size_t i = 0; i < kBuiltInNames.size(); ++i) {
        // Table names are matched against the upper-cased search text, so BuiltInValue runs only
        // for names the text actually uses.
        if (search.find(kBuiltInNames[i]) == std::string::npos) continue;
        if (std::optional<std::string> value = context.BuiltInValue(i))
            s = text::ReplaceAllNoCase(s, kBuiltInNames[i], *value);
    }

    ReplaceEnvironmentVariable(s, context);
    return s;
}

std::optional<BuiltIn> FindBuiltIn(std::string_view name) {
    std::string upper = text::UpperCase(name);
    for (size_t i = 0; i < kBuiltInNames.size(); ++i)
        if (kBuiltInNames[i] == upper) return static_cast<BuiltIn>(i);
    return std::nullopt;
}

}  // namespace actions
