// GetFullStr (the builder's variables, dates and environment references) and ResolveProjectPath
// (absolute, relative and unsaved-project paths).
#include <gtest/gtest.h>

#include <map>

#include "builder/project/Expand.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

// Builds a context that does not depend on the machine: a fixed builder folder, a fixed date and a
// small environment table. "SELF" expands to its own reference, "EMPTY" to an empty value, and any
// other name gives nullopt.
BuilderContext ExpandContext() {
    BuilderContext context;
    context.builderDir = "C:\\VI";
    // With the date fixed at 2007-03-09, the date names expand to known text: "<FORMATDATE>" gives
    // "20070309" and "<YEARSHORT>/<MONTH>/<DAY>" gives "07/03/09".
    context.today = [] { return Date{2007, 3, 9}; };
    context.environment = [](const std::string& name) -> std::optional<std::string> {
        static const std::map<std::string, std::string> kVariables = {
            {"TEMP", "C:\\Temp"}, {"SELF", "%SELF%"}, {"EMPTY", ""}};
        // An unknown name yields nullopt; the cases expect such a reference to vanish, so
        // "a%NOPE%b" becomes "ab".
        const auto found = kVariables.find(name);
        if (found == kVariables.end()) return std::nullopt;
        return found->second;
    };
    return context;
}

// The app name holds per-language text. With English as the default language the cases expect
// "Demo"; with German they expect the bracketed text.
Project NamedProject() {
    Project project;
    project.appName = "Demo#German[Vorführung]";
    project.defaultLanguage = "English";
    project.appVersion = "2.1";
    project.companyName = "ACME";
    project.webSite = "https://acme.example";
    return project;
}

// The expectations also fix several rules. Surrounding blanks are trimmed. Builder names match in
// any case. Engine names such as "<InstallDir>" are left for the installer. A lone "%", or a pair
// with blanks between, stays as written.
TEST(GetFullStr, ReplacesTheBuilderNamesDatesAndEnvironment) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"  plain  ", "plain"},
        {"<appname> <YEAR>", "Demo 2007"},
        {"<VIDir>\\Data", "C:\\VI\\Data"},
        {"<APPNAMEVERSION>", "Demo 2.1"},
        {"<AppName>-<AppVersion>", "Demo-2.1"},
        {"<CompanyName> <WebSite>", "ACME https://acme.example"},
        {"<FORMATDATE>", "20070309"},
        {"<YEARSHORT>/<MONTH>/<DAY>", "07/03/09"},
        {"<InstallDir>\\<AppName>", "<InstallDir>\\Demo"},  // engine names stay
        {"%TEMP%\\x", "C:\\Temp\\x"},
        {"%TEMP% %temp%", "C:\\Temp C:\\Temp"},
        {"%NOPE%", ""},
        {"a%NOPE%b", "ab"},
        {"50 % off", "50 % off"},
        {"100% sure", "100% sure"},
        {"%TEMP% and 5 % more %", "C:\\Temp and 5 % more %"},
        {"%SELF%", "%SELF%"},  // a value that names itself ends the replacing instead of looping
    };
    const Project project = NamedProject();
    const BuilderContext context = ExpandContext();
    for (const Case& c : cases) {
        EXPECT_EQ(GetFullStr(c.input, project, context), c.expected) << c.input;
    }
}

TEST(GetFullStr, NamesAreFoundInTheTextAsWritten) {
    // A product name that holds another variable is not expanded further unless the text names it.
    Project project = NamedProject();
    project.appName = "Shop <WebSite>";
    EXPECT_EQ(GetFullStr("<AppName>", project, ExpandContext()), "Shop <WebSite>");
    // Both "<WebSite>" texts are expanded here, including the one the app name brought in, because
    // the text itself names "<WebSite>".
    EXPECT_EQ(GetFullStr("<AppName> <WebSite>", project, ExpandContext()),
              "Shop https://acme.example https://acme.example");
}

TEST(GetFullStr, TheDefaultLanguageTextIsUsed) {
    Project project = NamedProject();
    project.defaultLanguage = "German";
    EXPECT_EQ(GetFullStr("<AppName>", project, ExpandContext()), "Vorführung");
}

// The expectations are written with backslashes and passed through ToHostPath, so the comparison
// holds on any host. Drive and UNC paths stay as they are. Relative, backslash-led and empty paths
// join the project file's folder. Names are expanded first, so "%TEMP%" and "<VIDir>" lead to
// absolute paths that are not joined.
TEST(ResolveProjectPath, AbsolutePathsStayAndRelativeOnesJoinTheProjectFolder) {
    Project project = NamedProject();
    project.path = ToHostPath("C:\\Projects\\demo.vip");
    const BuilderContext context = ExpandContext();
    struct Case {
        const char* input;
        const char* expected;  // stored form; compared in host form
    };
    const Case cases[] = {
        {"D:\\x", "D:\\x"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"Files", "C:\\Projects\\Files"},
        {"Data\\bin", "C:\\Projects\\Data\\bin"},
        {"\\Data", "C:\\Projects\\Data"},
        {"", "C:\\Projects"},
        {"<AppName>\\Out", "C:\\Projects\\Demo\\Out"},
        {"%TEMP%\\Out", "C:\\Temp\\Out"},
        {"<VIDir>\\Bitmaps", "C:\\VI\\Bitmaps"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveProjectPath(c.input, project, context), ToHostPath(c.expected)) << c.input;
    }
}

// With no project path set, the folder is a subfolder named after the app under the documents
// folder. The call also creates that folder, as the last check shows.
TEST(ResolveProjectPath, AnUnsavedProjectResolvesUnderDocuments) {
    testing_support::TempDir documents;
    Project project = NamedProject();
    BuilderContext context = ExpandContext();
    context.documentsDir = documents.Path();
    const std::string folder = documents / ToHostPath("Velmar Installer\\Demo");
    EXPECT_EQ(ResolveProjectPath("Files", project, context), folder + ToHostPath("\\Files"));
    EXPECT_TRUE(fs::DirectoryExists(folder));
}

TEST(PathParts, FolderAndNameSplitAtEitherSeparator) {
    EXPECT_EQ(FolderOf("C:\\a\\b.vip"), "C:\\a");
    EXPECT_EQ(FolderOf("/srv/a/b.vip"), "/srv/a");
    EXPECT_EQ(FolderOf("b.vip"), "");
    EXPECT_EQ(FileNameOf("C:\\a\\b.vip"), "b.vip");
    // A trailing separator leaves an empty name, not the last folder.
    EXPECT_EQ(FileNameOf("<InstallDir>\\Docs\\"), "");
}

TEST(NewGuidString, RegistryFormInUpperCase) {
    const std::string a = NewGuidString();
    const std::string b = NewGuidString();
    // The 38 characters are 32 hex digits, 4 hyphens and 2 braces. The hyphens at positions 9, 14,
    // 19 and 24 give groups of 8, 4, 4, 4 and 12 digits.
    ASSERT_EQ(a.size(), 38u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.front(), '{');
    EXPECT_EQ(a.back(), '}');
    for (size_t i = 1; i < 37; ++i) {
        const char c = a[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            EXPECT_EQ(c, '-');
        } else {
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << a;
        }
    }
}

}  // namespace
}  // namespace project
