// Caption, the unsaved-changes question and the relative-path notice of "Save Project As...".
#include <gtest/gtest.h>

#include "builder/project/BuilderText.h"
#include "builder/project/ProjectCommands.h"
#include "builder/project/ProjectPaths.h"

namespace project {
namespace {

// A default Project gives the new-product placeholder in place of a file name. Once a path is set,
// only the file name, demo.vip, appears before the product title; the folder does not.
TEST(ProjectCommands, CaptionNamesTheFileOrNewProduct) {
    Project project;
    EXPECT_EQ(MainWindowCaption(project), "New Product - Velmar Installer 8.6");
    project.path = ToHostPath("C:\\Projects\\demo.vip");
    EXPECT_EQ(MainWindowCaption(project), "demo.vip - Velmar Installer 8.6");
}

TEST(ProjectCommands, UnsavedChangesAreAskedAbout) {
    BuilderTexts texts;
    // Message 2 holds the question with a %s placeholder and message 3 holds the caption. The
    // asker callback below checks that %s became the bare file name demo.vip.
    texts.LoadFromText("[Messages]\r\n2=Save changes to %s?\r\n3=Save\r\n");
    // The first four fields are the inputs: the project state, the answer the asker returns, and
    // whether the saver succeeds. The last three are the expected return value and whether the
    // asker and the saver ran.
    struct Case {
        bool modified, firstShowing;
        SaveAnswer answer;
        bool saveSucceeds;
        bool result, asked, saved;
    };
    // Rows in order: an unmodified project returns true without asking; a modified project on its
    // first showing also returns true unasked; Cancel returns false and saves nothing; No returns
    // true without saving; Yes with a good save returns true; Yes with a failing save returns
    // false.
    const Case cases[] = {
        {false, false, SaveAnswer::Cancel, true, true, false, false},
        {true, true, SaveAnswer::Cancel, true, true, false, false},
        {true, false, SaveAnswer::Cancel, true, false, true, false},
        {true, false, SaveAnswer::No, true, true, true, false},
        {true, false, SaveAnswer::Yes, true, true, true, true},
        {true, false, SaveAnswer::Yes, false, false, true, true},
    };
    for (const Case& c : cases) {
        Project project;
        project.path = ToHostPath("C:\\p\\demo.vip");
        project.modified = c.modified;
        bool asked = false, saved = false;
        // The asker (text, caption to SaveAnswer) and the saver (to success) are callbacks, so
        // each case can record whether either was called and can choose its outcome.
        const bool result = QuerySaveChanges(
            project, texts, c.firstShowing,
            [&](const std::string& text, const std::string& caption) {
                asked = true;
                EXPECT_EQ(text, "Save changes to demo.vip?");
                EXPECT_EQ(caption, "Save");
                return c.answer;
            },
            [&] {
                saved = true;
                return c.saveSucceeds;
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(saved, c.saved);
    }
}

// The notice appears only when three things hold: relativePath is on, sourceDir is relative, and
// the new path lies in another folder than the old one.
TEST(ProjectCommands, MovingAProjectWithARelativeSourceDirectoryIsPointedOut) {
    Project project;
    project.path = ToHostPath("C:\\Old\\demo.vip");
    project.options.relativePath = true;
    project.sourceDir = "Files";
    BuilderContext context;
    const auto notice = RelativeSourceMoveNotice(project, context, ToHostPath("D:\\New\\demo.vip"));
    ASSERT_TRUE(notice.has_value());
    // The notice quotes the source directory inside parentheses.
    EXPECT_NE(notice->find("(\"Files\")"), std::string::npos);
    // c:\old differs from C:\Old only in letter case, and a new file name in the same folder still
    // gets no notice.
    EXPECT_FALSE(RelativeSourceMoveNotice(project, context, ToHostPath("c:\\old\\copy.vip")));
    // An absolute source directory does not depend on where the project lies, so moving the
    // project needs no notice.
    project.sourceDir = "C:\\Abs\\Files";
    EXPECT_FALSE(RelativeSourceMoveNotice(project, context, ToHostPath("D:\\New\\demo.vip")));
    project.sourceDir = "Files";
    // With the relative-path option off, the same move gives no notice.
    project.options.relativePath = false;
    EXPECT_FALSE(RelativeSourceMoveNotice(project, context, ToHostPath("D:\\New\\demo.vip")));
}

}  // namespace
}  // namespace project
