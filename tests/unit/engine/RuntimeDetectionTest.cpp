// The built-in runtimes' detection rules against registry fixtures of installed runtimes: each
// fixture is one machine, and the table says what each rule reads from it.
#include "engine/checks/RuntimeDetection.h"

#include <gtest/gtest.h>

#include "engine/checks/BuiltInRuntimes.h"
#include "tests/unit/engine/ScriptedChecks.h"

using actions::RegistryRoot;
using enginetest::DescribedSystem;

namespace {

// Shorthand for the root every fixture here writes to.
constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;
// Ends in a backslash so version subkeys are appended directly.
const std::string kNdp = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\";

// The second member is an expander that returns an empty string for every text; package64 and
// netRuntime come straight from the caller.
checks::DetectionContext Context(DescribedSystem& q, bool package64 = false, bool netRuntime = false) {
    return {q, [](const std::string&) { return std::string(); }, package64, netRuntime};
}

}  // namespace

// DetectDotNet returns the index of the highest version found, or nothing. The last argument of
// the fixture setters chooses the 64-bit view when true. Values written with false are not seen by
// a 64-bit package, which reads its own view.
TEST(RuntimeDetection, DotNet) {
    struct Case {
        const char* what;
        std::function<void(DescribedSystem&)> machine;
        bool package64;
        bool netRuntime;
        std::optional<int> index;
    } cases[] = {
        {"nothing", [](DescribedSystem&) {}, false, false, std::nullopt},
        {"4.8 by its release",
         [](DescribedSystem& q) {
             q.SetDWord(kLm, kNdp + "v4\\Full", "Install", 1, false);
             q.SetDWord(kLm, kNdp + "v4\\Full", "Release", 528040, false);
         },
         false, false, 18},
        {"4.5 by its release",
         [](DescribedSystem& q) {
             q.SetDWord(kLm, kNdp + "v4\\Full", "Install", 1, false);
             q.SetDWord(kLm, kNdp + "v4\\Full", "Release", 378389, false);
         },
         false, false, 9},
        {"the 64-bit package reads its own view",
         [](DescribedSystem& q) { q.SetDWord(kLm, kNdp + "v4\\Full", "Install", 1, false); }, true, false,
         std::nullopt},
        {"4.0 client", [](DescribedSystem& q) { q.SetDWord(kLm, kNdp + "v4\\Client", "Install", 1, false); }, false,
         false, 7},
        {"3.5 SP1 beats 2.0",
         [](DescribedSystem& q) {
             q.SetDWord(kLm, kNdp + "v2.0.50727", "Install", 1, false);
             q.SetDWord(kLm, kNdp + "v3.5", "Install", 1, false);
             q.SetDWord(kLm, kNdp + "v3.5", "SP", 1, false);
         },
         false, false, 6},
        {"1.0 by its policy key",
         [](DescribedSystem& q) { q.AddKey(kLm, "SOFTWARE\\Microsoft\\.NETFramework\\Policy\\v1.0", false); }, false,
         false, 0},
        {"only a .NET 6 desktop runtime",
         [](DescribedSystem& q) {
             std::string key = "SOFTWARE\\dotnet\\Setup\\InstalledVersions\\x86";
             q.AddKey(kLm, key, false);
             // The fixture's maps are keyed by root, upper-cased path and view, so entries written
             // directly must upper-case the path to be found. Here "7.0.1" has the DWORD 0 and is
             // not counted, which leaves 6.0.5 as the highest.
             q.valueNames[{kLm, text::UpperCase(key + "\\sharedfx\\Microsoft.WindowsDesktop.App"), false}] = {
                 "5.0.17", "6.0.5", "7.0.1"};
             q.SetDWord(kLm, key + "\\sharedfx\\Microsoft.WindowsDesktop.App", "5.0.17", 1, false);
             q.SetDWord(kLm, key + "\\sharedfx\\Microsoft.WindowsDesktop.App", "6.0.5", 1, false);
             q.SetDWord(kLm, key + "\\sharedfx\\Microsoft.WindowsDesktop.App", "7.0.1", 0, false);
         },
         false, false, 20},
        {"-netruntime looks at the runtime instead",
         [](DescribedSystem& q) {
             std::string key = "SOFTWARE\\dotnet\\Setup\\InstalledVersions\\x64";
             q.AddKey(kLm, key, false);
             q.valueNames[{kLm, text::UpperCase(key + "\\sharedfx\\Microsoft.NETCore.App"), false}] = {"5.0.1"};
             q.SetDWord(kLm, key + "\\sharedfx\\Microsoft.NETCore.App", "5.0.1", 1, false);
         },
         true, true, 19},
    };
    for (const Case& c : cases) {
        DescribedSystem q;
        c.machine(q);
        EXPECT_EQ(checks::DetectDotNet(Context(q, c.package64, c.netRuntime)), c.index) << c.what;
    }
}

