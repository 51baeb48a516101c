#include "uninstaller/CommandLine.h"

#include "shared/text/Text.h"

namespace uninstall {

namespace {
constexpr std::string_view kOriginSwitch = "/_ORIGIN=";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (const std::string& a : args) {
        if (text::EqualsNoCase(a, "/S"))
            line.silent = true;
        else if (text::EqualsNoCase(a, "/R"))
            line.beforeReinstall = true;
        else if (text::StartsWithNoCase(a, kOriginSwitch))
            line.origin = a.substr(kOriginSwitch.size());
    }
    return line;
}

std::vector<std::string> HandOverArguments(const CommandLine& line, const std::string& origin) {
    std::vector<std::string> out;
    if (line.silent) out.push_back("/S");
    if (line.beforeReinstall) out.push_back("/R");
    out.push_back(std::string(kOriginSwitch) + origin);
    return out;
}

}  // namespace uninstall

namespace uninstall {

std::string QuoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') backslashes = backslashes * 2 + 1;
        out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

}  // namespace uninstall
