/*
 * Turns the uninstaller's arguments into a CommandLine, builds the argument list for the hand-over
 * copy, and quotes single arguments for a Windows command line. The two switch prefixes are
 * shared, so ParseCommandLine reads back what HandOverArguments writes, including the process as
 * "<id>:<created>".
 */
#include "uninstaller/CommandLine.h"

#include "shared/text/Text.h"

namespace uninstall {

namespace {

constexpr std::string_view kOriginSwitch = "/_ORIGIN=";
constexpr std::string_view kOriginProcessSwitch = "/_ORIGINPID=";

// Decimal digits only, within the type's range.
template <typename T>
std::optional<T> ParseNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 20) return std::nullopt;
    unsigned long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        unsigned digit = static_cast<unsigned>(c - '0');
        // Rejects before multiplying. For uint32_t, value 429496729 with digit 6 gives
        // (4294967295-6)/10 = 429496728, which is below value, so the result is nothing.
        if (value > (static_cast<unsigned long long>(static_cast<T>(-1)) - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return static_cast<T>(value);
}

// "<id>:<creation time>"; nothing for any other text.
std::optional<OriginProcess> ParseOriginProcess(std::string_view text) {
    // Splits at the first colon, so "12:34:5" leaves "34:5" for the time, which fails.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::optional<uint32_t> id = ParseNumber<uint32_t>(text.substr(0, colon));
    std::optional<uint64_t> created = ParseNumber<uint64_t>(text.substr(colon + 1));
    if (!id || !created) return std::nullopt;
    return OriginProcess{*id, *created};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (const std::string& a : args) {
        // Unknown arguments are ignored, and a repeated switch overwrites the earlier one.
        // "/_ORIGIN=" is not a prefix of "/_ORIGINPID=", so the order of the last two tests does
        // not matter.
        if (text::EqualsNoCase(a, "/S"))
            line.silent = true;
        else if (text::EqualsNoCase(a, "/R"))
            line.beforeReinstall = true;
        else if (text::StartsWithNoCase(a, kOriginSwitch))
            line.origin = a.substr(kOriginSwitch.size());
        else if (text::StartsWithNoCase(a, kOriginProcessSwitch))
            line.originProcess = ParseOriginProcess(std::string_view(a).substr(kOriginProcessSwitch.size()));
    }
    return line;
}

std::vector<std::string> HandOverArguments(const CommandLine& line, const std::string& origin,
                                           const OriginProcess& process) {
    std::vector<std::string> out;
    if (line.silent) out.push_back("/S");
    if (line.beforeReinstall) out.push_back("/R");
    out.push_back(std::string(kOriginSwitch) + origin);
    out.push_back(std::string(kOriginProcessSwitch) + std::to_string(process.id) + ":" +
                  std::to_string(process.created));
    return out;
}

}  // namespace uninstall

namespace uninstall {

std::string QuoteArgument(const std::string& arg) {
    // An empty argument still gets quotes, so it is not lost.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled plus one to escape the quote: x\"y becomes
        // "x\\\"y".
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
