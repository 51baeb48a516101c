/*
 * Builds uninstall logs in memory and reads them back through Document(), an ini document whose
 * sections hold the records. Append numbers records per section; some sections number every
 * record, while others keep one copy of a text, compared without regard to case.
 * WithdrawContainedKeys empties earlier registry key records, line breaks are turned into "<#>",
 * and Save writes UTF-8 with a BOM and CRLF. A log can also continue from a parsed earlier log.
 * The GeneralKeys fixture feeds a configuration, a language file and a placeholder replacer to
 * WriteGeneralKeys, then checks which [General], [Messages] and [Updater] keys appear, in what
 * order, and with what values.
 */
#include "engine/actions/UninstallLog.h"

#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "tests/support/TempDir.h"

namespace {

using actions::LogSection;
using actions::UninstallLog;

// "<absent>" tells a missing key from an empty value, which matters because withdrawn records read
// as "".
std::string Read(const UninstallLog& log, std::string_view section, std::string_view key) {
    return log.Document().ReadString(section, key, "<absent>");
}

// Counted sections number every record, duplicates included; the others keep one copy of a text.
TEST(UninstallLog, CountedSectionsWriteDuplicatesOtherSectionsDoNot) {
    // Files gets keys 0 and 1 for the same path twice. In ActiveX the second x.ocx differs only in
    // case and is dropped, so y.ocx takes key 1 and the count is 2. Two empty Wallpaper texts
    // leave one key. Contains ignores case but looks only in the section it is given.
    UninstallLog log;
    log.Append(LogSection::Files, "C:\\App\\a.txt");
    log.Append(LogSection::Files, "C:\\App\\a.txt");
    log.Append(LogSection::Folders, "C:\\App");
    log.Append(LogSection::ActiveX, "C:\\App\\x.ocx");
    log.Append(LogSection::ActiveX, "c:\\app\\X.OCX");
    log.Append(LogSection::ActiveX, "C:\\App\\y.ocx");
    log.Append(LogSection::Wallpaper, "");
    log.Append(LogSection::Wallpaper, "");

    EXPECT_EQ(Read(log, "Files", "0"), "C:\\App\\a.txt");
    EXPECT_EQ(Read(log, "Files", "1"), "C:\\App\\a.txt");
    EXPECT_EQ(Read(log, "Folders", "0"), "C:\\App");
    EXPECT_EQ(log.Document().KeyCount("ActiveX"), 2u);
    EXPECT_EQ(Read(log, "ActiveX", "1"), "C:\\App\\y.ocx");
    EXPECT_EQ(log.Document().KeyCount("Wallpaper"), 1u);
    EXPECT_TRUE(log.Contains(LogSection::Files, "c:\\APP\\A.TXT"));
    EXPECT_FALSE(log.Contains(LogSection::Folders, "C:\\App\\a.txt"));
}

// Withdrawal empties the earlier records of the key and of its parents: whole key names, ignoring
// case, in the same view and root. A sibling whose name merely begins the same, a child and another
// view stay. The counter keeps going, so later records never reuse an emptied key; with
// "-nocheckregkeys" nothing is emptied.
TEST(UninstallLog, WithdrawContainedKeys) {
    struct Case {
        std::string record;
        bool withdrawn;
    };
    // Withdrawn are the key "Software\Acme\App\Settings" and its parents "Acme\App" and "Acme",
    // compared without regard to case. "Ac" and "Acme\Ap" only start the same, "Deep" is a child,
    // and the last two differ in view or root.
    const std::vector<Case> cases = {
        {"DHKEY_CURRENT_USER\\Software\\Acme", true},
        {"DHKEY_CURRENT_USER\\software\\ACME\\App", true},
        {"DHKEY_CURRENT_USER\\Software\\Acme\\App\\Settings", true},
        {"DHKEY_CURRENT_USER\\Software\\Ac", false},
        {"DHKEY_CURRENT_USER\\Software\\Acme\\Ap", false},
        {"DHKEY_CURRENT_USER\\Software\\Acme\\App\\Settings\\Deep", false},
        {"DHKEY_CURRENT_USER\\Software\\Other", false},
        {"6HKEY_CURRENT_USER\\Software\\Acme", false},
        {"DHKEY_LOCAL_MACHINE\\Software\\Acme", false},
    };
    // The flag passed to the constructor is the "-nocheckregkeys" switch: false empties the
    // matching records, and true keeps every record.
    for (bool noCheck : {false, true}) {
        UninstallLog log(noCheck);
        for (const Case& c : cases) log.Append(LogSection::RegistryKeys, c.record);
        log.WithdrawContainedKeys(
            {logformat::RegistryView::Default, reg::Root::CurrentUser, "Software\\Acme\\App\\Settings"});
        // The counter continues after the withdrawal, so this record gets key 9, cases.size(),
        // rather than an emptied one.
        log.Append(LogSection::RegistryKeys, "DHKEY_CURRENT_USER\\Software\\New");

        // A withdrawn record keeps its key but reads as "", not "<absent>".
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(Read(log, "RegistryKeys", std::to_string(i)),
                      cases[i].withdrawn && !noCheck ? "" : cases[i].record)
                << cases[i].record << " noCheck " << noCheck;
        EXPECT_EQ(Read(log, "RegistryKeys", std::to_string(cases.size())), "DHKEY_CURRENT_USER\\Software\\New");
    }
}

// A value that holds line breaks stays on one line.
TEST(UninstallLog, LineBreaksAreStoredAsSeparators) {
    UninstallLog log;
    // Both SetText and SetGeneral replace "\r\n" with "<#>", so the value stays on one ini line.
    log.SetText("Messages", "0", "First line\r\nSecond line");
    log.SetGeneral("UninstallURL", "a\r\nb");
    EXPECT_EQ(Read(log, "Messages", "0"), "First line<#>Second line");
    EXPECT_EQ(Read(log, "General", "UninstallURL"), "a<#>b");
}

TEST(UninstallLog, SavesUtf8WithBomAndCrLf) {
    testing_support::TempDir dir;
    UninstallLog log;
    log.SetGeneral("AppName", "Démo");
    log.Append(LogSection::Files, "C:\\App\\é.txt");
    const std::string path = dir / "Uninstall.ini";
    // The file starts with the UTF-8 BOM, and each line ends in CRLF; non-ASCII text is written as
    // its UTF-8 bytes.
    ASSERT_TRUE(log.Save(path));
    std::optional<std::string> bytes = fs::ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes->find("[General]\r\nAppName=Démo\r\n"), std::string::npos);
    EXPECT_NE(bytes->find("[Files]\r\n0=C:\\App\\é.txt\r\n"), std::string::npos);
}

