// On Linux a project may hold ordinary Linux paths as well as Windows-style relative ones.
#include <gtest/gtest.h>

#include "builder/project/ProjectPaths.h"

namespace project {
namespace {

TEST(LinuxPaths, LinuxAndWindowsFormsResolveAgainstTheProjectFolder) {
    Project project;
    project.path = "/home/me/proj/app.vip";
    BuilderContext context;
    struct Case {
        const char* stored;
        const char* resolved;
    };
    const Case cases[] = {
        {"/srv/app", "/srv/app"},
        {"Data\\bin", "/home/me/proj/Data/bin"},
        {"data/bin", "/home/me/proj/data/bin"},
        {"..\\shared", "/home/me/proj/../shared"},
        {"", "/home/me/proj"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveProjectPath(c.stored, project, context), c.resolved) << c.stored;
    // Absolute Linux paths keep their form when stored, relative ones take "\".
    EXPECT_EQ(ToStoredPath("/srv/app/a.txt"), "/srv/app/a.txt");
    EXPECT_EQ(ToStoredPath("Docs/a.txt"), "Docs\\a.txt");
}

}  // namespace
}  // namespace project
