// The Programs-and-Features entry's key name and values, decided from the run alone.
#include "engine/actions/InstalledProgramEntry.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/RunParts.h"
#include "engine/core/RunState.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace actions {
namespace {

// Names, side by side or not, with the keys already taken.
TEST(InstalledProgramEntry, KeyName) {
    // name is nullopt when the GUID cannot form a key. Side by side, an existing plain key moves
    // the name to the lowest free "_vi" number: with "{G}", "_vi1" and "_vi3" taken, the result is
    // "_vi2". Once "_vi1" through "_vi9" are all taken, the plain name comes back. Without side by
    // side, the plain name is reused even when taken.
    struct Case {
        std::string guid;
        bool sideBySide;
        std::set<std::string> taken;
        std::optional<std::string> name;
    } cases[] = {
        {"{G}", false, {}, "{G}"},
        {"{G}", false, {"{G}"}, "{G}"},
        {"{G}", true, {}, "{G}"},
        {"{G}", true, {"{G}"}, "{G}_vi1"},
        {"{G}", true, {"{G}", "{G}_vi1", "{G}_vi3"}, "{G}_vi2"},
        {"{G}",
         true,
         {"{G}", "{G}_vi1", "{G}_vi2", "{G}_vi3", "{G}_vi4", "{G}_vi5", "{G}_vi6", "{G}_vi7", "{G}_vi8", "{G}_vi9"},
         "{G}"},
        {"", false, {}, std::nullopt},  // the list key itself
        {"..\\Other", false, {}, std::nullopt},
    };
    // The lambda answers EntryKeyName's "does this key exist" question from the row's taken set.
    for (const Case& c : cases)
        EXPECT_EQ(EntryKeyName(c.guid, c.sideBySide, [&](const std::string& n) { return c.taken.count(n) > 0; }),
                  c.name)
            << c.guid << " " << c.taken.size();
}

TEST(InstalledProgramEntry, EstimatedSize) {
    using S = PreviousSize::State;
    // Example: 1500000 bytes / 1024 = 1464.8, truncated to 1464; 1023 bytes gives 0. An overwrite
    // with a readable previous size adds it: 1464 + 100 = 1564. An absent previous value means no
    // value is written at all. An unreadable one falls back to this run's size alone. Both 2^50
    // bytes (2^40 KiB) and 2 + UINT32_MAX saturate at UINT32_MAX instead of wrapping.
    struct Case {
        uint64_t bytes;
        bool overwrite;
        PreviousSize previous;
        std::optional<uint32_t> kib;
    } cases[] = {
        {1500000, false, {}, 1464},
        {1023, false, {}, 0},
        {1500000, true, {S::Present, 100}, 1564},
        {1500000, true, {S::Absent, 0}, std::nullopt},
        {1500000, true, {S::Unreadable, 0}, 1464},
        {uint64_t{1} << 50, false, {}, UINT32_MAX},
        {2048, true, {S::Present, UINT32_MAX}, UINT32_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(EstimatedSizeKib(c.bytes, c.overwrite, c.previous), c.kib) << c.bytes;
}

// Stands in for text expansion. It replaces the Setup placeholders, ignoring case, with the INI
// values, then "<InstallDir>" with the state's folder. That is enough for configured icon paths to
// resolve.
class Expansion : public engine::RunPartsNotBuilt {
public:
    std::string ExpandText(engine::RunState& state, std::string_view text) override {
        std::string out(text);
        for (const char* key : {"AppName", "AppVersion", "CompanyName", "WebSite", "SupportLink", "GUID"})
            out = text::ReplaceAllNoCase(out, "<" + std::string(key) + ">",
                                         state.config.Document().ReadString("Setup", key));
        return text::ReplaceAllNoCase(out, "<InstallDir>", state.installDir);
    }
};

// File existence comes from the files set and the previous size from a field the test sets. Today
// returns a fixed string, so InstallDate can be compared exactly.
class Queries : public EntryQueries {
public:
    std::set<std::string> files;
    PreviousSize previous;
    bool FileExists(const std::string& path) override { return files.count(path) > 0; }
    std::string Today() override { return "20261213"; }
    PreviousSize EstimatedSize() override { return previous; }
};

// A fixed [Setup] head with the row's extra lines appended. totalSize 1500000 makes the expected
// EstimatedSize 1464.
struct Entry {
    explicit Entry(const std::string& setup, const std::string& options = "") {
        // state.parts points into this same object. A copy of Entry would keep pointing at the
        // original's parts, so instances are used in place or as temporaries only.
        state.parts = &parts;
        state.config = engine::SetupConfig(ini::IniDocument::Parse(
            "[Setup]\r\nAppName=Demo\r\nAppVersion=2.5 beta\r\nCompanyName=Acme\r\nWebSite=https://acme.test\r\n"
            "SupportLink=https://acme.test/help\r\n" +
            setup));
        state.options = engine::SetupOptions(options);
        state.installDir = "C:\\Program Files\\Demo";
        state.uninstallerFileName = "Remove.exe";
        state.mainExecutable = "C:\\Program Files\\Demo\\demo.exe";
        state.totalSize = 1500000;
    }
    std::vector<EntryValue> Values() { return EntryValues(state, queries); }
    // Stores the values in the member vector so the returned pointer stays valid until the next
    // Find. Returns nullptr when the value is not written.
    const EntryValue* Find(const std::string& name) {
        values = Values();
        for (const EntryValue& v : values)
            if (v.name == name) return &v;
        return nullptr;
    }

    Expansion parts;
    engine::RunState state;
    Queries queries;
    std::vector<EntryValue> values;
};

// Text values carry no number and number values carry empty text, matching the {name, text,
// number} order of EntryValue.
EntryValue Text(const char* name, const char* text) { return {name, text, std::nullopt}; }
EntryValue Number(const char* name, uint32_t number) { return {name, "", number}; }

// Every value in the order it is written.
TEST(InstalledProgramEntry, ValuesInOrder) {
    // "2.5 beta" yields VersionMajor 2 and VersionMinor 5. With no Icon configured, DisplayIcon is
    // the main executable. UninstallString joins installDir with the uninstaller file name.
    Entry entry("");
    EXPECT_EQ(entry.Values(), (std::vector<EntryValue>{
                                  Text("DisplayName", "Demo"),
                                  Text("DisplayVersion", "2.5 beta"),
                                  Number("VersionMajor", 2),
                                  Number("VersionMinor", 5),
                                  Text("DisplayIcon", "C:\\Program Files\\Demo\\demo.exe"),
                                  Text("InstallLocation", "C:\\Program Files\\Demo"),
                                  Number("EstimatedSize", 1464),
                                  Text("InstallDate", "20261213"),
                                  Text("HelpLink", "https://acme.test/help"),
                                  Text("Publisher", "Acme"),
                                  Text("UninstallString", "C:\\Program Files\\Demo\\Remove.exe"),
                                  Text("URLInfoAbout", "https://acme.test"),
                                  Number("NoModify", 1),
                                  Number("NoRepair", 1),
                                  Number("NoRemove", 0),
                              }));
}

// The display name carries the version with several versions side by side or "-useappver"; an
// update that keeps the old name ("UpgradeMode" with "CheckNoUpdate") writes neither name nor
// version; the icon is the configured one only when it exists, else the main executable only when
// no icon is configured.
TEST(InstalledProgramEntry, ConditionalValues) {
    // The version is appended after a space.
    EXPECT_EQ(Entry("IfInstalled=3\r\n").Find("DisplayName")->text, "Demo 2.5 beta");
    EXPECT_EQ(Entry("", "-useappver").Find("DisplayName")->text, "Demo 2.5 beta");
    // With both keys set, all four name and version values are dropped; with UpgradeMode alone,
    // DisplayName is still written.
    Entry kept("UpgradeMode=1\r\nCheckNoUpdate=1\r\n");
    for (const char* name : {"DisplayName", "DisplayVersion", "VersionMajor", "VersionMinor"})
        EXPECT_EQ(kept.Find(name), nullptr) << name;
    EXPECT_NE(Entry("UpgradeMode=1\r\n").Find("DisplayName"), nullptr);

    // The icon path expands to "C:\Program Files\Demo\demo.ico". Because no fake file exists
    // there, DisplayIcon is left out rather than falling back to demo.exe.
    Entry missingIcon("Icon=<InstallDir>\\demo.ico\r\n");
    EXPECT_EQ(missingIcon.Find("DisplayIcon"), nullptr);
    Entry icon("Icon=<InstallDir>\\demo.ico\r\n");
    icon.queries.files.insert("C:\\Program Files\\Demo\\demo.ico");
    EXPECT_EQ(icon.Find("DisplayIcon")->text, "C:\\Program Files\\Demo\\demo.ico");
    Entry noMain("");
    noMain.state.mainExecutable.clear();
    EXPECT_EQ(noMain.Find("DisplayIcon"), nullptr);

    // 1464 KiB from this run plus the 36 found: 1500.
    Entry update("");
    update.state.overwriteMode = true;
    update.queries.previous = {PreviousSize::State::Present, 36};
    EXPECT_EQ(update.Find("EstimatedSize")->number, 1500u);
}

}  // namespace
}  // namespace actions
