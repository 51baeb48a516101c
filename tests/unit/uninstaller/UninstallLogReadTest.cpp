#include "uninstaller/UninstallLog.h"

#include <gtest/gtest.h>

#include "uninstaller/Messages.h"

namespace uninstall {
namespace {

// Records come in the order of their decimal keys (a continued log may list "10" before "9"),
// withdrawn (emptied) records are left out, the wallpaper record is kept even when empty.
TEST(UninstallLogRead, RecordOrder) {
    auto doc = ini::IniDocument::Parse(
        "\xEF\xBB\xBF[Files]\r\n10=ten\r\n9=nine\r\n0=zero\r\nx=odd\r\n[RegistryKeys]\r\n0=\r\n1=DHKEY_USERS\\k\r\n"
        "[Wallpaper]\r\n0=\r\n");
    LogContents log = ReadLog(doc);
    EXPECT_EQ(log.Records(LogSection::Files), (std::vector<std::string>{"zero", "nine", "ten", "odd"}));
    EXPECT_EQ(log.Records(LogSection::RegistryKeys), (std::vector<std::string>{"DHKEY_USERS\\k"}));
    EXPECT_EQ(log.Records(LogSection::Wallpaper), (std::vector<std::string>{""}));
}

TEST(UninstallLogRead, GeneralAndMessages) {
    auto doc = ini::IniDocument::Parse(
        "[General]\r\nAppName=Demo\r\nx64=1\r\nCurrentUser=1\r\nSilentMode=0\r\nUninstallForce=2\r\n"
        "RegAsmExe=C:\\r.exe\r\n[Messages]\r\n0=Remove Demo\r\n3=Line one<#>line two\r\n");
    LogContents log = ReadLog(doc);
    EXPECT_EQ(log.general.appName, "Demo");
    EXPECT_TRUE(log.general.x64);
    EXPECT_TRUE(log.general.currentUser);
    EXPECT_FALSE(log.general.silentMode);
    EXPECT_TRUE(log.general.force);
    EXPECT_EQ(log.general.regAsmExe, "C:\\r.exe");
    EXPECT_EQ(MessageText(log, Message::Title), "Remove Demo");
    EXPECT_EQ(MessageText(log, Message::Done), "Line one\r\nline two");
    EXPECT_EQ(MessageText(log, Message::Confirm), DefaultMessageText(Message::Confirm));
}

}  // namespace
}  // namespace uninstall
