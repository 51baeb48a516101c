// The shortcut action's decisions: which records the task boxes let through, where a link goes for
// the install scope and side-by-side versions, what the link holds, and the run-as-administrator
// flag in a saved link's bytes.
#include <gtest/gtest.h>

#include "engine/actions/ShortcutActions.h"

namespace actions {
namespace {

// The whole record counts, so a mention anywhere (the parameters too) ties it to a box.
TEST(ShortcutRules, TaskBoxesTestTheWholeRecord) {
    struct Case {
        const char* record;
        bool startMenu, desktop, allowed;
    };
    const Case cases[] = {
        {"<ProgramGroup>\\App.lnk*?app.exe", false, true, false},
        {"<ProgramGroup>\\App.lnk*?app.exe", true, false, true},
        {"<commonprogramsmenu>\\App.lnk*?app.exe", false, true, false},
        {"<CommonStartMenu>\\App.lnk*?app.exe", false, true, false},
        {"<Desktop>\\App.lnk*?app.exe*?*?/group <ProgramGroup>", false, true, false},
        {"<Desktop>\\App.lnk*?app.exe", true, false, false},
        {"<CommonDesktop>\\App.lnk*?app.exe", true, false, false},
        {"<Desktop>\\App.lnk*?app.exe", true, true, true},
        {"<StartUp>\\App.lnk*?app.exe", false, false, true},
        {"C:\\Links\\App.lnk*?app.exe", false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskBoxesAllow(c.record, c.startMenu, c.desktop), c.allowed)
            << c.record << " start menu " << c.startMenu << " desktop " << c.desktop;
}

// A current-user install without rights uses the user's folders; an all-users install with rights
// the common ones; the two other combinations keep what the record says.
TEST(ShortcutRules, LocationFollowsTheScope) {
    struct Case {
        const char* path;
        bool currentUser, admin;
        const char* expected;
    };
    const Case cases[] = {
        {"<CommonDesktop>\\App.lnk", true, false, "<Desktop>\\App.lnk"},
        {"<commonstartup>\\App.lnk", true, false, "<StartUp>\\App.lnk"},
        {"<Desktop>\\App.lnk", false, true, "<CommonDesktop>\\App.lnk"},
        {"<ProgramsMenu>\\Tools\\App.lnk", false, true, "<CommonProgramsMenu>\\Tools\\App.lnk"},
        {"<StartMenu>\\App.lnk", false, true, "<CommonStartMenu>\\App.lnk"},
        {"<CommonDesktop>\\App.lnk", false, true, "<CommonDesktop>\\App.lnk"},
        {"<Desktop>\\App.lnk", true, true, "<Desktop>\\App.lnk"},
        {"<CommonDesktop>\\App.lnk", true, true, "<CommonDesktop>\\App.lnk"},
        {"<Desktop>\\App.lnk", false, false, "<Desktop>\\App.lnk"},
        {"<ProgramGroup>\\App.lnk", false, true, "<ProgramGroup>\\App.lnk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocationForScope(c.path, c.currentUser, c.admin), c.expected)
            << c.path << " current user " << c.currentUser << " admin " << c.admin;
}

TEST(ShortcutRules, SideBySideDesktopLinkCarriesTheProductText) {
    EXPECT_EQ(SideBySideLinkPath("<Desktop>\\<AppName>.lnk", "Demo 2.1"), "<Desktop>\\Demo 2.1.lnk");
    EXPECT_EQ(SideBySideLinkPath("<commondesktop>\\<appname>.LNK", "Demo 2.1"), "<commondesktop>\\Demo 2.1.lnk");
    EXPECT_EQ(SideBySideLinkPath("<Desktop>\\Other.lnk", "Demo 2.1"), "<Desktop>\\Other.lnk");
    EXPECT_EQ(SideBySideLinkPath("<ProgramGroup>\\<AppName>.lnk", "Demo 2.1"), "<ProgramGroup>\\<AppName>.lnk");
}

TEST(ShortcutRules, NumbersAndShowModes) {
    EXPECT_EQ(NumberOrZero("12"), 12);
    for (const char* notNumber : {"", "x", "3a", "-", " 4", "99999999999"}) EXPECT_EQ(NumberOrZero(notNumber), 0);
    EXPECT_EQ(ShowCommandFor("Maximized"), kShowMaximized);
    EXPECT_EQ(ShowCommandFor("MINIMIZED"), kShowMinNoActivate);
    EXPECT_EQ(ShowCommandFor("Normal"), kShowNormal);
    EXPECT_EQ(ShowCommandFor("Hide"), kShowNormal);
}

std::string Expand(std::string_view text) {
    std::string out(text);
    for (auto [from, to] : {std::pair<std::string, std::string>{"<InstallDir>", "C:\\App"},
                            {"<Desktop>", "C:\\Users\\me\\Desktop"},
                            {"<CommonDesktop>", "C:\\Users\\Public\\Desktop"}})
        for (size_t at; (at = out.find(from)) != std::string::npos;) out.replace(at, from.size(), to);
    return out;
}

const std::vector<std::string> kMainRecord = {"<Desktop>\\App.lnk",
                                              "<InstallDir>\\app.exe",
                                              "Starts it",
                                              "--fast",
                                              "<InstallDir>\\work",
                                              "<InstallDir>\\app.ico",
                                              "4",
                                              "minimized",
                                              "yes"};

TEST(ShortcutRules, LinkFromRecordExpandsEveryField) {
    ShortcutSettings settings;
    settings.administrator = true;  // all users with rights: the common desktop
    ShortcutLink link = LinkFromRecord(kMainRecord, settings, Expand);
    EXPECT_EQ(link.path, "C:\\Users\\Public\\Desktop\\App.lnk");
    EXPECT_EQ(link.target, "C:\\App\\app.exe");
    EXPECT_EQ(link.description, "Starts it");
    EXPECT_EQ(link.parameters, "--fast");
    EXPECT_EQ(link.workingFolder, "C:\\App\\work");
    EXPECT_EQ(link.iconFile, "C:\\App\\app.ico");
    EXPECT_EQ(link.iconIndex, 4);
    EXPECT_EQ(link.showCommand, kShowMinNoActivate);
    EXPECT_TRUE(link.runAsAdministrator);
}

// The main program's link starts the update checker, which starts the program after its check; the
// record's own parameters and icon give way. Other links stay as they are.
TEST(ShortcutRules, UpdateOnLaunchRoutesOnlyTheMainProgram) {
    ShortcutSettings settings;
    settings.updateOnLaunch = true;
    settings.mainExecutable = "c:\\app\\APP.exe";
    settings.installDir = "C:\\App";
    ShortcutLink link = LinkFromRecord(kMainRecord, settings, Expand);
    EXPECT_EQ(link.target, "C:\\App\\Updater.exe");
    EXPECT_EQ(link.parameters, "/L \"C:\\App\\app.exe\"");
    EXPECT_EQ(link.iconFile, "C:\\App\\app.exe");

    std::vector<std::string> other = kMainRecord;
    other[1] = "<InstallDir>\\tool.exe";
    link = LinkFromRecord(other, settings, Expand);
    EXPECT_EQ(link.target, "C:\\App\\tool.exe");
    EXPECT_EQ(link.parameters, "--fast");

    settings.updateOnLaunch = false;
    EXPECT_EQ(LinkFromRecord(kMainRecord, settings, Expand).target, "C:\\App\\app.exe");
}

std::string LinkHeader(unsigned char flagByte) {
    std::string bytes = std::string("\x4C\0\0\0\x01\x14\x02\0\0\0\0\0\xC0\0\0\0\0\0\0\x46", 20);
    bytes += std::string("\x81") + static_cast<char>(flagByte) + std::string(2, '\0');
    bytes.resize(0x4C + 10, '\0');
    return bytes;
}

// Only bit 0x20 of byte 21 changes, and only in something that is a shell link.
TEST(ShortcutRules, RunAsAdministratorFlagInTheLinkBytes) {
    std::string link = LinkHeader(0x01);
    std::string expected = LinkHeader(0x21);
    EXPECT_TRUE(SetRunAsAdministratorFlag(link));
    EXPECT_EQ(link, expected);
    EXPECT_TRUE(SetRunAsAdministratorFlag(link));  // already set: stays set
    EXPECT_EQ(link, expected);

    std::string notLink = LinkHeader(0x01);
    notLink[4] = 0x02;  // another CLSID
    std::string before = notLink;
    EXPECT_FALSE(SetRunAsAdministratorFlag(notLink));
    EXPECT_EQ(notLink, before);
    std::string shortBytes = LinkHeader(0x01).substr(0, 30);
    EXPECT_FALSE(SetRunAsAdministratorFlag(shortBytes));
}

}  // namespace
}  // namespace actions
