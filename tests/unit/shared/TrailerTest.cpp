#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "shared/package/Trailer.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;

namespace {

std::optional<package::TrailerInfo> Scan(const std::string& path) {
    fs::File file;
    if (!file.Open(path, fs::File::Mode::ReadShared)) return std::nullopt;
    return package::FindTrailer(file);
}

// The rule as stated, one position at a time, to compare the block scan against.
std::optional<package::TrailerInfo> ReferenceScan(const std::string& bytes) {
    if (bytes.size() < 400013) return std::nullopt;
    for (uint64_t p = bytes.size() - 13;; --p) {
        if (bytes.compare(p, 3, "ZYX") == 0) {
            auto n = package::ParseTrailerNumber(std::string_view(bytes).substr(p + 3, 10));
            if (n && *n != 1) return package::TrailerInfo{p, *n};
        }
        if (p == 400000) return std::nullopt;
    }
}

TEST(Trailer, MakeTrailerPadsToTenDigits) {
    EXPECT_EQ(package::MakeTrailer(4711), "ZYX0000004711");
    EXPECT_EQ(package::MakeTrailer(0), "ZYX0000000000");
    EXPECT_EQ(package::MakeTrailer(2147483647u), "ZYX2147483647");
    EXPECT_EQ(package::MakeTrailer(2147483648u), "") << "the engine reads the length as a signed 32-bit number";
}

// The ten characters are read as a text integer: optional sign, decimal digits, signed 32-bit.
TEST(Trailer, ParseTrailerNumber) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"0000004711", 4711},
        {"0000000001", 1},
        {"0000000000", 0},
        {"2147483647", INT32_MAX},
        {"+000004711", 4711},
        {"-000000005", -5},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"9999999999", std::nullopt},
        {"00000x4711", std::nullopt},
        {" 000004711", std::nullopt},
        {"000004711 ", std::nullopt},
        {"$0000004FF", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"--00000001", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(package::ParseTrailerNumber(text), value) << text;
}

// Where the scan finds the trailer, for packages laid out in many ways.
TEST(Trailer, FindTrailer) {
    struct Case {
        const char* what;
        size_t size;                                        // file size before the pieces at the end
        std::vector<std::pair<size_t, std::string>> marks;  // (offset, text) written into the file
        std::string tail;                                   // appended at the end
        std::optional<uint64_t> at;                         // expected marker offset
        int32_t length = 0;
    };
    const std::string sig(5000, 'S');
    const Case cases[] = {
        {"trailer is the last 13 bytes", 500000, {}, "ZYX0000004711", 500000, 4711},
        {"signature appended", 500000, {}, "ZYX0000004711" + sig, 500000, 4711},
        {"value 1 skipped", 500000, {{450000, "ZYX0000000077"}}, "ZYX0000000001", 450000, 77},
        {"non-digits skipped", 500000, {{450000, "ZYX0000000077"}}, "ZYXabcdefghij", 450000, 77},
        {"only value 1", 500000, {}, "ZYX0000000001", std::nullopt},
        {"nothing", 500000, {}, std::string(13, 'x'), std::nullopt},
        {"shorter than 400013", 400000, {}, "ZYX000000471", std::nullopt},
        {"marker exactly at 400000", 400000, {}, "ZYX0000004711", 400000, 4711},
        {"marker at 399999 only", 399999, {}, "ZYX0000004711" + std::string(1, 'x'), std::nullopt},
        {"marker below 400000 ignored", 500000, {{399990, "ZYX0000000077"}}, "x", std::nullopt},
        {"zero is a value", 500000, {}, "ZYX0000000000", 500000, 0},
        {"negative is a value", 500000, {}, "ZYX-000000005", 500000, -5},
        {"marker in the last 12 bytes is not examined",
         500000,
         {{450000, "ZYX0000000077"}},
         "ZYX000000004",
         450000,
         77},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes(c.size, '\0');
        for (const auto& [at, text] : c.marks) bytes.replace(at, text.size(), text);
        bytes += c.tail;
        ASSERT_TRUE(fs::WriteWholeFile(dir / "setup.exe", bytes));
        auto found = Scan(dir / "setup.exe");
        ASSERT_EQ(found.has_value(), c.at.has_value());
        if (found) {
            EXPECT_EQ(found->markerOffset, *c.at);
            EXPECT_EQ(found->setupLength, c.length);
        }
    }
}

