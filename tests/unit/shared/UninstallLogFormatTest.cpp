// The uninstall log's names and record layouts: the texts on disk that installed logs already hold,
// and the parsers' answer to texts that are not records of ours.
#include <gtest/gtest.h>

#include "shared/package/UninstallLogFormat.h"

namespace {

using namespace logformat;

// The log beside an uninstaller never has the uninstaller's own name.
TEST(UninstallLogFormat, LogNameFor) {
    // Only a trailing ".exe", in any letter case, becomes ".ini". Every other name gets ".ini"
    // appended, including an empty name and one that already ends in ".ini". An ".exe" inside a
    // folder name is left alone.
    const struct {
        std::string_view program, log;
    } cases[] = {
        {"Uninstall.exe", "Uninstall.ini"},
        {"UNINST.EXE", "UNINST.ini"},
        {"Remove", "Remove.ini"},
        {"un.exe.exe", "un.exe.ini"},
        {"setup.exe.bak", "setup.exe.bak.ini"},
        {"Uninstall.ini", "Uninstall.ini.ini"},
        {".exe", ".ini"},
        {"", ".ini"},
        {"C:\\Program Files\\Demo\\Uninstall.Exe", "C:\\Program Files\\Demo\\Uninstall.ini"},
        {"C:\\My.exe\\Remove", "C:\\My.exe\\Remove.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogNameFor(c.program), c.log) << c.program;
        // This checks the rule directly. With "Uninstall.ini" as the program, appending ".ini"
        // gives "Uninstall.ini.ini", which cannot collide with the program itself.
        EXPECT_NE(LogNameFor(c.program), c.program);
    }
}

// Installed logs name their sections so; a renamed section would orphan every one of them.
TEST(UninstallLogFormat, SectionNames) {
    // Two on-disk spellings differ from their enumerators: IniValues is written "INIValues" and
    // NetAssembly is written ".NET-Assembly".
    const std::pair<LogSection, std::string_view> names[] = {
        {LogSection::Files, "Files"},
        {LogSection::Folders, "Folders"},
        {LogSection::RegistryKeys, "RegistryKeys"},
        {LogSection::RegistryValues, "RegistryValues"},
        {LogSection::IniValues, "INIValues"},
        {LogSection::Environment, "Environment"},
        {LogSection::ActiveX, "ActiveX"},
        {LogSection::NetAssembly, ".NET-Assembly"},
        {LogSection::TypeLibrary, "TypeLibrary"},
        {LogSection::Fonts, "Fonts"},
        {LogSection::ScreenSaver, "ScreenSaver"},
        {LogSection::Wallpaper, "Wallpaper"},
        {LogSection::ExecAtUninstallStart, "ExecAtUninstallStart"},
        {LogSection::ExecBeforeUninstall, "ExecBeforeUninstall"},
        {LogSection::ExecAfterUninstall, "ExecAfterUninstall"},
    };
    // Adding a section to the enum without a row here breaks the build. That keeps every section's
    // on-disk name pinned by this table.
    static_assert(std::size(names) == kLogSectionCount);
    for (const auto& [section, name] : names) EXPECT_EQ(SectionName(section), name);
    // Only two sections are probed: IniValues is counted and Environment is not.
    EXPECT_TRUE(IsCounted(LogSection::IniValues));
    EXPECT_FALSE(IsCounted(LogSection::Environment));
}

// Each layout's text, and the same record back from it.
TEST(UninstallLogFormat, RecordsAndTheirTexts) {
    using reg::Root;
    // Registry layout: a one-letter view prefix ("D" default, "3" 32-bit, "6" 64-bit), the full
    // root name, a backslash and the key path. A value record appends "*?" and the value name,
    // which may be empty or contain "*".
    const struct {
        RegistryRecord record;
        std::string_view key, value;
    } registry[] = {
        {{RegistryView::Default, Root::LocalMachine, "SOFTWARE\\Acme", "Path"},
         "DHKEY_LOCAL_MACHINE\\SOFTWARE\\Acme",
         "DHKEY_LOCAL_MACHINE\\SOFTWARE\\Acme*?Path"},
        {{RegistryView::Bits32, Root::CurrentUser, "Software\\A", ""},
         "3HKEY_CURRENT_USER\\Software\\A",
         "3HKEY_CURRENT_USER\\Software\\A*?"},
        {{RegistryView::Bits64, Root::Users, "S\\K", "a*b"}, "6HKEY_USERS\\S\\K", "6HKEY_USERS\\S\\K*?a*b"},
        {{RegistryView::Default, Root::ClassesRoot, ".abc", "x"},
         "DHKEY_CLASSES_ROOT\\.abc",
         "DHKEY_CLASSES_ROOT\\.abc*?x"},
    };
    for (const auto& c : registry) {
        EXPECT_EQ(FormatRegistryKey(c.record), c.key);
        EXPECT_EQ(FormatRegistryValue(c.record), c.value);
        // The key layout has no room for a value name, so a parsed key text comes back with an
        // empty one. Comparing it with c.record directly would fail for every row here that has a
        // non-empty value name.
        RegistryRecord key = c.record;
        key.valueName.clear();
        EXPECT_EQ(ParseRegistryKey(c.key), key) << c.key;
        // The value name "a*b" round-trips, so a lone "*" inside the value name does not end it.
        EXPECT_EQ(ParseRegistryValue(c.value), c.record) << c.value;
    }

    // File, section and key are joined by "*?". The refusals further down show that exactly three
    // fields are required.
    const IniValueRecord ini{"C:\\a.ini", "Sec", "Key"};
    EXPECT_EQ(FormatIniValue(ini), "C:\\a.ini*?Sec*?Key");
    EXPECT_EQ(ParseIniValue("C:\\a.ini*?Sec*?Key"), ini);

    // The first letter is the change (W restore, U unlist, D delete) and the second is the level
    // (S, U, D). Restore and unlist add "*?" and a value, even an empty one as in "WUEMPTY*?".
    // Delete writes only the name.
    const struct {
        EnvironmentRecord record;
        std::string_view text;
    } environment[] = {
        {{EnvironmentChange::Restore, EnvironmentLevel::System, "PATH", "C:\\old;C:\\x"}, "WSPATH*?C:\\old;C:\\x"},
        {{EnvironmentChange::Restore, EnvironmentLevel::User, "EMPTY", ""}, "WUEMPTY*?"},
        {{EnvironmentChange::Unlist, EnvironmentLevel::User, "PATH", "C:\\App"}, "UUPATH*?C:\\App"},
        {{EnvironmentChange::Delete, EnvironmentLevel::Default, "MYVAR", ""}, "DDMYVAR"},
    };
    for (const auto& c : environment) {
        EXPECT_EQ(FormatEnvironment(c.record), c.text);
        EXPECT_EQ(ParseEnvironment(c.text), c.record) << c.text;
    }
    // LevelFromText ignores letter case, and empty text falls back to Default.
    for (auto [text, level] : {std::pair{"DEFAULT", EnvironmentLevel::Default},
                               {"User", EnvironmentLevel::User},
                               {"system", EnvironmentLevel::System},
                               {"", EnvironmentLevel::Default}})
        EXPECT_EQ(LevelFromText(text), level) << text;

    // Five fields joined by "*?". Placeholders such as "<InstallDir>" are stored exactly as
    // written.
    const ExecRecord exec{"<InstallDir>\\clean.exe", "/q <ExitCode>", "SW_HIDE", "Yes", "No"};
    EXPECT_EQ(FormatExec(exec), "<InstallDir>\\clean.exe*?/q <ExitCode>*?SW_HIDE*?Yes*?No");
    EXPECT_EQ(ParseExec(FormatExec(exec)), exec);
    // A text with only the first two fields still parses, and the missing trailing fields come
    // back empty.
    EXPECT_EQ(ParseExec("a.exe*?-q"), (ExecRecord{"a.exe", "-q", "", "", ""}));
}

// Texts that are not records of ours are refused, so the uninstaller never acts on a guess.
TEST(UninstallLogFormat, ForeignTextsAreRefused) {
    // Refused in turn: a root with no key path, a root with no backslash, an unknown view letter,
    // an abbreviated root, no root at all, empty text, and a root name with extra letters.
    for (std::string_view text : {"DHKEY_CURRENT_USER\\", "DHKEY_CURRENT_USER", "XHKEY_CURRENT_USER\\K", "DHKCU\\K",
                                  "D\\K", "", "DHKEY_CURRENT_USERX\\K"})
        EXPECT_FALSE(ParseRegistryKey(text)) << text;
    EXPECT_FALSE(ParseRegistryValue("DHKEY_CURRENT_USER\\K")) << "a value record needs its separator";
    // The view letter and the root name match in any letter case, and trailing backslashes are
    // stripped from the key path.
    EXPECT_EQ(ParseRegistryKey("dhkey_local_machine\\A\\B\\\\")->keyPath, "A\\B");

    // Refused in turn: text too short, an unknown change letter, a restore with no separator, a
    // restore with an empty name, and empty text.
    for (std::string_view text : {"Q", "XUA*?b", "WU", "WU*?x", ""}) EXPECT_FALSE(ParseEnvironment(text)) << text;
    // A lowercase change letter is accepted, and an unknown level letter falls back to Default
    // instead of being refused.
    EXPECT_EQ(ParseEnvironment("uxNAME*?v")->level, EnvironmentLevel::Default);

    for (std::string_view text : {"a*?b", "a*?b*?c*?d", ""}) EXPECT_FALSE(ParseIniValue(text)) << text;
    // An exec record needs a non-empty program field, so both empty text and an empty first field
    // are refused.
    for (std::string_view text : {"", "*?param"}) EXPECT_FALSE(ParseExec(text)) << text;
}

// An association's extension key is "...\SOFTWARE\Classes\." and one key name; nothing else is.
TEST(UninstallLogFormat, ExtensionOfKey) {
    const struct {
        std::string_view path;
        std::optional<std::string> extension;
    } cases[] = {
        {"SOFTWARE\\Classes\\.pdf", "pdf"},
        {"Software\\classes\\.Velmar.Doc", "Velmar.Doc"},
        {"SOFTWARE\\Classes\\pdffile", std::nullopt},
        {"SOFTWARE\\Classes\\.", std::nullopt},
        {"SOFTWARE\\Classes\\.pdf\\shell", std::nullopt},
        {"SOFTWARE\\MyClasses\\.pdf", std::nullopt},
        {"SOFTWARE\\Vendor\\SOFTWARE\\Classes\\.pdf", "pdf"},
    };
    // View and root are fixed, so only the key path decides. The ".pdf" found under an outer
    // "SOFTWARE\Vendor" shows the match is made at the path's end. "classes" matches in any case,
    // while "MyClasses" fails because the key name must equal "Classes" in full.
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionOfKey({RegistryView::Bits32, reg::Root::LocalMachine, std::string(c.path)}), c.extension)
            << c.path;
}

}  // namespace
