// Environment variables and registrations under Wine, checked from outside: one package sets,
// appends to, prepends to and removes variables at user and system level, registers a
// self-registering library with regsvr32 and adds a font; "wine reg query" sees each change, and
// the uninstaller leaves both environment keys and the library's registration as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

using testing_support::ReadAll;

const char kRoot[] = "VelmarEnvReg";
const char kWinApp[] = "C:\\VelmarEnvReg\\App";
const char kUserKey[] = "HKCU\\Environment";
const char kSystemKey[] = "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
const char kClassKey[] = "HKCR\\CLSID\\{7E1A5C3D-9B2F-4E8A-A1C6-5D4B3F2E1A09}";
// A font any Wine installation has (fontconfig's default fonts), installed under a name of ours.
const char kHostFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Value {
    std::string type, data;
    bool operator==(const Value&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Value& v) { return out << v.type << " " << v.data; }
};
using Values = std::map<std::string, Value>;

// Every value of a key as "reg query" lists it ("    NAME    REG_TYPE    DATA"), by upper-cased name.
Values ListKey(const std::string& key) {
    Values out;
    RunResult r = RunWine("reg", {"query", key}, 60);
    std::istringstream lines(r.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t type = line.find("    REG_");
        if (line.rfind("    ", 0) != 0 || type == std::string::npos) continue;
        std::string name = line.substr(4, type - 4);
        for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        size_t data = line.find("    ", type + 4);
        out[name] = {line.substr(type + 4, data == std::string::npos ? std::string::npos : data - type - 4),
                     data == std::string::npos ? "" : line.substr(data + 4)};
    }
    return out;
}

void RegAdd(const std::string& key, const std::string& name, const std::string& type, const std::string& data) {
    ASSERT_EQ(RunWine("reg", {"add", key, "/v", name, "/t", type, "/d", data, "/f"}, 60).exitCode, 0) << name;
}

void RegDelete(const std::string& key, const std::string& name) {
    RunWine("reg", {"delete", key, "/v", name, "/f"}, 60);
}

const char* const kUserNames[] = {"VELMAR_E2E_NEW", "VELMAR_E2E_LIST", "VELMAR_E2E_FRONT", "VELMAR_E2E_OLD",
                                  "VELMAR_E2E_KEEP"};

class EnvironmentRegistration : public ::testing::Test {
protected:
    void SetUp() override { CleanUp(); }
    void TearDown() override { CleanUp(); }
    void CleanUp() {
        for (const char* name : kUserNames) RegDelete(kUserKey, name);
        RegDelete(kSystemKey, "VELMAR_E2E_SYS");
        RunWine("reg", {"delete", kClassKey, "/f"}, 60);
        stdfs::remove_all(stdfs::path(DriveC()) / kRoot);
    }
    stdfs::path App(const std::string& rel) const { return stdfs::path(DriveC()) / kRoot / "App" / rel; }
    TempDir dir_;
};

}  // namespace

