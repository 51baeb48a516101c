// Every built-in variable, resolved by the engine under Windows, against what Windows reports through
// other means (environment, known-folder IDs, locale calls), or legitimately empty.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // the test compares with known-folder IDs, which Windows Vista brought
#include <windows.h>
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>

#include "engine/actions/BuiltInVariables.h"
#include "shared/text/Text.h"
#include "shared/win/Wow64.h"

namespace {

using actions::BuiltIn;

// Reads an environment variable through the wide API and returns it as UTF-8. An unset or empty
// variable gives "", because GetEnvironmentVariableW returns 0 for both. The buffer of 32768 wide
// characters covers the largest value Windows allows an environment variable to hold.
std::string Env(const char* name) {
    wchar_t buffer[32768];
    DWORD length = GetEnvironmentVariableW(text::Utf8ToWide(name).c_str(), buffer, 32768);
    return length ? text::WideToUtf8(std::wstring_view(buffer, length)) : std::string();
}

// Asks the shell for the known folder's path and returns "" when the call fails. CoTaskMemFree
// runs on both outcomes, as SHGetKnownFolderPath requires the caller to free the buffer even on
// failure; freeing nullptr does nothing.
std::string Known(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = text::WideToUtf8(path);
    CoTaskMemFree(path);
    return result;
}

// Whether the 32-bit registry view holds a value of HKLM "SOFTWARE\Microsoft\Windows\CurrentVersion",
// read through the Wow6432Node path (a prefix set up only by the 64-bit Wine loader lacks them).
bool Has32BitViewValue(const wchar_t* name) {
    // A 64-bit build must name the Wow6432Node path to reach the 32-bit view. A 32-bit build reads
    // the plain path, which the registry redirector maps to that view on 64-bit Windows and which
    // is the only view on 32-bit Windows.
    const wchar_t* path = sizeof(void*) == 8 ? L"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion"
                                             : L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    // Passing null for type, data and size only tests that the value exists, without reading it.
    bool found = RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
}

std::string Parent(const std::string& path) { return actions::PathFolderPart(path); }

// Strips at most one trailing backslash, so "C:\\dl\\" and "C:\\dl" compare equal; "C:\\" becomes
// "C:".
std::string NoSlash(std::string s) {
    if (!s.empty() && s.back() == '\\') s.pop_back();
    return s;
}

// One expectation: exact value (ignoring case), or any of several values, "" allowed where Windows
// legitimately has no such folder.
struct Expect {
    // Values compared against the resolved text, ignoring case. When test is set, CheckAll uses it
    // alone and never reads this list.
    std::vector<std::string> accepted;
    std::function<bool(const std::string&)> test;
};
// The resolved value is compared as is, while the expectation has its trailing backslash removed.
// Folder variables must therefore come back without one: installDir "C:\\Program Files\\Demo\\" is
// expected as "C:\\Program Files\\Demo".
Expect Is(std::string value) { return {{NoSlash(std::move(value))}, nullptr}; }
Expect OneOf(std::vector<std::string> values) {
    for (auto& v : values) v = NoSlash(v);
    return {values, nullptr};
}
// Leaves accepted empty. This works only because CheckAll takes the test branch first and never
// reaches accepted.front().
Expect Satisfies(std::function<bool(const std::string&)> test) { return {{}, std::move(test)}; }

class BuiltInVariablesOnWindows : public ::testing::Test {
protected:
    engine::RunState state;
    actions::VariableState vars;
    // Built for the running Windows. Resolve uses it, and so do the checks that look for real
    // files and folders.
    std::unique_ptr<actions::SystemQueries> system = actions::MakeWindowsSystemQueries();

