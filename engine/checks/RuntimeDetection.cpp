/*
 * Finds the installed versions of .NET, Adobe Reader, Java, SQL Server Compact and Express, and
 * Visual C++. It reads HKEY_LOCAL_MACHINE through the context's SystemQueries and turns each
 * result into a table index or a version text. Small helpers wrap the reads: a key exists when its
 * subkeys can be listed, a flag counts only as a DWORD or QWORD equal to 1, and a text only as a
 * String value. Any other result reads as absent. Each detector picks the registry view key by
 * key: some read the 32-bit view, others the package's view. VersionTextSatisfies compares major
 * numbers for the text-valued runtimes.
 */
#include "engine/checks/RuntimeDetection.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "shared/text/Text.h"

namespace checks {
namespace {

using actions::RegistryRoot;
using actions::RegistryValue;

// A key counts as present whenever its subkey list can be read, even an empty one.
bool KeyExists(const DetectionContext& c, const std::string& key, bool view64) {
    return c.queries.RegistrySubkeys(RegistryRoot::LocalMachine, key, view64).has_value();
}

std::optional<RegistryValue> Read(const DetectionContext& c, const std::string& key, const std::string& name,
                                  bool view64) {
    return c.queries.ReadRegistry(RegistryRoot::LocalMachine, key, name, view64);
}

bool IsOne(const DetectionContext& c, const std::string& key, const std::string& name, bool view64) {
    auto v = Read(c, key, name, view64);
    // A String "1" does not count as set.
    return v && (v->type == RegistryValue::Type::DWord || v->type == RegistryValue::Type::QWord) && v->number == 1;
}

// Digits with at most one decimal point after the first digit ("11.0", "2015").
bool IsDecimalNumber(std::string_view s) {
    // Rejects "", ".5" and "1.2.3"; "11." passes with an empty fraction.
    size_t point = s.find('.');
    if (s.empty() || point == 0 ||
        (point != std::string_view::npos && s.find('.', point + 1) != std::string_view::npos))
        return false;
    for (char c : s)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

// Numeric order of two such numbers, compared as texts: whole parts by length without leading
// zeros, then digit by digit; fractions digit by digit without trailing zeros.
bool DecimalLess(std::string_view a, std::string_view b) {
    // The leading zeros of the whole part are dropped, keeping a single "0". For "011.50" the
    // parts are "11" and "5"; "9.0" sorts below "11.0" because its whole part is shorter.
    // Fractions compare as text, so "11.45" sorts below "11.5" because "45" < "5".
    auto split = [](std::string_view s) {
        size_t point = std::min(s.find('.'), s.size());
        std::string_view whole = s.substr(0, point), fraction = s.substr(std::min(point + 1, s.size()));
        while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
        return std::pair(whole, fraction);
    };
    auto [wholeA, fractionA] = split(a);
    auto [wholeB, fractionB] = split(b);
    if (wholeA.size() != wholeB.size()) return wholeA.size() < wholeB.size();
    if (wholeA != wholeB) return wholeA < wholeB;
    return fractionA < fractionB;
}

std::string Text(const DetectionContext& c, const std::string& key, const std::string& name, bool view64) {
    auto v = Read(c, key, name, view64);
    // Any non-String value reads as empty text.
    return v && v->type == RegistryValue::Type::String ? v->text : "";
}

// The leading decimal digits as a number; 0 when there are none.
long long LeadingNumber(const std::string& s) {
    long long n = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') break;
        n = n * 10 + (ch - '0');
        // Stops once the value passes 10^9, so long inputs cannot overflow; "12.3" gives 12 and
        // "v12" gives 0.
        if (n > 1000000000) break;
    }
    return n;
}

// A whole number; 0 when the text is not one.
long long WholeNumber(const std::string& s) {
    // "12" gives 12, while "12a" and "" give 0.
    if (s.empty()) return 0;
    for (char ch : s)
        if (ch < '0' || ch > '9') return 0;
    return LeadingNumber(s);
}

// rfind at position 0 tests for a prefix; an empty pattern matches every text.
bool Begins(const std::string& s, const char* pattern) { return s.rfind(pattern, 0) == 0; }

// The first pattern the text begins with gives its result.
std::optional<int> ByPrefix(const std::string& s, std::initializer_list<std::pair<const char*, int>> table) {
    for (const auto& [pattern, result] : table)
        if (Begins(s, pattern)) return result;
    return std::nullopt;
}

const std::string kNdp = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\";

std::optional<int> ModernDotNet(const DetectionContext& c) {
    // The per-architecture InstalledVersions key is read in the 32-bit view, under x64 for a
    // 64-bit package and x86 otherwise.
    std::string key = std::string("SOFTWARE\\dotnet\\Setup\\InstalledVersions\\") + (c.package64 ? "x64" : "x86");
    if (!KeyExists(c, key, false)) return std::nullopt;
    key += c.netRuntime ? "\\sharedfx\\Microsoft.NETCore.App" : "\\sharedfx\\Microsoft.WindowsDesktop.App";
    auto names = c.queries.RegistryValueNames(RegistryRoot::LocalMachine, key, false);
    if (!names) return std::nullopt;
    long long largest = -1;
    for (const std::string& name : *names) {
        // Each value name set to 1 is a version such as "6.0.1"; its part before the first dot is
        // the major, and a non-numeric part counts as 0.
        if (!IsOne(c, key, name, false)) continue;
        long long major = WholeNumber(name.substr(0, name.find('.')));
        if (major > largest) largest = major;
    }
    // Majors below 5, or none, give no result so DetectDotNet falls back to the Framework keys. 5
    // maps to 19, and 6 or above to 20; names "5.0.17" and "8.0.2" give 20.
    if (largest < 5) return std::nullopt;
    return largest == 5 ? 19 : 20;
}

}  // namespace

std::optional<int> DetectDotNet(const DetectionContext& c) {
    const bool view = c.package64;
    std::optional<int> index = ModernDotNet(c);
    // The v4 Full install starts at 8, and each ascending threshold the Release number exceeds
    // raises the index. A Release above the third threshold but not the fourth gives 11.
    if (!index && IsOne(c, kNdp + "v4\\Full", "Install", view)) {
        index = 8;
        auto release = Read(c, kNdp + "v4\\Full", "Release", view);
        // A missing or non-DWORD Release reads as 0, leaving the index at 8.
        uint64_t r = release && release->type == RegistryValue::Type::DWord ? release->number : 0;
        static constexpr std::array<uint64_t, 10> kAbove{378388, 378674, 379892, 393294, 394253,
                                                         394801, 460797, 461307, 461807, 528039};
        for (size_t i = 0; i < kAbove.size(); ++i)
            if (r > kAbove[i]) index = 9 + static_cast<int>(i);
    }
    if (!index && IsOne(c, kNdp + "v4\\Client", "Install", view)) index = 7;
    if (index) return index;
    // For older Frameworks each later test overwrites the earlier result. For example, 2.0 plus
    // 3.5 with SP gives 6.
    if (KeyExists(c, "SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v1.0", view)) index = 0;
    if (IsOne(c, kNdp + "v1.1.4322", "Install", view)) index = 1;
    if (IsOne(c, kNdp + "v2.0.50727", "Install", view)) index = 2;
    if (IsOne(c, kNdp + "v3.0\\Setup", "InstallSuccess", view)) index = 3;
    if (IsOne(c, kNdp + "v3.5", "Install", view)) index = IsOne(c, kNdp + "v3.5", "SP", view) ? 6 : 4;
    if (IsOne(c, "SOFTWARE\\Microsoft\\NET Framework Setup\\DotNetClient\\v3.5", "Install", view)) index = 5;
    return index;
}

std::string DetectReader(const DetectionContext& c) {
    const std::string dc = "SOFTWARE\\Adobe\\Acrobat Reader\\DC";
    if (KeyExists(c, dc, false)) {
        // The DC install folder comes from the default value of InstallPath, with trailing
        // backslashes stripped. The reader's file version is returned, or "15" when none can be
        // read.
        std::string folder = Text(c, dc + "\\InstallPath", "", false);
        while (!folder.empty() && folder.back() == '\\') folder.pop_back();
        std::string reader = folder + "\\AcroRd32.exe";
        if (!folder.empty() && c.queries.FolderExists(folder) && c.queries.FileExists(reader)) {
            std::string v = c.fileVersion ? c.fileVersion(reader) : "";
            return v.empty() ? "15" : v;
        }
    }
    auto subkeys = c.queries.RegistrySubkeys(RegistryRoot::LocalMachine, "SOFTWARE\\Adobe\\Acrobat Reader", false);
    std::string bestText;
    // Otherwise the largest numeric subkey name wins: among "10.0", "11.0" and "2015", "2015" wins
    // on its longer whole part.
    for (const std::string& name : subkeys.value_or(std::vector<std::string>{}))
        if (IsDecimalNumber(name) && (bestText.empty() || DecimalLess(bestText, name))) bestText = name;
    if (bestText.empty()) return "0";
    // A four-digit name without a point keeps its last two digits, so "2015" becomes "15"; no
    // numeric subkey gives "0".
    if (bestText.size() == 4 && bestText.find('.') == std::string::npos) return bestText.substr(2);
    return bestText;
}

std::string DetectJava(const DetectionContext& c) {
    // The JRE and JDK keys are read in the 64-bit view first, then the older key names in the
    // package's view.
    std::string found = Text(c, "SOFTWARE\\JavaSoft\\JRE", "CurrentVersion", true);
    if (found.empty()) found = Text(c, "SOFTWARE\\JavaSoft\\JDK", "CurrentVersion", true);
    if (found.empty()) found = Text(c, "SOFTWARE\\JavaSoft\\Java Runtime Environment", "CurrentVersion", c.package64);
    if (found.empty()) found = Text(c, "SOFTWARE\\JavaSoft\\Java Development Kit", "CurrentVersion", c.package64);
    // Only one character after "1." is kept, so "1.8.0_311" gives "8", while "11.0.2" is returned
    // unchanged.
    if (found.size() > 2 && Begins(found, "1.")) return found.substr(2, 1);
    return found.empty() ? "0" : found;
}

std::optional<int> DetectSqlCompact(const DetectionContext& c) {
    const std::string base = "SOFTWARE\\Microsoft\\Microsoft SQL Server Compact Edition\\";
    std::optional<int> index;
    std::string v35 = Text(c, base + "v3.5\\ENU", "DesktopRuntimeVersion", c.package64);
    // A 3.5 runtime starts at 0, and its service-pack level (text or number) starting with "1" or
    // "2" gives 1 or 2. A 4.x runtime overrides all of these with 3.
    if (Begins(v35, "3.5")) {
        index = 0;
        auto sp = Read(c, base + "v3.5\\ENU", "DesktopRuntimeServicePackLevel", c.package64);
        if (sp) {
            std::string level = sp->type == RegistryValue::Type::String ? sp->text : std::to_string(sp->number);
            if (Begins(level, "2")) index = 2;
            if (Begins(level, "1")) index = 1;
        }
    }
    if (Begins(Text(c, base + "v4.0\\ENU", "DesktopRuntimeVersion", c.package64), "4.")) index = 3;
    return index;
}

std::optional<int> DetectSqlExpress(const DetectionContext& c) {
    const bool view = c.package64;
    const std::string server = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\";
    // The Express instance decides first, by its major number. For example, "10.50.2500.0" gives
    // 10, and an unlisted "10.1" falls back to 5.
    std::string v = Text(c, server + "SQLEXPRESS\\MSSQLServer\\CurrentVersion", "CurrentVersion", view);
    if (!v.empty()) {
        long long major = LeadingNumber(v);
        if (major >= 15) return 17;
        if (major == 14) return 16;
        if (major == 13) return 15;
        if (major == 12) return 14;
        if (major == 11) return Begins(v, "11.0.3") || Begins(v, "11.00.3") ? 13 : 12;
        if (major == 10)
            return ByPrefix(
                       v,
                       {{"10.50.4", 11}, {"10.50.2", 10}, {"10.5", 9}, {"10.00.5", 8}, {"10.00.4", 7}, {"10.00.2", 6}})
                .value_or(5);
        if (major == 9) return ByPrefix(v, {{"9.00.5", 4}, {"9.00.4", 3}, {"9.00.3", 2}, {"9.00.2", 1}}).value_or(0);
    }
    // The full product's keys, newest first (160 counts as 2019, the newest name the table has).
    struct Row {
        const char* number;
        const char* product;
        const char* secondValue;
        std::initializer_list<std::pair<const char*, int>> results;
    };
    // Rows are tried newest first. Within a row, the client-tools value is tried before the
    // product value, and the first matching prefix wins. The empty prefix of row 160 matches any
    // non-empty text.
    const Row rows[] = {
        {"150", "SQLServer2019", "Version", {{"15.", 17}}},
        {"160", "SQLServer2019", "Version", {{"", 17}}},
        {"140", "SQLServer2017", "Version", {{"14.", 16}}},
        {"130", "SQLServer2016", "Version", {{"13.", 15}}},
        {"120", "SQLServer2014", "Version", {{"12.", 14}}},
        {"110", "SQLServer2012", "Version", {{"11.0.3", 13}, {"11.00.3", 13}, {"11.", 12}}},
        {"100",
         "SQLServer2008",
         "CurrentVersion",
         {{"10.50.4", 11}, {"10.50.2", 10}, {"10.50", 9}, {"10.00.5", 8}, {"10.00.4", 7}, {"10.00.2", 6}, {"10.0", 5}}},
    };
    for (const Row& row : rows) {
        std::string base = server + row.number;
        if (!KeyExists(c, base, view)) continue;
        // Empty texts are skipped, and a row whose texts match no prefix passes on to the next
        // row.
        for (const std::string& text : {Text(c, base + "\\Tools\\ClientSetup\\CurrentVersion", "CurrentVersion", view),
                                        Text(c, base + "\\" + row.product + "\\CurrentVersion", row.secondValue, view)})
            if (!text.empty())
                if (auto index = ByPrefix(text, row.results)) return index;
    }
    std::string v90 = Text(c, server + "90\\Tools\\ClientSetup\\CurrentVersion", "CurrentVersion", view);
    // The 9.0 client tools come last; empty or unmatched text gives no result.
    return ByPrefix(v90, {{"9.00.5", 4}, {"9.00.4", 3}, {"9.00.3", 2}, {"9.00.2", 1}, {"9.0", 0}});
}

std::optional<int> DetectVisualCpp(const DetectionContext& c) {
    const std::string vs = "SOFTWARE\\Microsoft\\VisualStudio";
    // Without the VisualStudio key in the 32-bit view, no Visual C++ is reported.
    if (!KeyExists(c, vs, false)) return std::nullopt;
    std::string arch = c.package64 ? "x64" : "x86";
    // ia64 is used only for a 64-bit package that lacks the x64 runtime key but has an ia64 one.
    if (c.package64 && !KeyExists(c, vs + "\\14.0\\VC\\Runtimes\\x64", false) &&
        KeyExists(c, vs + "\\14.0\\VC\\Runtimes\\ia64", false))
        arch = "ia64";
    std::string v14 = vs + "\\14.0\\VC\\Runtimes\\" + arch;
    if (KeyExists(c, v14, false)) {
        std::string v = Text(c, v14, "Version", false);
        // "v14.29.30133.00" loses its "v" and is cut one digit after the first dot, giving "14.2"
        // and so 5. Any other text, including an empty one, gives 6.
        if (!v.empty() && (v[0] == 'v' || v[0] == 'V')) v.erase(0, 1);
        size_t dot = v.find('.');
        v = v.substr(0, dot == std::string::npos ? v.size() : dot + 2);
        if (v == "14.0") return 3;
        if (v == "14.1") return 4;
        if (v == "14.2") return 5;
        return 6;
    }
    // Without the 14.0 key, the older runtime keys are tried newest first.
    if (KeyExists(c, vs + "\\15.0\\VC\\Runtimes\\" + arch, false)) return 6;
    if (KeyExists(c, vs + "\\12.0\\VC\\Runtimes\\" + arch, false)) return 2;
    if (KeyExists(c, vs + "\\11.0\\VC\\Runtimes\\" + arch, false)) return 1;
    if (KeyExists(c, vs + "\\10.0\\VC\\VCRedist\\" + arch, false)) return 0;
    return std::nullopt;
}

bool VersionTextSatisfies(const std::string& detected, const std::string& required) {
    // Adobe Reader names become their numbers, so "DC 2019" is compared as "19"; all other texts
    // pass unchanged.
    static const std::pair<const char*, const char*> kReaderNames[] = {
        {"X (10.0)", "10"}, {"XI (11.0)", "11"}, {"DC 2015", "15"}, {"DC 2018", "18"},
        {"DC 2019", "19"},  {"DC 2020", "20"},   {"DC 2021", "21"}};
    std::string need = required;
    for (const auto& [name, number] : kReaderNames)
        if (need == name) need = number;
    auto major = [](const std::string& s) { return WholeNumber(s.substr(0, s.find('.'))); };
    // The majors of both texts are compared. A detected "21.1.20155" satisfies "DC 2015" because
    // 21 >= 15. A non-numeric major reads as 0, so such a requirement is met by any detection.
    return major(detected) >= major(need);
}

}  // namespace checks
