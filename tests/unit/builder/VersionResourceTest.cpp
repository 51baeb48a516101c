// Version texts from the version resource of an executable, read without Windows: a synthetic
// image built here, the choice of string table, damaged images, and the product version a project
// takes from its main executable when it loads.
#include <gtest/gtest.h>

#include <cstdint>

#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectPaths.h"
#include "builder/project/VersionResource.h"
#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace project {
namespace {

// Little-endian encoders: U16 keeps the low 16 bits of v as two bytes, low byte first, and U32
// writes the low half, then the high half.
std::string U16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
// Writes each ASCII character as one UTF-16 code unit and appends a zero unit, so "ab" becomes six
// bytes.
std::string Wide(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += U16(static_cast<unsigned char>(c));
    return out + U16(0);
}
std::string Pad4(std::string s) {
    while (s.size() % 4 != 0) s.push_back('\0');
    return s;
}

// One block of a version resource: length, value length, type, key, value, children.
std::string VersionBlock(const std::string& key, const std::string& value, uint32_t valueLength, bool isText,
                         const std::string& children = {}) {
    // The length field starts as zero because the size is only known once key, value and children
    // are in. The return then swaps the first two bytes for the real size, which counts the whole
    // block but not padding a caller adds after it.
    std::string body = Pad4(U16(0) + U16(valueLength) + U16(isText ? 1 : 0) + Wide(key));
    body = Pad4(body + value) + children;
    return U16(static_cast<uint32_t>(body.size())) + body.substr(2);
}
std::string TextEntry(const std::string& key, const std::string& value) {
    // A text value's length counts UTF-16 units with the terminator, so "2.5.1" gives 6, while the
    // binary blocks pass byte counts such as 4 or 52.
    return Pad4(VersionBlock(key, Wide(value), static_cast<uint32_t>(value.size() + 1), true));
}

struct Table {
    std::string name;  // "040904B0"
    std::string productVersion, fileVersion;
};

// Nests StringFileInfo, holding one block per table with its ProductVersion and FileVersion
// entries, and VarFileInfo, whose Translation value is the four bytes of translation, under
// VS_VERSION_INFO.
std::string VersionInfo(const std::vector<Table>& tables, uint32_t translation) {
    std::string stringTables;
    for (const Table& t : tables) {
        stringTables +=
            Pad4(VersionBlock(t.name, "", 0, true,
                              TextEntry("ProductVersion", t.productVersion) + TextEntry("FileVersion", t.fileVersion)));
    }
    const std::string var = Pad4(VersionBlock("Translation", U32(translation), 4, false));
    const std::string children = Pad4(VersionBlock("StringFileInfo", "", 0, true, stringTables)) +
                                 Pad4(VersionBlock("VarFileInfo", "", 0, true, var));
    return VersionBlock("VS_VERSION_INFO", U32(0xFEEF04BD) + std::string(48, '\0'), 52, false, children);
}

// A 32-bit PE image with one ".rsrc" section holding the version resource.
std::string PeImage(const std::string& info) {
    constexpr uint32_t kSectionRva = 0x1000, kRawOffset = 0x200, kInfoAt = 0x58;
    std::string rsrc;
    // Three directory levels of 24 bytes each: a 16-byte header announcing one id entry, then that
    // entry. The high bit on an entry's offset marks a subdirectory, so the levels sit at 0, 0x18
    // and 0x30, and the last entry points at the data entry at 0x48.
    rsrc += U32(0) + U32(0) + U16(0) + U16(0) + U16(0) + U16(1) + U32(16) + U32(0x80000000u | 0x18);
    rsrc += U32(0) + U32(0) + U16(0) + U16(0) + U16(0) + U16(1) + U32(1) + U32(0x80000000u | 0x30);
    rsrc += U32(0) + U32(0) + U16(0) + U16(0) + U16(0) + U16(1) + U32(0x409) + U32(0x48);
    // The data entry is 16 bytes, so the version info follows it at 0x48 + 16 = 0x58 inside the
    // section, and its address is the section RVA plus that offset.
    rsrc += U32(kSectionRva + kInfoAt) + U32(static_cast<uint32_t>(info.size())) + U32(0) + U32(0);
    rsrc += info;
    // The DOS header is padded to 0x3C bytes, and its last four bytes give 0x40, where the PE
    // signature starts.
    std::string image = "MZ" + std::string(0x3A, '\0') + U32(0x40);
    image += std::string("PE\0\0", 4) + U16(0x14C) + U16(1) + U32(0) + U32(0) + U32(0) + U16(224) + U16(0x102);
    // Magic, 90 zero bytes and the directory count make 96 bytes, and 16 directories of 8 bytes
    // add 128, the 224 the file header announces.
    std::string optional = U16(0x10B) + std::string(90, '\0') + U32(16);  // magic ... NumberOfRvaAndSizes
    std::string directories(16 * 8, '\0');
    // The third directory slot, at byte 16, gives the resource section's address and size.
    directories.replace(16, 8, U32(kSectionRva) + U32(static_cast<uint32_t>(rsrc.size())));
    image += optional + directories;
    image += std::string(".rsrc\0\0\0", 8) + U32(static_cast<uint32_t>(rsrc.size())) + U32(kSectionRva) +
             U32(static_cast<uint32_t>(rsrc.size())) + U32(kRawOffset) + std::string(16, '\0');
    image.resize(kRawOffset, '\0');
    return image + rsrc;
}

TEST(VersionResource, ReadsTheVersionTextsOfTheFirstTranslation) {
    const std::string one = PeImage(VersionInfo({{"040904B0", "2.5.1", "2.5.1.77"}}, 0x04B00409));
    EXPECT_EQ(VersionTextFromImage(one, false), "2.5.1");
    EXPECT_EQ(VersionTextFromImage(one, true), "2.5.1.77");

    // The table the translation names wins over the first one.
    const std::string two =
        PeImage(VersionInfo({{"040704B0", "German", "1"}, {"040904b0", "English", "2"}}, 0x04B00409));
    // The Translation value selects the table named "040904b0" although its name is written in
    // lowercase. With no table of that name, the first table is read.
    EXPECT_EQ(VersionTextFromImage(two, false), "English");
    const std::string unnamed = PeImage(VersionInfo({{"040704B0", "German", "1"}}, 0x04B00409));
    EXPECT_EQ(VersionTextFromImage(unnamed, false), "German");
}

TEST(VersionResource, DamagedImagesGiveNothing) {
    const std::string image = PeImage(VersionInfo({{"040904B0", "2.5", "2.5"}}, 0x04B00409));
    EXPECT_FALSE(VersionTextFromImage("", false));
    EXPECT_FALSE(VersionTextFromImage("MZ", false));
    EXPECT_FALSE(VersionTextFromImage("not an executable at all", false));
    // Every prefix in steps of 7 bytes and every single-byte damage are fed in only to see the
    // reader return without a crash; their results are not checked.
    for (size_t length = 0; length < image.size(); length += 7) {
        (void)VersionTextFromImage(image.substr(0, length), false);  // must not read past the end
    }
    for (size_t at = 0; at < image.size(); ++at) {
        std::string damaged = image;
        damaged[at] = static_cast<char>(0xFF);
        (void)VersionTextFromImage(damaged, false);
    }
    testing_support::TempDir dir;
    EXPECT_FALSE(ReadVersionText(dir / "missing.exe", false));
}

TEST(VersionResource, ALoadedProjectTakesTheMainExecutablesVersion) {
    testing_support::TempDir dir;
    ASSERT_TRUE(
        fs::WriteWholeFile(dir / "app.exe", PeImage(VersionInfo({{"040904B0", "3.1", "3.1.0.9"}}, 0x04B00409))));
    ASSERT_TRUE(
        fs::WriteWholeFile(dir / "zero.exe", PeImage(VersionInfo({{"040904B0", "0.0.0.0", "0,0"}}, 0x04B00409))));
    // A minimal project whose MainExe and only [Files] entry point at exe, with AppVersion 1.0 and
    // automatic version update switched on. The options text adds more [Options] lines.
    auto projectFile = [&](const std::string& exe, const std::string& options) {
        return "[Setup]\r\nVIVersion=8.6\r\nUninstall=0\r\nAppVersion=1.0\r\nMainExe=<InstallDir>\\" + exe +
               "\r\nTotalFiles=1\r\n[Options]\r\nOptionAutoVersionUpdate=1\r\n" + options +
               "[Files]\r\n0=" + ToStoredPath(dir / exe) + "?<InstallDir>\\" + exe + "?1?1\r\n";
    };
    struct Feedback : LoadFeedback {
        void Error(const std::string&) override {}
        void Warning(const std::string&) override {}
        // Questions about the main executable's version are recorded and answered with answer; any
        // other question is answered yes.
        bool Ask(const std::string& q) override {
            if (q.find("Main Executable file") == std::string::npos) return true;  // project options: taken
            questions.push_back(q);
            return answer;
        }
        std::vector<std::string> questions;
        bool answer = false;
    };
    struct Case {
        const char* name;
        std::string exe, options;
        bool unattended, answer;
        const char* version;
        size_t questions;
    };
    const std::vector<Case> cases = {
        {"unattended", "app.exe", "", true, false, "3.1", 0},
        {"file version", "app.exe", "OptionAutoVersionUseFile=1\r\n", true, false, "3.1.0.9", 0},
        {"set automatically", "app.exe", "OptionAutoVersionSet=1\r\n", false, false, "3.1", 0},
        {"asked, no", "app.exe", "", false, false, "1.0", 1},
        {"asked, yes", "app.exe", "", false, true, "3.1", 1},
        {"zero version", "zero.exe", "", true, false, "1.0", 0},
        {"zero file version", "zero.exe", "OptionAutoVersionUseFile=1\r\n", true, false, "1.0", 0},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "p.vip";
        ASSERT_TRUE(fs::WriteWholeFile(path, projectFile(c.exe, c.options)));
        BuilderContext context;
        context.unattended = c.unattended;
        Feedback feedback;
        feedback.answer = c.answer;
        Project project;
        ASSERT_TRUE(LoadProject(project, path, context, feedback)) << c.name;
        EXPECT_EQ(project.appVersion, c.version) << c.name;
        EXPECT_EQ(feedback.questions.size(), c.questions) << c.name;
        EXPECT_FALSE(project.IsModified()) << c.name;
    }

    // "/W" saves the project with the new version.
    const std::string path = dir / "w.vip";
    ASSERT_TRUE(fs::WriteWholeFile(path, projectFile("app.exe", "")));
    BuilderContext context;
    context.unattended = true;
    // With saveOnVersionUpdate the new version is written back into the project file, which the
    // check then reads from disk.
    context.saveOnVersionUpdate = true;
    Feedback feedback;
    Project project;
    ASSERT_TRUE(LoadProject(project, path, context, feedback));
    EXPECT_NE(fs::ReadWholeFile(path).value_or("").find("AppVersion=3.1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace project
