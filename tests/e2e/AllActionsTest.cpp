// One project using every install action (tests/e2e/projects/AllActions), built by the Linux
// builder, installed silently and uninstalled under Wine. Each kind of action is checked from
// outside once (the other end-to-end files test their details); the point here is that they work
// together and that the uninstaller leaves the registry keys a package touches and the files of
// drive C: exactly as they were before the install.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "shared/text/Text.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::OnDriveC;
using testing_support::ReadAll;

const std::string kApp = "C:\\VelmarAllActions\\App";
const std::string kGuid = "{2E7B9C41-6A0D-4F38-B5E2-9D1C0A8F7E63}";
const std::string kMarkers = "windows/temp/velmar-allactions-";  // the commands' marker files
const std::string kUserEnvironment = "HKEY_CURRENT_USER\\Environment";
const std::string kSystemEnvironment =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
const std::string kClassKey = "HKCR\\CLSID\\{7E1A5C3D-9B2F-4E8A-A1C6-5D4B3F2E1A09}";  // vselfreg.dll's class

// The keys a package may touch. HKEY_LOCAL_MACHINE\Software holds the 32-bit view too (Wow6432Node)
// and the machine's classes; HKEY_CURRENT_USER\Software holds the user's classes.
const std::string kExportedKeys[] = {"HKEY_CURRENT_USER\\Software", kUserEnvironment, "HKEY_LOCAL_MACHINE\\Software",
                                     kSystemEnvironment};

// Keys Wine itself writes while programs run, whatever they do: its own settings (window
// positions, the shell's state), the shell's recent-document and session lists, and the font cache.
const char* const kWineOwnKeys[] = {
    "HKEY_CURRENT_USER\\Software\\Wine",
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
    "HKEY_LOCAL_MACHINE\\Software\\Wine",
};

// A marker written by a command ("echo text> file"): the text without line end and quotes.
std::string Marker(const std::string& name) {
    std::string text = text::Trim(ReadAll(DriveC() + "/" + kMarkers + name));
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

bool IsWineOwnKey(const std::string& key) {
    return std::any_of(std::begin(kWineOwnKeys), std::end(kWineOwnKeys), [&](const char* own) {
        return text::StartsWithNoCase(key, own) && (key.size() == strlen(own) || key[strlen(own)] == '\\');
    });
}

// A "regedit /E" export (UTF-16, ASCII content here) as key -> its value lines, without the keys
// Wine changes on its own.
std::map<std::string, std::string> Export(const std::string& key, const TempDir& dir) {
    const std::string file = dir / "export.reg";
    stdfs::remove(file);
    RunWine("regedit", {"/E", ToWindowsPath(file), key}, 120);
    std::string raw = ReadAll(file), narrow;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        if (raw[i + 1] == 0 && raw[i] != '\r')
            narrow += raw[i];
        else if (raw[i + 1] != 0)
            narrow += '?';
    std::map<std::string, std::string> keys;
    std::string* current = nullptr;
    std::istringstream lines(narrow);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            std::string name = line.substr(1, line.size() - 2);
            current = IsWineOwnKey(name) ? nullptr : &keys[name];
        } else if (current && !line.empty()) {
            *current += line + "\n";
        }
    }
    return keys;
}

// Every file and folder of drive C: with the files' sizes, outside the Windows folder and the Temp
// folders (which Wine and the uninstaller's temporary copy use).
std::map<std::string, uintmax_t> FileTree() {
    std::map<std::string, uintmax_t> tree;
    const stdfs::path root = DriveC();
    for (auto it = stdfs::recursive_directory_iterator(root); it != stdfs::recursive_directory_iterator(); ++it) {
        const std::string rel = stdfs::relative(it->path(), root).generic_string();
        const std::string name = it->path().filename().string();
        if (it->is_directory() && !it->is_symlink() &&
            (text::EqualsNoCase(rel, "windows") || text::EqualsNoCase(name, "Temp"))) {
            it.disable_recursion_pending();
            continue;
        }
        tree[rel] = it->is_regular_file() && !it->is_symlink() ? it->file_size() : 0;
    }
    return tree;
}

struct Snapshot {
    std::map<std::string, std::map<std::string, std::string>> registry;  // by exported key
    std::map<std::string, uintmax_t> files;
    static Snapshot Take(const TempDir& dir) {
        Snapshot s;
        for (const std::string& key : kExportedKeys) s.registry[key] = Export(key, dir);
        s.files = FileTree();
        return s;
    }
};

// What one map has that the other lacks or holds differently, one line each.
template <typename Value>
std::string Differences(const std::map<std::string, Value>& before, const std::map<std::string, Value>& after) {
    std::ostringstream out;
    for (const auto& [name, value] : after) {
        auto it = before.find(name);
        if (it == before.end())
            out << "  added: " << name << "\n";
        else if (!(it->second == value))
            out << "  changed: " << name << "\n";
    }
    for (const auto& [name, value] : before)
        if (!after.count(name)) out << "  removed: " << name << "\n";
    return out.str();
}

// The first path of the tree that ends with the given ending.
std::string FindEnding(const std::map<std::string, uintmax_t>& tree, const std::string& ending) {
    for (const auto& [path, size] : tree)
        if (path.size() >= ending.size() && text::EqualsNoCase(path.substr(path.size() - ending.size()), ending))
            return path;
    return {};
}

