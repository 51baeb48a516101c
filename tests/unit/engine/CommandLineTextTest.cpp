// Command lines from the package's texts: a value that reaches a command line stays one argument,
// and the runner's reading of a command text as program and parameters.
#include "engine/actions/CommandLineText.h"

#include <gtest/gtest.h>

#include <map>

#include "shared/text/Text.h"

namespace actions {
namespace {

// Expander handed to ExpandCommandLine: each placeholder name, compared without regard to case,
// becomes its fixed value. "<Hostile>" holds quotes and ampersands, so the cases can check that an
// expanded value never splits into extra arguments or commands.
std::string Expand(std::string_view text) {
    static const std::map<std::string, std::string> kValues = {
        {"<InstallDir>", "C:\\Program Files\\App"},
        {"<Plain>", "C:\\App"},
        {"<Root>", "C:\\"},
        {"<Hostile>", "x\" & del /q C:\\* & \""},
        {"<Amp>", "AT&T"},
        {"<Empty>", ""},
        {"<Code>", "7"},
        {"<Arrow>", "a>b"},
    };
    std::string out(text);
    // Names are replaced in the map's sorted key order, each pass working on the previous result.
    // No value contains a placeholder, so the order cannot change a result.
    for (const auto& [name, value] : kValues) out = text::ReplaceAllNoCase(out, name, value);
    return out;
}

// Arguments without variables stay exactly as written; expanded ones become one argument each.
TEST(CommandLineText, ExpandedValuesStayOneArgument) {
    // Each case pairs a command text with its expected expansion. Quotes are added only around
    // values holding blanks or characters such as & or >. A value that is already inside quotes
    // gets none. Inside quotes, "<Root>" ends in two backslashes, so the closing quote stays a
    // quote and is not escaped. "<Code>>" stays unquoted because "7" needs no quotes, which leaves
    // the following > as a redirection.
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"/C echo ok > out.txt", "/C echo ok > out.txt"},
        {"/S /D=<Plain>", "/S /D=C:\\App"},
        {"/C type <InstallDir>\\readme.txt", "/C type \"C:\\Program Files\\App\\readme.txt\""},
        {"\"<InstallDir>\\app.exe\" /S", "\"C:\\Program Files\\App\\app.exe\" /S"},
        {"/DIR=\"<InstallDir>\"", "/DIR=\"C:\\Program Files\\App\""},
        {"/C echo <Hostile>", "/C echo \"x & del /q C:\\* & \""},
        {"/C echo \"<Hostile>\"", "/C echo \"x & del /q C:\\* & \""},
        {"/C echo <Amp>", "/C echo \"AT&T\""},
        {"\"<Root>\"", "\"C:\\\\\""},
        {"<Root>", "C:\\"},
        {"/C cd <Root> && dir", "/C cd C:\\ && dir"},
        {"a <Empty> b", "a  b"},
        {"/C echo <Code>> <Plain>\\code.txt", "/C echo 7> C:\\App\\code.txt"},
        {"/C echo <Arrow>", "/C echo \"a>b\""},
        {"/C echo <Arrow>>x", "/C echo \"a>b\">x"},
        {"/C echo <InstallDir>>> list.txt", "/C echo \"C:\\Program Files\\App\">> list.txt"},
        {"/C echo <Amp>&&dir <InstallDir>\\x", "/C echo \"AT&T\"&&dir \"C:\\Program Files\\App\\x\""},
        {"  \"unterminated <Plain>", "  \"unterminated C:\\App"},
        {"/C \"\"<InstallDir>\\tool.exe\" arg\"", "/C \"\"C:\\Program Files\\App\\tool.exe\" arg\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandCommandLine(c.line, Expand), c.expected) << c.line;
}

// The part for the asked platform is taken only when both bracketed parts are present. With a
// single marker or an unclosed bracket, the text comes back whole.
TEST(CommandLineText, PlatformPartAndSplit) {
    EXPECT_EQ(SelectPlatformPart("X86[a.exe /S]x64[b.exe /S]", false), "a.exe /S");
    EXPECT_EQ(SelectPlatformPart("X86[a.exe /S]x64[b.exe /S]", true), "b.exe /S");
    EXPECT_EQ(SelectPlatformPart("X86[a.exe /S]", true), "X86[a.exe /S]");
    EXPECT_EQ(SelectPlatformPart("x64[no end", true), "x64[no end");

    // A leading quoted path gives the program without its quotes; otherwise the program ends at
    // the first blank. Parameters keep their own quotes. A URL or document path without blanks
    // gives empty parameters.
    struct Case {
        const char* command;
        const char* program;
        const char* parameters;
    } cases[] = {
        {"C:\\Setup\\vc.exe /q /norestart", "C:\\Setup\\vc.exe", "/q /norestart"},
        {"\"C:\\My Setup\\vc.exe\" /q", "C:\\My Setup\\vc.exe", "/q"},
        {"\"C:\\a /b\\x.exe\" /S", "C:\\a /b\\x.exe", "/S"},
        {"C:\\x.exe \"C:\\doc file.txt\"", "C:\\x.exe", "\"C:\\doc file.txt\""},
        {"https://example.com/get", "https://example.com/get", ""},
        {"C:\\readme.txt", "C:\\readme.txt", ""},
    };
    for (const Case& c : cases) {
        ProgramAndParameters split = SplitProgramAndParameters(c.command);
        EXPECT_EQ(split.program, c.program) << c.command;
        EXPECT_EQ(split.parameters, c.parameters) << c.command;
    }
}

}  // namespace
}  // namespace actions