// With no fixture entries, both rules report the text "0".
TEST(RuntimeDetection, ReaderAndJavaVersionTexts) {
    DescribedSystem none;
    EXPECT_EQ(checks::DetectReader(Context(none)), "0");
    EXPECT_EQ(checks::DetectJava(Context(none)), "0");

    DescribedSystem reader;
    reader.subkeys[{kLm, text::UpperCase("SOFTWARE\\Adobe\\Acrobat Reader"), false}] = {"11.0", "2015", "DC"};
    // Numbers compare by value: 2015 beats 11.0, and a four-digit year is reported by its last two
    // digits.
    EXPECT_EQ(checks::DetectReader(Context(reader)), "15");
    // Subkeys that are numbers compare by value, not as texts; others are passed over.
    const std::pair<std::vector<std::string>, std::string> numbered[] = {
        {{"9.0", "10.0", "DC"}, "10.0"}, {{"11.0", "11.5", "11.25"}, "11.5"}, {{"011.0", "9.9"}, "011.0"},
        {{"2015", "2017", "99"}, "17"},  {{"1.2.3", "X", "7."}, "7."},        {{"7", "7.0"}, "7"},
    };
    for (const auto& [subkeys, expected] : numbered) {
        DescribedSystem s;
        s.subkeys[{kLm, text::UpperCase("SOFTWARE\\Adobe\\Acrobat Reader"), false}] = subkeys;
        EXPECT_EQ(checks::DetectReader(Context(s)), expected) << subkeys.front();
    }

    DescribedSystem dc;
    dc.AddKey(kLm, "SOFTWARE\\Adobe\\Acrobat Reader\\DC", false);
    dc.SetString(kLm, "SOFTWARE\\Adobe\\Acrobat Reader\\DC\\InstallPath", "", "C:\\Reader\\", false);
    dc.existingFolders.insert("C:\\Reader");
    dc.files.insert("C:\\Reader\\AcroRd32.exe");
    // The install folder and executable exist but carry no version, and the result still comes
    // from the "DC" subkey.
    EXPECT_EQ(checks::DetectReader(Context(dc)), "15");  // a file without a version resource

    struct Java {
        const char* key;
        bool view64;
        const char* version;
        const char* detected;
    } javas[] = {
        {"SOFTWARE\\JavaSoft\\JRE", true, "17", "17"},
        {"SOFTWARE\\JavaSoft\\JDK", true, "21.0.1", "21.0.1"},
        {"SOFTWARE\\JavaSoft\\Java Runtime Environment", false, "1.8", "8"},
        {"SOFTWARE\\JavaSoft\\Java Development Kit", false, "1.7", "7"},
    };
    // The first two keys are read from the 64-bit view and the last two from the other view. A
    // "1." prefix is dropped, so "1.8" reads as "8".
    for (const Java& j : javas) {
        DescribedSystem q;
        q.SetString(kLm, j.key, "CurrentVersion", j.version, j.view64);
        EXPECT_EQ(checks::DetectJava(Context(q)), j.detected) << j.key;
    }

    struct Compare {
        const char* detected;
        const char* required;
        bool present;
    } compares[] = {{"17", "8", true},          {"8", "17", false},      {"15", "DC 2015", true},
                    {"11.0", "DC 2015", false}, {"21", "DC 2021", true}, {"10.1", "X (10.0)", true},
                    {"0", "5.0", false},        {"abc", "0", true}};
    for (const Compare& c : compares)
        EXPECT_EQ(checks::VersionTextSatisfies(c.detected, c.required), c.present)
            << c.detected << " vs " << c.required;
}