// Overwrite mode continues the previous log: old records stay, new ones follow the section's count.
TEST(UninstallLog, ContinuesPreviousLog) {
    testing_support::TempDir dir;
    UninstallLog previous;
    // Twelve files use keys 0 to 11, so the continued log must put its first new file at 12.
    for (int i = 0; i < 12; ++i) previous.Append(LogSection::Files, "C:\\App\\f" + std::to_string(i));
    previous.Append(LogSection::RegistryValues, "DHKEY_CURRENT_USER\\Software\\A*?v");
    previous.Append(LogSection::ActiveX, "C:\\App\\x.ocx");
    previous.SetGeneral("AppVersion", "1.0");
    const std::string oldPath = dir / "Old.ini";
    ASSERT_TRUE(previous.Save(oldPath));

    // Continuing from the parsed old file: the count of each section carries on. The
    // RegistryValues record goes to key 1, Folders starts at 0, the already-logged x.ocx is not
    // added again so only z.ocx is added, and SetGeneral overwrites the old AppVersion.
    UninstallLog log(ini::IniDocument::Parse(*fs::ReadWholeFile(oldPath)), false);
    log.Append(LogSection::Files, "C:\\App\\new.txt");
    log.Append(LogSection::RegistryValues, "DHKEY_CURRENT_USER\\Software\\B*?w");
    log.Append(LogSection::Folders, "C:\\App\\sub");
    log.Append(LogSection::ActiveX, "C:\\App\\x.ocx");
    log.Append(LogSection::ActiveX, "C:\\App\\z.ocx");
    log.SetGeneral("AppVersion", "2.0");

    EXPECT_EQ(Read(log, "Files", "11"), "C:\\App\\f11");
    EXPECT_EQ(Read(log, "Files", "12"), "C:\\App\\new.txt");
    EXPECT_EQ(Read(log, "RegistryValues", "1"), "DHKEY_CURRENT_USER\\Software\\B*?w");
    EXPECT_EQ(Read(log, "Folders", "0"), "C:\\App\\sub");
    EXPECT_EQ(log.Document().KeyCount("ActiveX"), 2u);
    EXPECT_EQ(Read(log, "General", "AppVersion"), "2.0");
}

// [General], [Messages] and [Updater] with their conditions.
class GeneralKeys : public ::testing::Test {
protected:
    ini::IniDocument config;
    ini::IniDocument language;
    actions::GeneralValues values;

