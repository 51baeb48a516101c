// Texts the wizard pages compose: the welcome text with the description, the publisher line from
// the build date, the finish text for each way a run ends, and the Ready summary's lines.
#include <gtest/gtest.h>

#include "engine/wizard/PageTexts.h"

using namespace wizard;

TEST(PageTexts, DocumentFileOfTheLanguageOrTheDefault) {
    auto only = [](std::string existing) { return [existing](const std::string& p) { return p == existing; }; };
    EXPECT_EQ(DocumentFile("C:\\T", "L", "Deutsch", only("C:\\T\\LDeutsch.rtf")), "C:\\T\\LDeutsch.rtf");
    EXPECT_EQ(DocumentFile("C:\\T", "L", "Deutsch", only("C:\\T\\LEnglish.rtf")), "C:\\T\\L(Default).rtf");
    EXPECT_EQ(DocumentFile("C:\\T", "R", "English", only("C:\\T\\REnglish.rtf")), "C:\\T\\REnglish.rtf");
}

TEST(PageTexts, WelcomeTextAndPublisherLine) {
    EXPECT_EQ(WelcomeText("Welcome.", "Line one%nLine two"), "Welcome.\r\n\r\nLine one\r\nLine two");
    EXPECT_EQ(WelcomeText("Welcome.", ""), "Welcome.\r\n\r\n");
    // The century and the first two digits of yymmdd, then a space before the company link.
    EXPECT_EQ(CopyrightLine("Copyright \xC2\xA9 %s", "261213"), "Copyright \xC2\xA9 2026 ");
    EXPECT_EQ(CopyrightLine("(c) %s by", "9"), "(c) 209 by ");
}

TEST(PageTexts, FinishTextByHowTheRunEnded) {
    FinishTexts texts{"Installed.", "Some items failed.", "Click Finish.", "Restart needed."};
    struct Case {
        bool restart, withError;
        const char* expected;
    } cases[] = {
        {false, false, "Installed.\r\n\r\nClick Finish."},
        {false, true, "Installed.\r\n\r\nSome items failed."},
        {true, false, "Installed.\r\n\r\nRestart needed."},
        {true, true, "Installed.\r\n\r\nRestart needed."},  // the restart text wins
    };
    for (const Case& c : cases) EXPECT_EQ(FinishText(texts, c.restart, c.withError), c.expected);
}

TEST(PageTexts, ReadySummaryLines) {
    ReadyFacts facts;
    facts.folderCaption = "Destination folder";
    facts.destination = "C:\\Program Files\\App";
    facts.tasksHeading = "Additional tasks:";
    EXPECT_EQ(ReadySummary(facts), "Destination folder:\r\n\tC:\\Program Files\\App\r\n");

    facts.scopeShown = true;
    facts.scopeCaption = "Install for:";
    facts.scopeItem = "All users";
    facts.tickedTasks = {"Create a Start menu group", "Run on Windows startup"};
    EXPECT_EQ(ReadySummary(facts),
              "Destination folder:\r\n\tC:\\Program Files\\App\r\n"
              "\r\nInstall for:\r\n\tAll users\r\n"
              "\r\nAdditional tasks:\r\n\tCreate a Start menu group\r\n\tRun on Windows startup");
}
