// A new project's defaults.
#include <gtest/gtest.h>

#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectPaths.h"
#include "builder/project/ToolSwitches.h"

namespace project {
namespace {

BuilderContext NewContext() {
    BuilderContext context;
    context.documentsDir = ToHostPath("C:\\Users\\me\\Documents");
    return context;
}

TEST(NewProject, FreshProjectDefaults) {
    Project p;
    NewProject(p, NewContext());
    EXPECT_EQ(p.path, "New Product");
    EXPECT_FALSE(p.IsSaved());
    EXPECT_FALSE(p.IsModified());
    EXPECT_EQ(p.formatVersion, "8.6");
    EXPECT_EQ(p.appName, "New Product");
    EXPECT_EQ(p.appVersion, "1.0");
    EXPECT_EQ(p.companyName, "Company");
    EXPECT_EQ(p.supportLink, p.webSite + "/support");
    EXPECT_EQ(p.uninstallUrl, p.webSite + "/uninstall.html");
    EXPECT_EQ(p.updateUrl, p.webSite + "/update.txt");
    EXPECT_EQ(p.installLevel, kAllUsers);
    EXPECT_EQ(p.guid.size(), 38u);
    EXPECT_EQ(p.checkMaxVer, "2.0");
    for (bool system : p.operatingSystems) EXPECT_TRUE(system);
    EXPECT_EQ(p.closeAppText, "App Name");
    EXPECT_EQ(p.setupFolder, "C:\\Users\\me\\Documents\\Velmar Installer\\<AppName>");
    EXPECT_EQ(p.setupFileName, "Setup");
    EXPECT_EQ(p.installDir, "<ProgramFiles>\\<AppName>");
    EXPECT_EQ(p.updateFrequency, 2);
    EXPECT_EQ(p.checkUpdaterParam, "?id=<AppVersion>");
    EXPECT_EQ(p.theme, kThemeModern);
    EXPECT_EQ(p.wizardTemplate.fontName, "Verdana");
    EXPECT_EQ(p.customActionName, "Visit Web Site");
    EXPECT_EQ(p.customActionCommand, "<WebSite>");
    EXPECT_TRUE(p.addedFiles.empty());

    // With "Use Relative Paths" the output folder starts empty.
    Project relative;
    relative.options.relativePath = true;
    NewProject(relative, NewContext());
    EXPECT_EQ(relative.setupFolder, "");
}

TEST(NewProject, ReplacesALoadedProject) {
    Project p;
    p.dialogLicense = true;
    p.acceptAgreement = true;
    p.dialogUserInfo = false;
    p.infoCompany = true;
    p.shortcuts = {{"<Desktop>"}};
    p.registry = {{"k"}};
    p.components = {{"c"}};
    p.fixedPrerequisites[kJava] = {true, 5, "https://java"};
    NewProject(p, NewContext());
    EXPECT_FALSE(p.dialogLicense);
    EXPECT_FALSE(p.acceptAgreement);  // "License Agreement" went off under Modern
    EXPECT_TRUE(p.infoCompany);       // "User Information" did not change state
    EXPECT_TRUE(p.shortcuts.empty());
    EXPECT_TRUE(p.registry.empty());
    EXPECT_TRUE(p.components.empty());
    EXPECT_EQ(p.fixedPrerequisites[kJava], (FixedPrerequisite{false, 5, "https://java"}));  // version and link stay
}

// A new project switches both tools off through their rules, so nothing that depends on them
// survives from the project before (a leftover "Use Downloader" would make the next build demand
// Downloader.exe).
TEST(NewProject, SwitchesTheToolsOffThroughTheirRules) {
    Project p;
    SetUninstaller(p, true);
    SetUpdater(p, true);
    p.silentUninstall = true;
    p.visitUninstallPage = true;
    p.checkUseDownloader = true;
    p.checkUpdateBefore = true;
    p.autoCheckUpdate = true;
    p.autoSilentUpdate = true;
    NewProject(p, NewContext());
    EXPECT_FALSE(p.uninstall);
    EXPECT_FALSE(p.showAddRemove);
    EXPECT_FALSE(p.silentUninstall);
    EXPECT_FALSE(p.visitUninstallPage);
    EXPECT_TRUE(p.uninstallCloseMainExe);  // the new project's own default
    EXPECT_FALSE(p.updater);
    EXPECT_FALSE(p.checkUseDownloader);
    EXPECT_FALSE(p.checkUpdateBefore);
    EXPECT_FALSE(p.autoCheckUpdate);
    EXPECT_FALSE(p.autoSilentUpdate);
}

TEST(NewProject, AFreshBuilderOffersTheCurrentPrerequisiteVersions) {
    Project p;
    NewProject(p, NewContext());
    const int expected[] = {19, 10, 6, 0, 17, 5};  // .NET 5, DC 2020, 14, 3.5, 2019, 2019
    for (size_t i = 0; i < kFixedPrerequisiteCount; ++i) EXPECT_EQ(p.fixedPrerequisites[i].version, expected[i]) << i;
}

}  // namespace
}  // namespace project