// Both rules run on every machine, and each case shows that neither rule is affected by the
// other's keys.
TEST(RuntimeDetection, SqlServer) {
    const std::string compact = "SOFTWARE\\Microsoft\\Microsoft SQL Server Compact Edition\\";
    const std::string server = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\";
    struct Case {
        const char* what;
        std::function<void(DescribedSystem&)> machine;
        std::optional<int> compactIndex;
        std::optional<int> expressIndex;
    } cases[] = {
        {"nothing", [](DescribedSystem&) {}, std::nullopt, std::nullopt},
        {"Compact 3.5 SP2",
         [&](DescribedSystem& q) {
             q.SetString(kLm, compact + "v3.5\\ENU", "DesktopRuntimeVersion", "3.5.8080.0", false);
             q.SetString(kLm, compact + "v3.5\\ENU", "DesktopRuntimeServicePackLevel", "2", false);
         },
         2, std::nullopt},
        {"Compact 4.0",
         [&](DescribedSystem& q) {
             q.SetString(kLm, compact + "v4.0\\ENU", "DesktopRuntimeVersion", "4.0.8876.1", false);
         },
         3, std::nullopt},
        {"Express 2008 R2 SP2",
         [&](DescribedSystem& q) {
             q.SetString(kLm, server + "SQLEXPRESS\\MSSQLServer\\CurrentVersion", "CurrentVersion", "10.50.4000.0",
                         false);
         },
         std::nullopt, 11},
        {"Express 2012 SP1",
         [&](DescribedSystem& q) {
             q.SetString(kLm, server + "SQLEXPRESS\\MSSQLServer\\CurrentVersion", "CurrentVersion", "11.0.3000.0",
                         false);
         },
         std::nullopt, 13},
        {"Express 2019",
         [&](DescribedSystem& q) {
             q.SetString(kLm, server + "SQLEXPRESS\\MSSQLServer\\CurrentVersion", "CurrentVersion", "15.0.2000.5",
                         false);
         },
         std::nullopt, 17},
        {"full product 2016 by its tools",
         [&](DescribedSystem& q) {
             // The numbered base key plus the client tools' CurrentVersion identify the full
             // product; the 2008 case below reads a second value under its own subkey instead.
             q.AddKey(kLm, server + "130", false);
             q.SetString(kLm, server + "130\\Tools\\ClientSetup\\CurrentVersion", "CurrentVersion", "13.0.1601.5",
                         false);
         },
         std::nullopt, 15},
        {"full product 2008 by its second value",
         [&](DescribedSystem& q) {
             q.AddKey(kLm, server + "100", false);
             q.SetString(kLm, server + "100\\SQLServer2008\\CurrentVersion", "CurrentVersion", "10.00.4000", false);
         },
         std::nullopt, 7},
        {"2005 tools without a base key",
         [&](DescribedSystem& q) {
             // The tools value alone is enough; no numbered base key is added here.
             q.SetString(kLm, server + "90\\Tools\\ClientSetup\\CurrentVersion", "CurrentVersion", "9.00.3042", false);
         },
         std::nullopt, 2},
    };
    for (const Case& c : cases) {
        DescribedSystem q;
        c.machine(q);
        EXPECT_EQ(checks::DetectSqlCompact(Context(q)), c.compactIndex) << c.what;
        EXPECT_EQ(checks::DetectSqlExpress(Context(q)), c.expressIndex) << c.what;
    }
}