    // Configuration values carry placeholders that Write's replacer has to resolve. The language
    // file gets ten Uninstall texts and 29 Updater texts, and Updater "1" mixes "%n" with "<#>".
    void SetUp() override {
        config.WriteString("Setup", "UninstallSettingsCommand", "<InstallDir>\\reset.exe");
        config.WriteString("Setup", "UninstallURL", "https://example.com/bye?v=<AppVersion>");
        config.WriteString("Setup", "UninstallCloseAppFile", "tray.exe");
        config.WriteString("Setup", "UninstallCloseAppText", "<AppName> Tray");
        config.WriteString("Setup", "UpdateURL", "https://example.com/update.ini");
        config.WriteString("Setup", "CheckUpdaterParam", "?id=<AppVersion>");
        for (int i = 0; i < 10; ++i)
            language.WriteString("Uninstall", std::to_string(i), "Remove <AppName> " + std::to_string(i));
        for (int i = 0; i < 29; ++i) language.WriteString("Updater", std::to_string(i), "U" + std::to_string(i));
        language.WriteString("Updater", "1", "Line one%nLine two<#>Line three");
        values.installDir = "C:\\Program Files\\Demo";
    }

    // The replacer swaps five placeholders, ignoring case; any other text passes through
    // unchanged.
    UninstallLog Write() {
        UninstallLog log;
        actions::WriteGeneralKeys(log, config, language, values, [](std::string_view s) {
            std::string out = text::ReplaceAllNoCase(s, "<AppName>", "Demo");
            out = text::ReplaceAllNoCase(out, "<AppVersion>", "2.0");
            out = text::ReplaceAllNoCase(out, "<GUID>", "{G}");
            out = text::ReplaceAllNoCase(out, "<ProgramGroup>", "C:\\Menu\\Demo");
            return text::ReplaceAllNoCase(out, "<InstallDir>", "C:\\Program Files\\Demo");
        });
        return log;
    }

    // Keys are returned in the order the section holds them, so the tests check the writing order
    // as well as the values.
    std::vector<std::string> GeneralKeyOrder(const UninstallLog& log) {
        std::vector<std::string> keys;
        if (const ini::Section* s = log.Document().FindSection("General"))
            for (const ini::Entry& e : s->entries) keys.push_back(e.key);
        return keys;
    }
};

// With neither the uninstaller nor the updater, eight keys are written, and flags come out as "1"
// or "0". The language's Uninstall texts become [Messages] under the same numbers with
// placeholders replaced. All 29 Updater texts are copied, with "%n" turned into "<#>".
TEST_F(GeneralKeys, WithoutUninstallerOrUpdater) {
    values.currentUser = true;
    values.package64 = true;
    UninstallLog log = Write();
    EXPECT_EQ(GeneralKeyOrder(log), (std::vector<std::string>{"AppName", "AppVersion", "GUID", "CurrentUser", "Admin",
                                                              "x64", "InstallDir", "ProgramGroupDir"}));
    EXPECT_EQ(Read(log, "General", "CurrentUser"), "1");
    EXPECT_EQ(Read(log, "General", "Admin"), "0");
    EXPECT_EQ(Read(log, "General", "x64"), "1");
    EXPECT_EQ(Read(log, "General", "GUID"), "{G}");
    EXPECT_EQ(Read(log, "General", "ProgramGroupDir"), "C:\\Menu\\Demo");
    EXPECT_EQ(Read(log, "Messages", "9"), "Remove Demo 9");
    EXPECT_EQ(Read(log, "Updater", "28"), "U28");
    EXPECT_EQ(Read(log, "Updater", "1"), "Line one<#>Line two<#>Line three");
    EXPECT_EQ(log.Document().KeyCount("Updater"), 29u);
}

// The uninstaller adds MainExecutable between InstallDir and ProgramGroupDir and appends its own
// keys, with SilentUninstall written as SilentMode. UninstallURL is written but stays empty until
// VisitUninstallPage is set, and the CloseApp keys appear only with UninstallCloseApp.
TEST_F(GeneralKeys, UninstallerKeys) {
    values.createUninstaller = true;
    values.mainExecutable = "C:\\Program Files\\Demo\\demo.exe";
    config.WriteFlag("Setup", "SilentUninstall", true);
    config.WriteFlag("Setup", "UninstallForce", true);
    config.WriteFlag("Setup", "UninstallSettings", true);
    config.WriteFlag("Setup", "CloseMainExe", true);
    UninstallLog log = Write();
    EXPECT_EQ(
        GeneralKeyOrder(log),
        (std::vector<std::string>{"AppName", "AppVersion", "GUID", "CurrentUser", "Admin", "x64", "InstallDir",
                                  "MainExecutable", "ProgramGroupDir", "SilentMode", "UninstallForce",
                                  "UninstallRestart", "UninstallSettingsCommand", "UninstallURL", "CloseMainExe"}));
    EXPECT_EQ(Read(log, "General", "SilentMode"), "1");
    EXPECT_EQ(Read(log, "General", "UninstallRestart"), "0");
    EXPECT_EQ(Read(log, "General", "UninstallSettingsCommand"), "C:\\Program Files\\Demo\\reset.exe");
    EXPECT_EQ(Read(log, "General", "UninstallURL"), "");  // "VisitUninstallPage" is off

    config.WriteFlag("Setup", "VisitUninstallPage", true);
    config.WriteFlag("Setup", "UninstallCloseApp", true);
    log = Write();
    EXPECT_EQ(Read(log, "General", "UninstallURL"), "https://example.com/bye?v=2.0");
    EXPECT_EQ(Read(log, "General", "CloseApp"), "tray.exe");
    EXPECT_EQ(Read(log, "General", "CloseAppName"), "Demo Tray");
}

