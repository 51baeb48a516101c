// The Setup configuration file as the build writes it: section order, keys written only under
// their conditions, the Windows Server 2003 rule, records, scrambled fields and [License].
#include <gtest/gtest.h>

#include "builder/package/SetupConfigWriter.h"
#include "shared/package/Scramble.h"
#include "shared/text/Text.h"
#include "tests/unit/builder/BuildFixture.h"

namespace build {
namespace {

using testing::BuildFixture;

// The default facts give a BDID of "240517", both flags false and no font file. Other tests set
// the second field to switch on scrambling, and use the fourth field to name a font file for
// [GUI].
ini::IniDocument Write(const BuildFixture& f, ConfigFacts facts = {"240517", false, false, {}}) {
    return WriteSetupConfig(f.project, f.context, facts);
}

// Keeps document order, so that tests compare the sequence of sections and not just their
// presence.
std::vector<std::string> SectionNames(const ini::IniDocument& doc) {
    std::vector<std::string> names;
    for (const ini::Section& s : doc.Sections()) names.push_back(s.name);
    return names;
}

TEST(SetupConfig, SectionsComeInTheOrderTheEnginesExpect) {
    BuildFixture f;
    project::Project& p = f.project;
    p.dialogLicense = true;
    p.license = "https://example.com/eula";
    p.customComponents = true;
    p.components = {{"Core", "d", "$AllFiles", "", "No", "Yes"}};
    p.prerequisites = {{"Tool", "cmd", "Any", "All conditions must succeed", "No", "1. File exists|a|b|;"}};
    p.shortcuts = {{"<Desktop>", "App", "<InstallDir>\\app.exe", "", "", "", "", "0", "Normal", "No"}};
    p.registry = {{"HKCU\\Software\\X", "v", "REG_SZ", "d", "Yes", "Yes", "Default"}};
    p.iniValues = {{"<InstallDir>\\a.ini", "S", "K", "V", "Yes", "Yes", "No"}};
    p.variables = {{"<V>", "", "", "STRING", "x", "Default"}};
    p.commands = {{"<InstallDir>\\a.exe", "/q", "Normal", "After Installation", "Yes", "Any", "No"}};
    p.extensions = {{"abc", "<InstallDir>\\a.exe", "A file", "", "0"}};
    p.environments = {{"PATH", "<InstallDir>", "Append", "Yes", "Default"}};
    p.others = {{"Font", "<FontsDir>\\a.ttf", "Yes"}};
    ini::IniDocument doc = Write(f);
    // [Files] is written by hand after WriteSetupConfig, so it is expected last in the order.
    doc.WriteString("Files", "0", "<InstallDir>\\a.txt?11");
    // WriteFileCounts runs after [Files] exists, yet TotalFiles is expected inside [Setup] at the
    // front rather than in a new section at the end.
    WriteFileCounts(doc, p, FilesPlan{{}, {}, 1, 0, 1}, {10, 0, 0});
    std::vector<std::string> expected = {"Setup",        "GUI",    "License",    "Prerequisites", "Shortcuts",
                                         "Registry",     "INI",    "Variables",  "Commands",      "Extensions",
                                         "Environments", "Others", "Components", "Files"};
    EXPECT_EQ(SectionNames(doc), expected);
    EXPECT_EQ(doc.ReadString("Setup", "TotalFiles"), "1") << "late keys still land in [Setup]";
    // VIVer is "8.6" although the test sets nothing for it. BDID comes from the first field of the
    // facts.
    EXPECT_EQ(doc.ReadString("Setup", "VIVer"), "8.6");
    EXPECT_EQ(doc.ReadString("Setup", "BDID"), "240517");
}

TEST(SetupConfig, SectionsWithoutEntriesAreAbsent) {
    BuildFixture f;
    ini::IniDocument doc = Write(f);
    // With the fixture's plain project only [Setup] and [GUI] are written; every other section
    // appears only when it has entries.
    EXPECT_EQ(SectionNames(doc), (std::vector<std::string>{"Setup", "GUI"}));
}

TEST(SetupConfig, WindowsServer2003GoesWithXpOrServer2008) {
    struct Case {
        std::vector<const char*> ticked;
        bool server2003;
    };
    // "Windows Server 2003" is expected when XP or Server 2008 is ticked, but not for Server 2008
    // R2 alone.
    const Case cases[] = {
        {{"Windows 10"}, false},
        {{"Windows XP"}, true},
        {{"Windows Server 2008"}, true},
        {{"Windows Server 2008 R2"}, false},
        {{"Windows XP", "Windows Server 2008", "Windows 11"}, true},
    };
    for (const Case& c : cases) {
        BuildFixture f;
        // All operating-system flags are cleared, then ticked by matching names, because index i
        // of the flag array corresponds to kOperatingSystems[i].
        f.project.operatingSystems = {};
        for (const char* name : c.ticked)
            for (size_t i = 0; i < project::kOperatingSystems.size(); ++i)
                if (project::kOperatingSystems[i] == name) f.project.operatingSystems[i] = true;
        ini::IniDocument doc = Write(f);
        EXPECT_EQ(doc.HasKey("Setup", "Windows Server 2003"), c.server2003) << c.ticked.front();
        if (c.server2003) EXPECT_EQ(doc.ReadString("Setup", "Windows Server 2003"), "1");
        for (const char* name : c.ticked) EXPECT_EQ(doc.ReadString("Setup", name), "1") << name;
        size_t versionKeys = 0;
        // Equality with the ticked count also shows that the added "Windows Server 2003" key is
        // not one of the listed names; otherwise the XP case would count two keys.
        for (std::string_view name : project::kOperatingSystems) versionKeys += doc.HasKey("Setup", name);
        EXPECT_EQ(versionKeys, c.ticked.size()) << "unticked versions are absent";
    }
}

TEST(SetupConfig, ConditionalKeysFollowTheirSwitches) {
    BuildFixture f;
    project::Project& p = f.project;
    ini::IniDocument plain = Write(f);
    // The plain project writes none of these keys, but IfInstalled and SilentInstall do appear, as
    // "0".
    for (const char* absent :
         {"CheckVersions",       "CheckMinVer",      "ShowAddRemove", "UninstallURL", "UpdateURL",        "CloseApp",
          "CloseApp2",           "dotNET",           "DataFileName",  "DataFileSize", "SetupParameters",  "LaunchFile",
          "CustomAction",        "RestartComputer",  "DataSens",      "Icon",         "CustomComponents", "SourceFiles",
          "CheckUpdateOnLaunch", "UpdaterParameters"})
        EXPECT_FALSE(plain.HasKey("Setup", absent)) << absent;
    EXPECT_EQ(plain.ReadString("Setup", "IfInstalled"), "0");
    EXPECT_EQ(plain.ReadString("Setup", "SilentInstall"), "0");

    p.upgradeMode = true;
    p.checkMinVer = "1.2";
    p.uninstall = true;
    p.visitUninstallPage = true;
    p.uninstallUrl = "https://example.com/bye";
    p.updater = true;
    p.checkUpdateOnLaunch = true;
    p.checkUpdaterParam = "?id=<AppVersion>";  // not passed: written empty
    p.packageType = project::kDataBeside;
    p.dataFileName = "Data.zip";
    // Each entry holds a tick, a number and a link. The expectations map Acrobat's number to a
    // text label, Java's to another value, and dotNET's unchanged.
    p.fixedPrerequisites[project::kAcrobat] = {true, 5, "https://get.example/ar"};
    p.fixedPrerequisites[project::kJava] = {true, 3, ""};
    p.fixedPrerequisites[project::kDotNet] = {true, 18, ""};
    p.theme = project::kThemeSilent;
    // Each combo item is followed by "##", including the last one.
    p.customComboBoxItems = {"One", "Two"};
    // Only the file name of the icon is kept, placed under <InstallDir>.
    p.iconFile = "art\\product.ico";
    // With both flags true, DataSens is written as "1".
    ini::IniDocument doc = Write(f, {"240517", true, true, {}});
    EXPECT_FALSE(doc.HasKey("Setup", "IfInstalled"));
    EXPECT_EQ(doc.ReadString("Setup", "CheckMinVer"), "1.2");
    EXPECT_EQ(doc.ReadString("Setup", "UninstallURL"), "https://example.com/bye");
    EXPECT_FALSE(doc.HasKey("Setup", "UninstallSettingsCommand"));
    EXPECT_EQ(doc.ReadString("Setup", "CheckUpdateOnLaunch"), "1");
    EXPECT_TRUE(doc.HasKey("Setup", "CheckUpdaterParam"));
    EXPECT_EQ(doc.ReadString("Setup", "CheckUpdaterParam", "x"), "");
    EXPECT_FALSE(doc.HasKey("Setup", "UpdateSmartMethod"));
    EXPECT_EQ(doc.ReadString("Setup", "DataFileName"), "Data.zip");
    EXPECT_EQ(doc.ReadString("Setup", "DataFileSize"), "0");
    EXPECT_EQ(doc.ReadString("Setup", "ARVersion"), "X (10.0)") << "Acrobat versions are written as text";
    EXPECT_EQ(doc.ReadString("Setup", "JavaVersion"), "11");
    EXPECT_EQ(doc.ReadString("Setup", "dotNETVersion"), "18") << "others by position";
    EXPECT_EQ(doc.ReadString("Setup", "LinkAR"), "https://get.example/ar");
    EXPECT_EQ(doc.ReadString("Setup", "SilentInstall"), "1");
    EXPECT_EQ(doc.ReadString("Setup", "CustomComboBoxItems"), "One##Two##");
    EXPECT_EQ(doc.ReadString("Setup", "DataSens"), "1");
    EXPECT_EQ(doc.ReadString("Setup", "Icon"), "<InstallDir>\\product.ico");
}

// appName resolves <YEAR> ("2024" in the fixture's context). appVersion then gets the unresolved
// name "Demo <YEAR>", so variables are expanded in a single pass. The company name stays as typed,
// and the install folder is only trimmed.
TEST(SetupConfig, ProductTextsGoThroughGetFullStrAndOthersStayAsTyped) {
    BuildFixture f;
    f.project.appName = "Demo <YEAR>";
    f.project.appVersion = "<AppName> v2";
    f.project.companyName = "<AppName> Inc";
    f.project.installDir = "  <ProgramFiles>\\<AppName>  ";
    ini::IniDocument doc = Write(f);
    EXPECT_EQ(doc.ReadString("Setup", "AppName"), "Demo 2024");
    EXPECT_EQ(doc.ReadString("Setup", "AppVersion"), "Demo <YEAR> v2");
    EXPECT_EQ(doc.ReadString("Setup", "CompanyName"), "<AppName> Inc");
    EXPECT_EQ(doc.ReadString("Setup", "InstallDir"), "<ProgramFiles>\\<AppName>") << "trimmed, variables kept";
}

TEST(SetupConfig, SensitiveFieldsAreScrambledOnlyWithDataSens) {
    BuildFixture f;
    f.project.commands = {{"<InstallDir>\\a.exe", "/key secret", "Hide", "After Installation", "Yes", "Any", "No"}};
    f.project.prerequisites = {
        {"Tool", "https://x/t.exe", "Any", "All conditions must succeed", "No", "1. File exists|a|b|;"}};
    // The same project is written twice. In the scrambled run, package::Scramble applied to a
    // stored field is expected to give back the original text.
    for (bool scramble : {false, true}) {
        ini::IniDocument doc = Write(f, {"240517", scramble, false, {}});
        std::vector<std::string> command = text::SplitRecord(doc.ReadString("Commands", "0"));
        std::vector<std::string> prerequisite = text::SplitRecord(doc.ReadString("Prerequisites", "0"));
        // The ASSERTs stop the test before the records are indexed, if they split into fewer
        // fields.
        ASSERT_EQ(command.size(), 7u);
        ASSERT_EQ(prerequisite.size(), 6u);
        auto shown = [scramble](const std::string& stored) { return scramble ? package::Scramble(stored) : stored; };
        EXPECT_EQ(shown(command[0]), "<InstallDir>\\a.exe");
        EXPECT_EQ(shown(command[1]), "/key secret");
        EXPECT_EQ(command[2], "Hide") << "only file and parameters are scrambled";
        EXPECT_EQ(prerequisite[0], "Tool");
        EXPECT_EQ(shown(prerequisite[1]), "https://x/t.exe");
        EXPECT_EQ(prerequisite[2], "Any");
        EXPECT_EQ(shown(prerequisite[5]), "1. File exists|a|b|;");
        // This proves that the scrambled run really changed the field, so the round trip cannot
        // pass trivially.
        if (scramble) EXPECT_NE(command[1], "/key secret");
    }
}

// Location and name merge into "<Desktop>\My App.lnk", turning the 10 input fields into 9 while
// the rest keep their order.
TEST(SetupConfig, ShortcutLocationAndNameBecomeOneFile) {
    EXPECT_EQ(ShortcutConfigRecord({"<Desktop>", "My App", "<InstallDir>\\a.exe", "desc", "-x", "<InstallDir>", "", "0",
                                    "Normal", "Yes"}),
              (project::Record{"<Desktop>\\My App.lnk", "<InstallDir>\\a.exe", "desc", "-x", "<InstallDir>", "", "0",
                               "Normal", "Yes"}));
}

// FontFile is expected in [GUI] only for the classic theme with a font other than Verdana.
TEST(SetupConfig, FontFileOnlyWithClassicAndAnotherFontThanVerdana) {
    struct Case {
        int theme;
        const char* font;
        bool written;
    };
    const Case cases[] = {{project::kThemeClassic, "Segoe", true},
                          {project::kThemeClassic, "Verdana", false},
                          {project::kThemeModern, "Segoe", false}};
    for (const Case& c : cases) {
        BuildFixture f;
        f.project.theme = c.theme;
        f.project.wizardTemplate.fontName = c.font;
        ini::IniDocument doc = Write(f, {"240517", false, false, "brand.ttf"});
        EXPECT_EQ(doc.HasKey("GUI", "FontFile"), c.written) << c.theme << " " << c.font;
    }
}

TEST(SetupConfig, LicenseNamesTheFilesThatTravelAndTheRestAsTyped) {
    BuildFixture f;
    f.PutProjectFile("eula.rtf", "{\\rtf1 en}");
    f.PutProjectFile("eula-de.rtf", "{\\rtf1 de}");
    f.project.dialogLicense = true;
    f.project.languages = {"English", "German", "French"};
    struct Case {
        const char* field;
        std::vector<std::pair<const char*, const char*>> keys;
    };
    // The field holds a default part, then after "#" pairs of the form Language[target]. Targets
    // that exist become "L<key>.rtf", while addresses and missing files stay as typed. Without a
    // default part, "(Default)" is written empty.
    const Case cases[] = {
        {"eula.rtf", {{"(Default)", "L(Default).rtf"}}},
        {"https://example.com/eula", {{"(Default)", "https://example.com/eula"}}},
        {"missing.rtf", {{"(Default)", "missing.rtf"}}},
        {"eula.rtf#German[eula-de.rtf]French[https://example.fr/cgu]",
         {{"(Default)", "L(Default).rtf"}, {"German", "LGerman.rtf"}, {"French", "https://example.fr/cgu"}}},
        {"German[eula-de.rtf]", {{"(Default)", ""}, {"German", "LGerman.rtf"}}},
    };
    // One fixture serves all cases; only the license field changes between them.
    for (const Case& c : cases) {
        f.project.license = c.field;
        ini::IniDocument doc = Write(f);
        const ini::Section* license = doc.FindSection("License");
        ASSERT_NE(license, nullptr) << c.field;
        // Entries are compared by position, so "(Default)" must come first.
        ASSERT_EQ(license->entries.size(), c.keys.size()) << c.field;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(license->entries[i].key, c.keys[i].first) << c.field;
            EXPECT_EQ(license->entries[i].value, c.keys[i].second) << c.field;
        }
    }
    // Unticking the license page removes the whole [License] section.
    f.project.dialogLicense = false;
    EXPECT_FALSE(Write(f).HasSection("License"));
}

TEST(SetupConfig, FileCountsAndComponentSizes) {
    BuildFixture f;
    // The plan's last three numbers give TotalFiles 7, SourceFiles 4 and AddonFiles 3. For sizes,
    // AddonSize is expected to be 250, which is 1000 − 600 − 150.
    FilesPlan plan{{}, {}, 7, 4, 3};
    ini::IniDocument doc;
    WriteFileCounts(doc, f.project, plan, {1000, 600, 150});
    EXPECT_EQ(doc.ReadString("Setup", "TotalFiles"), "7");
    EXPECT_EQ(doc.ReadString("Setup", "TotalSize"), "1000");
    // Without custom components, neither the source counts nor the add-on counts are written.
    EXPECT_FALSE(doc.HasKey("Setup", "SourceFiles"));

    f.project.customComponents = true;
    ini::IniDocument components;
    WriteFileCounts(components, f.project, plan, {1000, 600, 150});
    EXPECT_EQ(components.ReadString("Setup", "SourceFiles"), "4");
    EXPECT_EQ(components.ReadString("Setup", "AddonFiles"), "3");
    EXPECT_EQ(components.ReadString("Setup", "SourceSize"), "600");
    EXPECT_EQ(components.ReadString("Setup", "AddonSize"), "250");
}

}  // namespace
}  // namespace build