class AllActions : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        stdfs::remove_all(DriveC() + "/VelmarAllActions");
        for (const char* marker : {"before", "after", "uninstall-start", "uninstall-before", "uninstall-after"})
            stdfs::remove(DriveC() + "/" + kMarkers + marker + ".txt");
    }
    TempDir dir_;
};

}  // namespace

TEST_F(AllActions, InstallDoesEverythingAndUninstallLeavesTheMachineAsItWas) {
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    const std::string project = dir_ / "AllActions";
    stdfs::copy(SourceTree() + "/tests/e2e/projects/AllActions", project, stdfs::copy_options::recursive);
    stdfs::copy_file(DistDir() + "/Tools/vselfreg.dll", project + "/app/vselfreg.dll");
    RunResult build = RunNative(DistDir() + "/vinstaller", {"/S", project + "/AllActions.vip"});
    ASSERT_EQ(build.exitCode, 0) << build.output;
    const std::string package = project + "/Output/AllActionsSetup.exe";
    ASSERT_TRUE(stdfs::exists(package));

    // A first Wine start settles what Wine writes once per prefix before the "before" picture.
    RunWine("reg", {"query", "HKCU\\Environment"}, 60);
    const Snapshot before = Snapshot::Take(dir_);

    RunResult install = RunWine(package, {"/S"}, 300);
    WaitForWineProcesses();
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const std::map<std::string, uintmax_t> installed = FileTree();

    // Files and commands: the before-installation command ran before the product existed, the
    // after-installation one with its variables expanded.
    ASSERT_TRUE(stdfs::exists(OnDriveC(kApp + "\\Uninstall.exe")));
    EXPECT_TRUE(stdfs::exists(OnDriveC(kApp + "\\Docs\\Readme.txt")));
    EXPECT_EQ(Marker("before.txt"), "Velmar All Actions");
    EXPECT_EQ(Marker("after.txt"), kApp);

    // Registry values in both views and the user's; the INI value.
    EXPECT_EQ(RegQuery("HKLM\\Software\\VelmarAllActions\\App", "Path", false), kApp);
    EXPECT_EQ(RegQuery("HKLM\\Software\\VelmarAllActions\\App", "Level", true), "0x20");
    EXPECT_EQ(RegQuery("HKCU\\Software\\VelmarAllActions\\Settings", "Home"), kApp);
    EXPECT_NE(ReadAll(OnDriveC(kApp + "\\Config\\app.ini")).find("Home=" + kApp), std::string::npos);

    // Shortcuts in the program group and on the desktop; the association.
    EXPECT_FALSE(FindEnding(installed, "/Programs/Velmar All Actions/All Actions.lnk").empty());
    EXPECT_FALSE(FindEnding(installed, "/Desktop/All Actions.lnk").empty());
    EXPECT_EQ(RegQuery("HKLM\\Software\\Classes\\.velmarall", "", false), "velmarallfile");
    EXPECT_EQ(RegQuery("HKLM\\Software\\Classes\\velmarallfile\\shell\\open\\command", "", false),
              kApp + "\\AllApp.exe \"%1\"");

    // Environment at both levels; the library registered by its own code.
    EXPECT_EQ(RegQuery(kUserEnvironment, "VELMAR_ALLACTIONS"), kApp);
    const std::string path = RegQuery(kSystemEnvironment, "Path");
    EXPECT_EQ(path.substr(path.size() - kApp.size() - 1), ";" + kApp) << path;
    EXPECT_EQ(RegQuery(kClassKey + "\\InprocServer32", ""), kApp + "\\vselfreg.dll");

    // Programs and Features: the package's own key with its main values, in one root and view.
    std::string entry;
    for (const char* root : {"HKLM", "HKCU"})
        for (bool view64 : {true, false}) {
            const std::string key =
                std::string(root) + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kGuid;
            if (!RegQuery(key, "DisplayName", view64).empty()) {
                EXPECT_TRUE(entry.empty()) << "a second entry: " << key;
                entry = key + (view64 ? " (64-bit)" : " (32-bit)");
                EXPECT_EQ(RegQuery(key, "DisplayName", view64), "Velmar All Actions");
                EXPECT_EQ(RegQuery(key, "DisplayVersion", view64), "1.0.0");
                EXPECT_EQ(RegQuery(key, "Publisher", view64), "Velmar QA");
                EXPECT_EQ(RegQuery(key, "InstallLocation", view64), kApp);
                EXPECT_EQ(RegQuery(key, "UninstallString", view64), kApp + "\\Uninstall.exe");
            }
        }
    EXPECT_FALSE(entry.empty()) << "no Programs-and-Features entry";

    RunResult uninstall = RunWine(OnDriveC(kApp + "\\Uninstall.exe").string(), {"/S"}, 300);
    WaitForWineProcesses();
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
    EXPECT_EQ(Marker("uninstall-start.txt"), "start");
    EXPECT_EQ(Marker("uninstall-before.txt"), "present");
    EXPECT_EQ(Marker("uninstall-after.txt"), "gone");

    const Snapshot after = Snapshot::Take(dir_);
    for (const std::string& key : kExportedKeys)
        EXPECT_TRUE(after.registry.at(key) == before.registry.at(key))
            << key << " differs:\n"
            << Differences(before.registry.at(key), after.registry.at(key));
    EXPECT_TRUE(after.files == before.files) << "drive C: differs:\n" << Differences(before.files, after.files);
}