// A 32-bit package misses a runtime registered only for x64, while a 64-bit package finds it. A
// 64-bit package also accepts an ia64 key when x64 is missing.
TEST(RuntimeDetection, VisualCpp) {
    const std::string vs = "SOFTWARE\\Microsoft\\VisualStudio";
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        const char* version14;  // the 14.0 key's "Version", when it exists
        bool package64;
        std::optional<int> index;
    } cases[] = {
        {"no VisualStudio key", {}, nullptr, false, std::nullopt},
        {"2010", {vs, vs + "\\10.0\\VC\\VCRedist\\x86"}, nullptr, false, 0},
        {"2013 for x64 only: a 32-bit package misses it",
         {vs, vs + "\\12.0\\VC\\Runtimes\\x64"},
         nullptr,
         false,
         std::nullopt},
        {"2013 for x64", {vs, vs + "\\12.0\\VC\\Runtimes\\x64"}, nullptr, true, 2},
        {"14.0 with version v14.29 is 2019", {vs, vs + "\\14.0\\VC\\Runtimes\\x86"}, "v14.29.30133.00", false, 5},
        {"14.0 with version 14.38 is 2022", {vs, vs + "\\14.0\\VC\\Runtimes\\x86"}, "14.38.33130.00", false, 6},
        {"14.0 with version 14.0 is 2015", {vs, vs + "\\14.0\\VC\\Runtimes\\x86"}, "14.0.24215", false, 3},
        {"ia64 when x64 is missing", {vs, vs + "\\14.0\\VC\\Runtimes\\ia64"}, nullptr, true, 6},
    };
    for (const Case& c : cases) {
        DescribedSystem q;
        for (const std::string& k : c.keys) q.AddKey(kLm, k, false);
        // The version is set on the last key listed, the Runtimes key, and a leading "v" is
        // accepted. With the 14.0 key, 14.29 gives 5, 14.38 gives 6 and 14.0 gives 3.
        if (c.version14) q.SetString(kLm, c.keys.back(), "Version", c.version14, false);
        EXPECT_EQ(checks::DetectVisualCpp(Context(q, c.package64)), c.index) << c.what;
    }
}

// Each ini asks for one runtime. Without a version, defaults apply, as the "AR=1" and "Java=1"
// names show.
TEST(RuntimeDetection, NamesInMessages) {
    struct Case {
        const char* ini;
        const char* name;
    } cases[] = {
        {"dotNET=1\r\ndotNETVersion=18", ".NET Framework 4.8 (x86)"},
        {"dotNET=1\r\ndotNETVersion=20\r\nSystemType=1", ".NET 6.0 (x64)"},
        {"dotNET=1\r\ndotNETVersion=18\r\nSetupParameters=-noplatform", ".NET Framework 4.8"},
        {"AR=1", "Adobe Reader 3.0"},
        {"AR=1\r\nARVersion=DC 2015", "Adobe Reader DC 2015"},
        {"Java=1", "Java (JRE) 8"},
        {"SQL=1\r\nSQLVersion=3", "SQL Server Compact 4.0"},
        {"SQLE=1\r\nSQLEVersion=9", "SQL Server Express 2008 R2 (x86)"},
        {"VisualCpp=1\r\nVisualCppVersion=6\r\nSystemType=1",
         "Microsoft Visual C++ 2022 Redistributable Package (x64)"},
    };
    for (const Case& c : cases) {
        engine::RunState s = enginetest::CheckState(std::string("[Setup]\r\n") + c.ini + "\r\n");
        DescribedSystem q;
        // The package bitness comes from the run state, so SystemType=1 gives the "(x64)" names,
        // and -noplatform drops the platform suffix.
        checks::DetectionContext detection = Context(q, s.package64);
        auto runtimes = checks::RequiredRuntimes(s, detection);
        ASSERT_EQ(runtimes.size(), 1u) << c.ini;
        EXPECT_EQ(runtimes[0].name, c.name);
        // The fixture is empty, so every required runtime is absent.
        EXPECT_FALSE(runtimes[0].present()) << c.ini;
    }
}