    // Fills the configuration and run state with fixed values that Expectations repeats word for
    // word. For example, BDID "260105" must come back as BuildDate, and "Demo 1.2" as
    // AppNameVersion.
    void SetUp() override {
        ini::IniDocument doc;
        doc.WriteString("Setup", "AppName", "Demo");
        doc.WriteString("Setup", "AppVersion", "1.2");
        doc.WriteString("Setup", "CompanyName", "Acme");
        doc.WriteString("Setup", "WebSite", "https://acme.example");
        doc.WriteString("Setup", "SupportLink", "https://acme.example/help");
        doc.WriteString("Setup", "GUID", "{11111111-2222-3333-4444-555555555555}");
        doc.WriteString("Setup", "BDID", "260105");
        state.config = engine::SetupConfig(std::move(doc));
        // Read from the running machine, so the version and flag expectations are taken from these
        // same fields rather than fixed.
        state.system = engine::ReadSystemInfo(false);
        state.system.windows64 = sys::IsWindows64();
        state.system.administrator = engine::IsAdministrator();
        // The trailing backslash is kept on purpose: InstallDir is expected without it, and
        // InstallDrive as "C:".
        state.installDir = "C:\\Program Files\\Demo\\";
        // Source of CurrentDir "C:\\dl", SetupExe "C:\\dl\\setup.exe" and SetupFile "setup.exe".
        state.programPath = "C:\\dl\\setup.exe";
        state.tempDir = "C:\\temp\\VITMP1";
        state.productText = "Demo 1.2";
        state.userName = "Ann";
        state.userCompany = "Acme";
        state.extraValue = "X1";
        state.mainExecutable = "C:\\Program Files\\Demo\\demo.exe";
        state.languages = {"English"};
        state.selectedLanguage = 0;
        vars.programGroup = "Demo";
        vars.customUserInfo = "KEY";
    }

    // A variable that fails to resolve is reported by name. It then returns "<failed>", which no
    // expectation accepts, so the later comparison fails rather than the test crashing.
    std::string Resolve(BuiltIn which) {
        auto value = actions::ResolveBuiltInVariable(which, actions::VariableRun{state, vars, *system});
        EXPECT_TRUE(value.has_value()) << actions::kBuiltInNames[static_cast<size_t>(which)];
        return value.value_or("<failed>");
    }