// Reading backwards in blocks finds what the position-by-position rule finds, also for markers
// that straddle a block boundary.
TEST(Trailer, BlockScanAgreesWithTheRule) {
    TempDir dir;
    const size_t size = 400000 + 3 * 65536 + 1000;
    for (size_t fromEnd :
         {size_t{13}, size_t{14}, size_t{65536 + 11}, size_t{65536 + 12}, size_t{65536 + 13}, size_t{65536 + 14},
          size_t{2 * 65536 + 13}, size_t{3 * 65536 + 1000}, size_t{3 * 65536 + 1001}}) {
        std::string bytes(size, 'A');
        bytes.replace(size - fromEnd, 13, "ZYX0000000042");
        if (fromEnd > 40) bytes.replace(size - 30, 13, "ZYX0000000001");  // skipped on the way down
        ASSERT_TRUE(fs::WriteWholeFile(dir / "p", bytes));
        auto expected = ReferenceScan(bytes);
        auto found = Scan(dir / "p");
        ASSERT_EQ(found.has_value(), expected.has_value()) << fromEnd;
        if (found) {
            EXPECT_EQ(found->markerOffset, expected->markerOffset) << fromEnd;
            EXPECT_EQ(found->setupLength, expected->setupLength) << fromEnd;
        }
    }
}

// A minimal PE header at the file start: "MZ", the PE signature at 0x80, the optional header of
// the given magic with five data directories, the fifth (security) naming the certificate table.
void WritePeHeader(std::string& bytes, uint16_t magic, uint32_t tableOffset, uint32_t tableLength) {
    auto put16 = [&](size_t at, uint32_t v) {
        bytes[at] = static_cast<char>(v & 0xFF);
        bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    bytes.replace(0, 2, "MZ");
    put32(0x3C, 0x80);
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    const size_t optional = 0x80 + 24;
    const size_t countAt = magic == 0x20b ? 108 : 92;
    put16(0x80 + 20, static_cast<uint32_t>(countAt + 4 + 5 * 8));  // size of the optional header
    put16(optional, magic);
    put32(optional + countAt, 5);
    put32(optional + countAt + 4 + 4 * 8, tableOffset);
    put32(optional + countAt + 4 + 4 * 8 + 4, tableLength);
}

// A signed package: the scan begins below the certificate table, so a marker added inside the
// table (the signature does not cover it) never counts; an unsigned image or a table that does not
// lie inside the file changes nothing.
TEST(Trailer, SignedPackageIgnoresMarkersInTheCertificateTable) {
    const std::string decoy = "ZYX0000000099";
    struct Case {
        const char* what;
        uint16_t magic;
        bool signedImage;    // the directory names the table after the trailer
        int64_t tableShift;  // moves the table offset (a table reaching past the file end is ignored)
        std::optional<uint64_t> at;
    } cases[] = {
        {"PE32 signed: the real trailer", 0x10b, true, 0, 500000},
        {"PE32+ signed: the real trailer", 0x20b, true, 0, 500000},
        {"unsigned: the last marker as before", 0x10b, false, 0, 500000 + 13 + 3 + 100},
        {"table past the file end: as unsigned", 0x10b, true, 100000, 500000 + 13 + 3 + 100},
        {"table below the lowest marker offset: nothing", 0x10b, true, -200000, std::nullopt},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes(500000, '\0');
        bytes += "ZYX0000004711";
        uint32_t table = static_cast<uint32_t>(bytes.size() + 3);  // after padding, as signers align it
        bytes += std::string(3, '\0');
        std::string certificate = std::string(100, 'C') + decoy + std::string(8, 'C');
        bytes += certificate;
        WritePeHeader(bytes, c.magic, c.signedImage ? static_cast<uint32_t>(table + c.tableShift) : 0,
                      c.signedImage ? static_cast<uint32_t>(certificate.size()) : 0);
        ASSERT_TRUE(fs::WriteWholeFile(dir / "setup.exe", bytes));
        auto found = Scan(dir / "setup.exe");
        ASSERT_EQ(found.has_value(), c.at.has_value());
        if (found) EXPECT_EQ(found->markerOffset, *c.at);
    }
}

TEST(Trailer, SetupArchiveStart) {
    EXPECT_EQ(package::SetupArchiveStart({500000, 4711}), 500000u - 4711u);
    EXPECT_EQ(package::SetupArchiveStart({500000, 500000}), 0u);
    EXPECT_EQ(package::SetupArchiveStart({500000, 500001}), std::nullopt);
    EXPECT_EQ(package::SetupArchiveStart({500000, 0}), std::nullopt);
    EXPECT_EQ(package::SetupArchiveStart({500000, -5}), std::nullopt);
}

}  // namespace
