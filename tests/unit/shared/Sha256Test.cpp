#include "shared/hash/Sha256.h"

#include <gtest/gtest.h>

#include "shared/fs/FileIo.h"
#include "tests/support/TempDir.h"

namespace {

// Digests of the standard test messages and of lengths around the padding edges (55/56 bytes fit
// the length in one block or need a second one; 64 and 120 fill blocks exactly).
TEST(Sha256, KnownDigests) {
    const struct {
        std::string message;
        std::string_view digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hash::Sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
        // The same message fed in uneven pieces gives the same digest.
        hash::Sha256 pieces;
        for (size_t at = 0, step = 1; at < c.message.size(); at += step, step = step * 3 % 97 + 1)
            pieces.Update(std::string_view(c.message).substr(at, step));
        EXPECT_EQ(hash::ToHex(pieces.Finish()), c.digest) << c.message.size() << " bytes in pieces";
    }
}

TEST(Sha256, FinishStartsOver) {
    hash::Sha256 h;
    h.Update("abc");
    h.Finish();
    h.Update("abc");
    EXPECT_EQ(hash::ToHex(h.Finish()), hash::Sha256Hex("abc"));
}

// Only exactly 64 hexadecimal digits are a digest; both cases are accepted.
TEST(Sha256, ParseHex) {
    std::string lower = hash::Sha256Hex("abc");
    std::string upper = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
    ASSERT_TRUE(hash::ParseSha256Hex(lower));
    EXPECT_EQ(hash::ToHex(*hash::ParseSha256Hex(lower)), lower);
    ASSERT_TRUE(hash::ParseSha256Hex(upper));
    EXPECT_EQ(hash::ToHex(*hash::ParseSha256Hex(upper)), lower);
    std::string letter = lower, blank = lower, newline = lower;
    letter[0] = 'g';
    blank[0] = ' ';
    newline[63] = '\n';
    for (const std::string& bad : {std::string(), lower.substr(1), lower + "0", letter, blank, newline})
        EXPECT_FALSE(hash::ParseSha256Hex(bad)) << bad;
}

// A file's digest covers all of it, across the read blocks; an unreadable file has none.
TEST(Sha256, OfFile) {
    testing_support::TempDir dir;
    std::string content(200000, 'x');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 13 % 256);
    ASSERT_TRUE(fs::WriteWholeFile(dir / "f.bin", content));
    auto digest = hash::Sha256OfFile(dir / "f.bin");
    ASSERT_TRUE(digest);
    EXPECT_EQ(hash::ToHex(*digest), hash::Sha256Hex(content));
    EXPECT_FALSE(hash::Sha256OfFile(dir / "missing.bin"));
}

}  // namespace