    // package64 selects which Program Files and Common Files folders are expected, and whether a
    // missing 32-bit registry value may read as empty.
    std::map<BuiltIn, Expect> Expectations(bool package64) {
        // Our own process's environment names the folders of both views.
        const auto either = [](const char* first, const char* second) {
            // Falls back to the second name when the first is unset or empty. On 32-bit Windows,
            // for example, ProgramW6432 does not exist, so ProgramFiles is used.
            return Env(first).empty() ? Env(second) : Env(first);
        };
        const std::string programFiles64 = either("ProgramW6432", "ProgramFiles");
        // ProgramFiles(x86) exists only on 64-bit Windows. Elsewhere the single ProgramFiles
        // folder serves as the 32-bit one.
        const std::string programFiles32 = either("ProgramFiles(x86)", "ProgramFiles");
        const std::string programFiles = package64 ? programFiles64 : programFiles32;
        const std::string commonFiles = package64 ? either("CommonProgramW6432", "CommonProgramFiles")
                                                  : either("CommonProgramFiles(x86)", "CommonProgramFiles");
        // In the 32-bit view a value the registry lacks legitimately reads as empty.
        const auto view32 = [&](const wchar_t* name, Expect expect) {
            // The expected value stays first, so failure messages still show it; "" is appended
            // only in the 32-bit view and only when the registry lacks the value.
            if (!package64 && !Has32BitViewValue(name)) expect.accepted.push_back("");
            return expect;
        };
        const std::string windows = Env("SystemRoot");
        const std::string profile = Env("USERPROFILE");
        const std::string appData = Known(FOLDERID_RoamingAppData);
        SYSTEMTIME now;
        GetLocalTime(&now);
        char formatDate[16];
        // Builds FormatDate as four-digit year, then zero-padded month and day, so month 3 and day
        // 9 become "03" and "09". Eight digits plus the terminator fit the 16-byte buffer.
        std::snprintf(formatDate, sizeof formatDate, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
        const auto flag = [](bool b) { return std::string(b ? "1" : "0"); };

        // Each built-in must appear exactly once. CheckAll asserts the map's size equals the
        // number of names, and a map silently collapses a repeated key, so a duplicate would
        // shorten the count.
        return {
            {BuiltIn::ProgramFiles, view32(L"ProgramFilesDir", Is(programFiles))},
            {BuiltIn::CommonFiles, view32(L"CommonFilesDir", Is(commonFiles))},
            {BuiltIn::WindowsDir, Is(windows)},
            {BuiltIn::SystemDir, Is(Known(FOLDERID_System))},
            {BuiltIn::TempDir, Is(Env("TEMP"))},
            {BuiltIn::FontsDir, Is(Known(FOLDERID_Fonts))},
            {BuiltIn::MyDocuments, Is(Known(FOLDERID_Documents))},
            {BuiltIn::SystemDrive, Is(Env("SystemDrive"))},
            {BuiltIn::CurrentDir, Is("C:\\dl")},
            {BuiltIn::InstallDir, Is("C:\\Program Files\\Demo")},
            {BuiltIn::SendTo, Is(Known(FOLDERID_SendTo))},
            {BuiltIn::Favorites, Is(Known(FOLDERID_Favorites))},
            {BuiltIn::CommonFavorites, OneOf({Known(FOLDERID_Favorites), ""})},
            {BuiltIn::Templates, Is(Known(FOLDERID_Templates))},
            {BuiltIn::AppData, Is(appData)},
            {BuiltIn::LocalSettings, OneOf({Known(FOLDERID_LocalAppData), ""})},
            {BuiltIn::UserProfile, Is(profile)},
            {BuiltIn::Desktop, Is(Known(FOLDERID_Desktop))},
            {BuiltIn::StartMenu, Is(Known(FOLDERID_StartMenu))},
            {BuiltIn::ProgramsMenu, Is(Known(FOLDERID_Programs))},
            {BuiltIn::Startup, Is(Known(FOLDERID_Startup))},
            {BuiltIn::CommonDesktop, Is(Known(FOLDERID_PublicDesktop))},
            {BuiltIn::CommonStartMenu, Is(Known(FOLDERID_CommonStartMenu))},
            {BuiltIn::CommonProgramsMenu, Is(Known(FOLDERID_CommonPrograms))},
            {BuiltIn::CommonStartup, Is(Known(FOLDERID_CommonStartup))},
            {BuiltIn::ProgramGroup, Is(Known(FOLDERID_CommonPrograms) + "\\Demo")},
            {BuiltIn::QuickLaunch, Is(appData + "\\Microsoft\\Internet Explorer\\Quick Launch")},
            {BuiltIn::AppName, Is("Demo")},
            {BuiltIn::AppVersion, Is("1.2")},
            {BuiltIn::CompanyName, Is("Acme")},
            {BuiltIn::WebSite, Is("https://acme.example")},
            {BuiltIn::SupportLink, Is("https://acme.example/help")},
            {BuiltIn::UserName, Is("Ann")},
            {BuiltIn::UserCompany, Is("Acme")},
            {BuiltIn::Date, Satisfies([&](const std::string& v) {
                 // Date follows the user's locale format, so only loose properties are checked:
                 // the year modulo 100 must appear somewhere, and the text must be at least six
                 // characters long.
                 return v.find(std::to_string(now.wYear % 100)) != std::string::npos && v.size() >= 6;
             })},
            {BuiltIn::LocalAppData, Is(Known(FOLDERID_LocalAppData))},
            {BuiltIn::CommonAppData, Is(Known(FOLDERID_ProgramData))},
            {BuiltIn::CommonMyDocuments, OneOf({Known(FOLDERID_PublicDocuments), ""})},
            {BuiltIn::CommonTemplates, OneOf({Known(FOLDERID_CommonTemplates), ""})},
            {BuiltIn::AllUserProfile, Is(Parent(NoSlash(Known(FOLDERID_PublicDesktop))))},
            {BuiltIn::CustomUserInfo, Is("KEY")},
            {BuiltIn::Language, Is("English")},
            {BuiltIn::Lng, Is("")},
            {BuiltIn::LngId, Is("")},
            {BuiltIn::SetupTempDir, Is("C:\\temp\\VITMP1")},
            {BuiltIn::SystemLngId, Is(std::to_string(LANGIDFROMLCID(GetSystemDefaultLCID())))},
            {BuiltIn::BuildDate, Is("260105")},
            {BuiltIn::SetupExe, Is("C:\\dl\\setup.exe")},
            {BuiltIn::ProgramFiles64,
             view32(L"ProgramFilesDir", package64 ? Is(programFiles64) : OneOf({programFiles64, programFiles32}))},
            {BuiltIn::InstallDrive, Is("C:")},
            {BuiltIn::SystemDir64, Is(Known(FOLDERID_System))},
            {BuiltIn::ProgramFiles86, view32(L"ProgramFilesDir", Is(programFiles32))},
            {BuiltIn::UserProfileName, Is(actions::PathNamePart(profile))},
            {BuiltIn::Guid, Is("{11111111-2222-3333-4444-555555555555}")},
            {BuiltIn::MyPictures, OneOf({Known(FOLDERID_Pictures), ""})},
            {BuiltIn::MyMusic, OneOf({Known(FOLDERID_Music), ""})},
            {BuiltIn::CommonPictures, OneOf({Known(FOLDERID_PublicPictures), ""})},
            {BuiltIn::CommonMusic, OneOf({Known(FOLDERID_PublicMusic), ""})},
            {BuiltIn::CommonDocuments, OneOf({Known(FOLDERID_PublicDocuments), ""})},
            {BuiltIn::FormatDate, Is(formatDate)},
            {BuiltIn::SetupFile, Is("setup.exe")},
            {BuiltIn::MainExecutable, Is("C:\\Program Files\\Demo\\demo.exe")},
            {BuiltIn::Windows, Is(state.system.windowsName)},
            {BuiltIn::WindowsVersion,
             Is(std::to_string(state.system.major) + "." + std::to_string(state.system.minor))},
            {BuiltIn::AppNameVersion, Is("Demo 1.2")},
            {BuiltIn::RegAsmExe, Satisfies([&](const std::string& v) {
                 // Empty is accepted. Otherwise the value must name an existing file whose path
                 // ends in "\\RegAsm.exe", in any case.
                 return v.empty() || (system->FileExists(v) && text::EndsWithNoCase(v, "\\RegAsm.exe"));
             })},
            {BuiltIn::NewGuid, Satisfies([](const std::string& v) {
                 // A braced GUID is 38 characters: 32 hex digits, 4 hyphens and 2 braces.
                 // Comparing with its upper-cased form requires upper-case hex letters.
                 return v.size() == 38 && v.front() == '{' && v.back() == '}' && v == text::UpperCase(v);
             })},
            {BuiltIn::ExtraVar, Is("X1")},
            {BuiltIn::CustomCheckBox, Is("0")},
            {BuiltIn::Win64Bit, Is(flag(state.system.windows64))},
            {BuiltIn::ComboBox, Is("")},
            {BuiltIn::ComboBoxIndex, Is("-1")},
            {BuiltIn::Admin, Is(flag(state.system.administrator))},
            {BuiltIn::AllUsers, Is("1")},
            {BuiltIn::WinVerMaj, Is(std::to_string(state.system.major))},
            {BuiltIn::WinVerMin, Is(std::to_string(state.system.minor))},
            {BuiltIn::WinVerBuild, Is(std::to_string(state.system.build))},
            {BuiltIn::WinVerServer, Is(flag(state.system.server))},
            {BuiltIn::CheckBox, Is("0")},
            {BuiltIn::Upgrade, Is("0")},
        };
    }

    // package64 is set on the state before the expectations are built, because both the resolver
    // and Expectations read it.
    void CheckAll(bool package64) {
        state.package64 = package64;
        std::map<BuiltIn, Expect> expectations = Expectations(package64);
        // ASSERT rather than EXPECT, so a built-in without an expectation stops the test before
        // any values are compared.
        ASSERT_EQ(expectations.size(), actions::kBuiltInNames.size());
        for (const auto& [which, expect] : expectations) {
            const std::string name(actions::kBuiltInNames[static_cast<size_t>(which)]);
            const std::string value = Resolve(which);
            if (expect.test) {
                EXPECT_TRUE(expect.test(value)) << name << " = " << value;
                continue;
            }
            bool matched = false;
            // Any accepted value that matches, ignoring case, passes. The message shows only the
            // first accepted value, which is always the main expected one.
            for (const std::string& accepted : expect.accepted)
                matched = matched || text::EqualsNoCase(value, accepted);
            EXPECT_TRUE(matched) << name << " = \"" << value << "\", expected \"" << expect.accepted.front() << "\"";
        }
    }
};

TEST_F(BuiltInVariablesOnWindows, EveryNameInTheNormalView) { CheckAll(false); }

TEST_F(BuiltInVariablesOnWindows, EveryNameInThe64BitView) { CheckAll(true); }

// Goes beyond comparing strings: the resolved folders must exist on disk, checked in the 64-bit
// view.
TEST_F(BuiltInVariablesOnWindows, WindowsSystemFoldersAreReal) {
    actions::VariableRun run{state, vars, *system};
    state.package64 = true;
    for (BuiltIn which : {BuiltIn::WindowsDir, BuiltIn::SystemDir, BuiltIn::TempDir, BuiltIn::ProgramFiles,
                          BuiltIn::AppData, BuiltIn::Desktop})
        EXPECT_TRUE(system->FolderExists(*actions::ResolveBuiltInVariable(which, run)))
            << actions::kBuiltInNames[static_cast<size_t>(which)];
}

// An elevated copy started for another user addresses that user's folders.
TEST_F(BuiltInVariablesOnWindows, StartingUserFolders) {
    // With startingUser set, MyDocuments is expected to be this user's Documents folder. The test
    // builds it by replacing the first occurrence, ignoring case, of the current profile's folder
    // name in the known Documents path, e.g. "C:\\Users\\Ann\\Documents" becomes
    // "C:\\Users\\someone\\Documents".
    state.startingUser = "someone";
    const std::string profileName = actions::PathNamePart(Env("USERPROFILE"));
    std::string expected = Known(FOLDERID_Documents);
    size_t at = text::FindNoCase(expected, profileName);
    // If Documents lies outside the profile, the profile name is not in its path and the test
    // stops here.
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, profileName.size(), "someone");
    EXPECT_TRUE(text::EqualsNoCase(Resolve(BuiltIn::MyDocuments), expected)) << Resolve(BuiltIn::MyDocuments);
}

TEST_F(BuiltInVariablesOnWindows, ExpansionOfAMixedText) {
    actions::VariableRun run{state, vars, *system};
    // Sets the variable in this process's own environment, which the <%NAME%> form reads.
    SetEnvironmentVariableW(L"VELMAR_TEST_VALUE", L"from-env");
    // Mixes a built-in, an environment lookup and configuration values. The literal text between
    // them must come through unchanged.
    std::string expanded = actions::ExpandText("<WindowsDir>\\x|<%VELMAR_TEST_VALUE%>|<AppName> <AppVersion>", run);
    EXPECT_TRUE(text::EqualsNoCase(expanded, Env("SystemRoot") + "\\x|from-env|Demo 1.2")) << expanded;
    // Two expansions must differ, so each NEWGUID reference has to produce a fresh GUID rather
    // than reuse the earlier one.
    const std::string first = actions::ExpandText("<NEWGUID>", run);
    EXPECT_NE(first, actions::ExpandText("<NEWGUID>", run));
}

}  // namespace