// UpdateFrequency reads "0" without AutoCheckUpdate, "-1" with it and no value configured, and the
// configured number otherwise. AutoSilentUpdate is absent until AutoCheckUpdate is on.
// UpdateSmartMethod appears only with CheckSmartNotification, as "0" by default or the configured
// number. UpdaterParameters appears once configured, placeholders replaced.
TEST_F(GeneralKeys, UpdaterKeys) {
    config.WriteFlag("Setup", "Updater", true);
    config.WriteFlag("Setup", "CheckUseDownloader", true);
    config.WriteFlag("Setup", "AutoSilentUpdate", true);  // without "AutoCheckUpdate" it is not written
    UninstallLog log = Write();
    EXPECT_EQ(Read(log, "General", "UpdateURL"), "https://example.com/update.ini");
    EXPECT_EQ(Read(log, "General", "CheckUseDownloader"), "1");
    EXPECT_EQ(Read(log, "General", "AutoCheckUpdate"), "0");
    EXPECT_EQ(Read(log, "General", "UpdateFrequency"), "0");
    EXPECT_EQ(Read(log, "General", "AutoSilentUpdate"), "<absent>");
    EXPECT_EQ(Read(log, "General", "CheckUpdateOnLaunch"), "<absent>");
    EXPECT_EQ(Read(log, "General", "CheckSmartNotification"), "0");
    EXPECT_EQ(Read(log, "General", "UpdateSmartMethod"), "<absent>");
    EXPECT_EQ(Read(log, "General", "CheckUpdaterParam"), "?id=2.0");
    EXPECT_EQ(Read(log, "General", "UpdaterParameters"), "<absent>");

    config.WriteFlag("Setup", "AutoCheckUpdate", true);
    config.WriteFlag("Setup", "CheckUpdateOnLaunch", true);
    config.WriteFlag("Setup", "CheckSmartNotification", true);
    config.WriteString("Setup", "UpdaterParameters", "/v <AppVersion>");
    log = Write();
    EXPECT_EQ(Read(log, "General", "UpdateFrequency"), "-1");
    EXPECT_EQ(Read(log, "General", "AutoSilentUpdate"), "1");
    EXPECT_EQ(Read(log, "General", "CheckUpdateOnLaunch"), "1");
    EXPECT_EQ(Read(log, "General", "UpdateSmartMethod"), "0");
    EXPECT_EQ(Read(log, "General", "UpdaterParameters"), "/v 2.0");

    config.WriteInteger("Setup", "UpdateFrequency", 2);
    config.WriteInteger("Setup", "UpdateSmartMethod", 3);
    log = Write();
    EXPECT_EQ(Read(log, "General", "UpdateFrequency"), "2");
    EXPECT_EQ(Read(log, "General", "UpdateSmartMethod"), "3");
}

// An update that keeps the installed product's name and version keeps its texts too.
TEST_F(GeneralKeys, CheckNoUpdateKeepsNameVersionAndTexts) {
    // In upgrade mode with CheckNoUpdate, AppName, AppVersion, [Messages] and [Updater] are left
    // out, but GUID is still written; clearing CheckNoUpdate writes them again.
    config.WriteFlag("Setup", "UpgradeMode", true);
    config.WriteFlag("Setup", "CheckNoUpdate", true);
    UninstallLog log = Write();
    EXPECT_EQ(Read(log, "General", "AppName"), "<absent>");
    EXPECT_EQ(Read(log, "General", "AppVersion"), "<absent>");
    EXPECT_EQ(Read(log, "General", "GUID"), "{G}");
    EXPECT_FALSE(log.Document().HasSection("Messages"));
    EXPECT_FALSE(log.Document().HasSection("Updater"));

    config.WriteFlag("Setup", "CheckNoUpdate", false);
    log = Write();
    EXPECT_EQ(Read(log, "General", "AppName"), "Demo");
    EXPECT_EQ(Read(log, "Messages", "0"), "Remove Demo 0");
}

}  // namespace
