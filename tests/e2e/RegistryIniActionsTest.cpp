// Registry and INI values of a package built by vinstaller, installed silently under Wine and
// checked from outside: every value type in the 32-bit and the 64-bit view with "reg query", the
// INI files byte for byte, the records of the uninstall log; then the uninstaller leaves the
// registry trees and the files as they were before, except the values meant to stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/ini/IniDocument.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::ReadAll;

const std::string kMachineKey = "HKLM\\SOFTWARE\\VelmarRegE2E";
const std::string kUserKey = "HKCU\\Software\\VelmarRegE2E";
const std::string kTopKey = "HKCU\\VelmarRegE2ETop";  // a root's first level: never recorded as created
const std::string kFolder = "VelmarRegE2E";           // under C:

void WriteFile(const std::string& path, const std::string& bytes) {
    stdfs::create_directories(stdfs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

RunResult Reg(const std::vector<std::string>& args) { return RunWine("reg", args, 60); }

// "TYPE data" of one value as "reg query" shows it ("" for the default value); "" when absent.
std::string Value(const std::string& key, const std::string& name, bool view64) {
    std::vector<std::string> args = {"query", key};
    if (name.empty()) {
        args.push_back("/ve");
    } else {
        args.push_back("/v");
        args.push_back(name);
    }
    args.push_back(view64 ? "/reg:64" : "/reg:32");
    RunResult r = Reg(args);
    if (r.exitCode != 0) return {};
    std::istringstream lines(r.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t type = line.find("REG_");
        if (type == std::string::npos) continue;
        std::string rest = line.substr(type);
        size_t gap = rest.find_first_of(" \t");
        if (gap == std::string::npos) return rest;
        size_t data = rest.find_first_not_of(" \t", gap);
        return rest.substr(0, gap) + " " + (data == std::string::npos ? "" : rest.substr(data));
    }
    return {};
}

// Everything below a key in one view, as "reg query /s" lists it; "" when the key is absent.
std::string Tree(const std::string& key, bool view64) {
    RunResult r = Reg({"query", key, "/s", view64 ? "/reg:64" : "/reg:32"});
    return r.exitCode == 0 ? r.output : std::string();
}

bool KeyExists(const std::string& key, bool view64) {
    return Reg({"query", key, view64 ? "/reg:64" : "/reg:32"}).exitCode == 0;
}

void DeleteKey(const std::string& key) {
    for (const char* view : {"/reg:32", "/reg:64"}) Reg({"delete", key, "/f", view});
}

// The machine's state this test looks at: both registry trees in both views, the INI files.
struct Snapshot {
    std::vector<std::string> parts;
    static Snapshot Take() {
        Snapshot s;
        for (const std::string& key : {kMachineKey, kUserKey, kTopKey})
            for (bool view64 : {false, true}) s.parts.push_back(Tree(key, view64));
        s.parts.push_back(ReadAll(DriveC() + "/" + kFolder + "/existing.ini"));
        return s;
    }
};

// The project: the sample project's files with this test's registry and INI lists.
std::string Project(const std::string& sampleVip) {
    std::string vip = sampleVip;
    auto set = [&](const std::string& key, const std::string& value) {
        size_t at = vip.find("\r\n" + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        size_t end = vip.find("\r\n", at + 2);
        vip.replace(at + 2, end - at - 2, key + "=" + value);
    };
    set("InstallDir", "C:\\" + kFolder + "\\App");
    set("GUID", "{5A0E4B1C-7D2F-4C3A-9E8B-1F2A3B4C5D6E}");
    set("AppName", "Registry Test");
    set("ShowAddRemove", "0");
    // The sample's own shortcut and registry value are not this test's.
    for (const std::string section : {"[Shortcuts]\r\n", "[Registry]\r\n"}) {
        size_t at = vip.find(section);
        if (at != std::string::npos) vip.erase(at, vip.find("\r\n[", at) + 2 - at);
    }
    vip += "[Registry]\r\n";
    const std::vector<std::string> registry = {
        kMachineKey + "\\App*?Str*?REG_SZ*?<InstallDir>\\app.exe*?Yes*?Yes*?Default",
        kMachineKey + "\\App*?*?REG_SZ*?default value*?Yes*?Yes*?32-bit",
        kMachineKey + "\\App*?Exp*?REG_EXPAND_SZ*?%SystemRoot%\\x*?Yes*?Yes*?64-bit",
        kMachineKey + "\\App*?Dw*?REG_DWORD*?-1*?Yes*?Yes*?32-bit",
        kMachineKey + "\\App*?Hex*?REG_DWORD*?0x10*?Yes*?Yes*?64-bit",
        kMachineKey + "\\App*?Bin*?REG_BINARY*?01,ff,A0*?Yes*?Yes*?64-bit",
        kMachineKey + "\\App*?Multi*?REG_MULTI_SZ*?one<#>two*?Yes*?Yes*?64-bit",
        kMachineKey + "\\App*?Bad*?REG_DWORD*?12abc*?Yes*?Yes*?64-bit",
        kUserKey + "\\Existing*?Old*?REG_SZ*?changed*?No*?Yes*?Default",
        kUserKey + "\\Lasting\\Sub*?Temp*?REG_SZ*?goes*?Yes*?Yes*?Default",
        kUserKey + "\\Lasting*?Stay*?REG_SZ*?stays*?Yes*?No*?Default",
        kTopKey + "*?Top*?REG_SZ*?x*?Yes*?Yes*?Default",
    };
    for (size_t i = 0; i < registry.size(); ++i) vip += std::to_string(i) + "=" + registry[i] + "\r\n";
    const std::string existing = "C:\\" + kFolder + "\\existing.ini";
    const std::vector<std::string> iniValues = {
        "<InstallDir>\\Config\\app.ini*?Main*?Path*?<InstallDir>*?Yes*?Yes*?No",
        existing + "*?Main*?Added*?1*?Yes*?Yes*?No",
        existing + "*?Main*?Keep*?changed*?No*?Yes*?No",
        existing + "*?New Section*?Key*?Value*?Yes*?Yes*?No",
        "C:\\" + kFolder + "\\missing.ini*?S*?K*?V*?Yes*?Yes*?Yes",
    };
    vip += "[INI]\r\n";
    for (size_t i = 0; i < iniValues.size(); ++i) vip += std::to_string(i) + "=" + iniValues[i] + "\r\n";
    return vip;
}

class RegistryIniActions : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    void Clean() {
        for (const std::string& key : {kMachineKey, kUserKey, kTopKey}) DeleteKey(key);
        stdfs::remove_all(DriveC() + "/" + kFolder);
    }
};

TEST_F(RegistryIniActions, InstallWritesEveryTypeInBothViewsAndUninstallRestores) {
    // What is there before: a value not to overwrite, an INI file in UTF-16 with a comment.
    ASSERT_EQ(Reg({"add", kUserKey + "\\Existing", "/v", "Old", "/d", "original", "/f"}).exitCode, 0);
    const std::string utf16Ini =
        std::string("\xFF\xFE", 2) +
        std::string("[\0M\0a\0i\0n\0]\0\r\0\n\0;\0c\0\r\0\n\0K\0e\0e\0p\0=\0\xE9\0\r\0\n\0", 40);
    WriteFile(DriveC() + "/" + kFolder + "/existing.ini", utf16Ini);
    const Snapshot before = Snapshot::Take();

    TempDir dir;
    const std::string root = dir / "Project";
    stdfs::copy(SourceTree() + "/examples/Sample", root, stdfs::copy_options::recursive);
    stdfs::remove_all(root + "/Output");
    WriteFile(root + "/Sample.vip", Project(ReadAll(root + "/Sample.vip")));
    RunResult build = RunNative(DistDir() + "/vinstaller", {"/S", root + "/Sample.vip"});
    ASSERT_EQ(build.exitCode, 0) << build.output;

    RunResult install = RunWine(root + "/Output/SampleSetup.exe", {"/S", "/L"}, 300);
    WaitForWineProcesses();
    ASSERT_EQ(install.exitCode, 0) << install.output;
    // The value whose data is not a number fails without a question and is logged.
    std::string setupLog;
    for (const auto& user : stdfs::directory_iterator(DriveC() + "/users"))
        if (stdfs::exists(user.path() / "Temp" / "VISETUPLOG.TXT"))
            setupLog = ReadAll(user.path() / "Temp" / "VISETUPLOG.TXT");
    EXPECT_NE(setupLog.find("Error writing registry value: HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App: Bad"),
              std::string::npos)
        << setupLog;

    // The package is a 32-bit one: "Default" is the 32-bit view.
    const std::string app = kMachineKey + "\\App";
    struct Expected {
        std::string name;
        bool view64;
        std::string value;
    };
    const std::vector<Expected> values = {
        {"Str", false, "REG_SZ C:\\" + kFolder + "\\App\\app.exe"},
        {"", false, "REG_SZ default value"},
        {"Exp", true, "REG_EXPAND_SZ %SystemRoot%\\x"},
        {"Dw", false, "REG_DWORD 0xffffffff"},
        {"Hex", true, "REG_DWORD 0x10"},
        {"Bin", true, "REG_BINARY 01FFA0"},
        {"Multi", true, "REG_MULTI_SZ one\\0two"},
        {"Bad", true, ""},
        {"Str", true, ""},
        {"Exp", false, ""},
    };
    for (const Expected& v : values) EXPECT_EQ(Value(app, v.name, v.view64), v.value) << v.name << " " << v.view64;
    EXPECT_EQ(Value(kUserKey + "\\Existing", "Old", false), "REG_SZ original");
    EXPECT_EQ(Value(kUserKey + "\\Lasting\\Sub", "Temp", false), "REG_SZ goes");
    EXPECT_EQ(Value(kTopKey, "Top", false), "REG_SZ x");

    const std::string appFolder = DriveC() + "/" + kFolder + "/App";
    EXPECT_EQ(ReadAll(appFolder + "/Config/app.ini"), "[Main]\r\nPath=C:\\" + kFolder + "\\App\r\n");
    ini::IniDocument edited = ini::IniDocument::Parse(ReadAll(DriveC() + "/" + kFolder + "/existing.ini"));
    EXPECT_EQ(edited.SourceEncoding(), ini::Encoding::Utf16Le);
    EXPECT_EQ(edited.ReadString("Main", "Keep"), "\xC3\xA9");
    EXPECT_EQ(edited.ReadString("Main", "Added"), "1");
    EXPECT_EQ(edited.ReadString("New Section", "Key"), "Value");
    EXPECT_FALSE(stdfs::exists(DriveC() + "/" + kFolder + "/missing.ini"));

    ini::IniDocument log = ini::IniDocument::Parse(ReadAll(appFolder + "/Uninstall.ini"));
    auto records = [&](const char* section) {
        std::vector<std::string> out;
        if (const ini::Section* s = log.FindSection(section))
            for (const ini::Entry& e : s->entries) out.push_back(e.value);
        return out;
    };
    // Levels made by this run, outermost first, per view (the 32-bit view's keys by the first
    // record, the 64-bit view's by the third); "Lasting" is withdrawn since a value that stays was
    // written into it, its new subkey is not.
    EXPECT_EQ(records("RegistryKeys"),
              (std::vector<std::string>{
                  "DHKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E", "DHKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App",
                  "6HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E", "6HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App", "",
                  "DHKEY_CURRENT_USER\\Software\\VelmarRegE2E\\Lasting\\Sub"}));
    EXPECT_EQ(records("RegistryValues"),
              (std::vector<std::string>{"DHKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App*?Str",
                                        "3HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App*?",
                                        "6HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App*?Exp",
                                        "3HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App*?Dw",
                                        "6HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App*?Hex",
                                        "6HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App*?Bin",
                                        "6HKEY_LOCAL_MACHINE\\SOFTWARE\\VelmarRegE2E\\App*?Multi",
                                        "DHKEY_CURRENT_USER\\Software\\VelmarRegE2E\\Lasting\\Sub*?Temp",
                                        "DHKEY_CURRENT_USER\\VelmarRegE2ETop*?Top"}));
    EXPECT_EQ(records("INIValues"), (std::vector<std::string>{"C:\\VelmarRegE2E\\existing.ini*?Main*?Added",
                                                              "C:\\VelmarRegE2E\\existing.ini*?New Section*?Key"}));
    std::vector<std::string> files = records("Files");
    EXPECT_NE(std::find(files.begin(), files.end(), "C:\\VelmarRegE2E\\App\\Config\\app.ini"), files.end());

    RunResult uninstall = RunWine(appFolder + "/Uninstall.exe", {"/S"}, 300);
    WaitForWineProcesses();
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;

    EXPECT_FALSE(stdfs::exists(appFolder + "/Config"));
    // What was meant to stay, stays: the lasting value with its key, and the first-level key
    // (emptied of its value), which no uninstaller deletes. Without them, all is as before.
    EXPECT_EQ(Value(kUserKey + "\\Lasting", "Stay", false), "REG_SZ stays");
    EXPECT_FALSE(KeyExists(kUserKey + "\\Lasting\\Sub", false));
    EXPECT_TRUE(KeyExists(kTopKey, false));
    EXPECT_EQ(Value(kTopKey, "Top", false), "");
    DeleteKey(kUserKey + "\\Lasting");
    DeleteKey(kTopKey);
    const Snapshot after = Snapshot::Take();
    ASSERT_EQ(after.parts.size(), before.parts.size());
    for (size_t i = 0; i < before.parts.size(); ++i) EXPECT_EQ(after.parts[i], before.parts[i]) << "part " << i;
}

}  // namespace