// Install: each mode's change with the value's type (an expandable variable stays expandable, the
// system "PATH" too), the library registered by regsvr32 in its own process, the font added, each
// recorded. Uninstall: both environment keys hold exactly what they held before, but for the
// variable whose record asked for no rollback; the library's class key is gone.
TEST_F(EnvironmentRegistration, InstallThenUninstallRestores) {
    ASSERT_TRUE(stdfs::exists(kHostFont)) << "font missing: " << kHostFont;
    RegAdd(kUserKey, "VELMAR_E2E_LIST", "REG_SZ", "a;b");
    RegAdd(kUserKey, "VELMAR_E2E_FRONT", "REG_EXPAND_SZ", "%SystemRoot%;y");
    RegAdd(kUserKey, "VELMAR_E2E_OLD", "REG_SZ", "gone for now");
    RegAdd(kSystemKey, "VELMAR_E2E_SYS", "REG_SZ", "before");
    const Values userBefore = ListKey(kUserKey);
    const Values systemBefore = ListKey(kSystemKey);
    ASSERT_TRUE(systemBefore.count("PATH"));

    auto a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
    ASSERT_TRUE(a) << "engine missing in " << DistDir();
    a->SetupIni(std::string("[Setup]\r\nAppName=Velmar EnvReg Test\r\nAppVersion=1.0\r\n"
                            "GUID={3C0F7A51-2B8E-4D16-9A4C-6E1B0D7F5A23}\r\nUninstall=1\r\n"
                            "UninstallFileName=Uninstall.exe\r\nInstallDir=") +
                kWinApp +
                "\r\nTotalFiles=2\r\nSourceFiles=2\r\n"
                "[Files]\r\n0=<InstallDir>\\vselfreg.dll?11\r\n1=<InstallDir>\\VelmarTest.ttf?11\r\n"
                "[Environments]\r\n"
                "0=VELMAR_E2E_NEW*?<InstallDir>*?Overwrite*?Yes*?User\r\n"
                "1=VELMAR_E2E_LIST*?C:\\Extra*?Append*?Yes*?User\r\n"
                "2=VELMAR_E2E_FRONT*?C:\\Front*?Prepend*?Yes*?User\r\n"
                "3=VELMAR_E2E_OLD*?*?Remove*?Yes*?User\r\n"
                "4=VELMAR_E2E_KEEP*?stays*?Overwrite*?No*?User\r\n"
                "5=VELMAR_E2E_SYS*?after*?Overwrite*?Yes*?System\r\n"
                "6=Path*?<InstallDir>*?Append*?Yes*?System\r\n"
                "7=Path*?C:\\Windows*?Append*?Yes*?System\r\n"
                "[Others]\r\n0=DLL/ActiveX*?<InstallDir>\\vselfreg.dll*?Yes\r\n"
                "1=Font*?<InstallDir>\\VelmarTest.ttf*?Yes\r\n")
        .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
        .AddSetupFile("Uninstall.exe", ReadAll(DistDir() + "/Uninstall.exe"))
        .AddDataFile("0", ReadAll(DistDir() + "/Tools/vselfreg.dll"))
        .AddDataFile("1", ReadAll(kHostFont));
    std::string package = dir_ / "setup.exe";
    ASSERT_TRUE(a->WriteTo(package));

    RunResult r = RunWine(package, {"/S"}, 180);
    WaitForWineProcesses();
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::string app = kWinApp;
    Values user = ListKey(kUserKey);
    EXPECT_EQ(user["VELMAR_E2E_NEW"], (Value{"REG_SZ", app}));
    EXPECT_EQ(user["VELMAR_E2E_LIST"], (Value{"REG_SZ", "a;b;C:\\Extra"}));
    EXPECT_EQ(user["VELMAR_E2E_FRONT"], (Value{"REG_EXPAND_SZ", "C:\\Front;%SystemRoot%;y"}));
    EXPECT_EQ(user.count("VELMAR_E2E_OLD"), 0u);
    EXPECT_EQ(user["VELMAR_E2E_KEEP"], (Value{"REG_SZ", "stays"}));
    Values system = ListKey(kSystemKey);
    EXPECT_EQ(system["VELMAR_E2E_SYS"], (Value{"REG_SZ", "after"}));
    // Entries are compared as written: "C:\Windows" is not "%SystemRoot%", so it is appended too.
    EXPECT_EQ(system["PATH"], (Value{"REG_EXPAND_SZ", systemBefore.at("PATH").data + ";" + app + ";C:\\Windows"}));
    EXPECT_EQ(RegQuery(std::string(kClassKey) + "\\InprocServer32", ""), app + "\\vselfreg.dll");

    std::string log = ReadAll(App("Uninstall.ini"));
    for (const std::string& record :
         {"[Environment]\r\n0=DUVELMAR_E2E_NEW\r\n1=UUVELMAR_E2E_LIST*?C:\\Extra\r\n"
          "2=UUVELMAR_E2E_FRONT*?C:\\Front\r\n3=WUVELMAR_E2E_OLD*?gone for now\r\n4=WSVELMAR_E2E_SYS*?before\r\n"
          "5=USPath*?" +
              app + "\r\n6=USPath*?C:\\Windows\r\n",
          "[ActiveX]\r\n0=" + app + "\\vselfreg.dll\r\n", "[Fonts]\r\n0=" + app + "\\VelmarTest.ttf\r\n"})
        EXPECT_NE(log.find(record), std::string::npos) << record << "\n--- log:\n" << log;

    RunResult u = RunWine(App("Uninstall.exe").string(), {"/S"}, 180);
    WaitForWineProcesses();
    EXPECT_EQ(u.exitCode, 0) << u.output;
    Values userAfter = ListKey(kUserKey);
    EXPECT_EQ(userAfter["VELMAR_E2E_KEEP"], (Value{"REG_SZ", "stays"}));  // its record asked for no rollback
    userAfter.erase("VELMAR_E2E_KEEP");
    EXPECT_EQ(userAfter, userBefore);
    EXPECT_EQ(ListKey(kSystemKey), systemBefore);
    EXPECT_NE(RunWine("reg", {"query", kClassKey}, 60).exitCode, 0) << "the library is still registered";
    EXPECT_FALSE(stdfs::exists(App("vselfreg.dll")));
}
