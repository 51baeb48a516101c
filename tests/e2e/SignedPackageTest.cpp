// A package signed with osslsigncode, with another setup archive and its trailer added inside the
// certificate table afterwards (the signature does not cover the table, so the file stays signed):
// the engine still installs from its own archive, found below the table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shared/fs/FileIo.h"
#include "tests/support/PackageAssembler.h"
#include "tests/support/TempDir.h"
#include "tests/support/Wine.h"

using namespace testing_support;
namespace stdfs = std::filesystem;

namespace {

const char kWinApp[] = "C:\\VelmarSigned";

PackageAssembler Package(const std::string& fileName, const std::string& bytes) {
    auto a = PackageAssembler::FromEngineFile(DistDir() + "/Data/Engine1.dat");
    EXPECT_TRUE(a) << "engine missing in " << DistDir();
    a->SetupIni(
         "[Setup]\r\nAppName=Velmar Signed\r\nAppVersion=1.0\r\nUninstall=0\r\nInstallDir=" + std::string(kWinApp) +
         "\r\nTotalFiles=1\r\nSourceFiles=1\r\n[Files]\r\n0=<InstallDir>\\" + fileName + "?11\r\n")
        .AddSetupFile("Englishvi.lng", ReadAll(DistDir() + "/Languages/English.lng"))
        .AddDataFile("0", bytes);
    return *a;
}

uint32_t Get32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

void Put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Appends bytes at the end of the certificate table (the file's end) and grows the table's size in
// the security directory and in its WIN_CERTIFICATE header to cover them.
std::string AddInsideCertificateTable(std::string file, std::string bytes) {
    bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
    size_t pe = Get32(file, 0x3C);
    size_t optional = pe + 24;
    bool plus = static_cast<unsigned char>(file[optional]) == 0x0b && file[optional + 1] == 0x02;
    size_t directory = optional + (plus ? 112 : 96) + 4 * 8;
    uint32_t table = Get32(file, directory), length = Get32(file, directory + 4);
    EXPECT_GT(table, 0u) << "not signed";
    EXPECT_EQ(table + length, file.size());
    Put32(file, directory + 4, static_cast<uint32_t>(length + bytes.size()));
    Put32(file, table, static_cast<uint32_t>(Get32(file, table) + bytes.size()));
    return file + bytes;
}

}  // namespace

TEST(SignedPackage, MarkerInsideTheCertificateTableDoesNotRedirectTheEngine) {
    TempDir dir;
    stdfs::remove_all(OnDriveC(kWinApp));
    ASSERT_TRUE(Package("own.txt", "own archive").WriteTo(dir / "setup.exe"));

    std::string sign = "cd '" + dir.Path() +
                       "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
                       "-subj '/CN=Velmar Test' >openssl.log 2>&1 && osslsigncode sign -certs cert.pem -key key.pem "
                       "-n 'Velmar Signed' -in setup.exe -out signed.exe >sign.log 2>&1";
    ASSERT_EQ(std::system(sign.c_str()), 0) << ReadAll(dir / "sign.log") << ReadAll(dir / "openssl.log");

    // Another package's setup archive with its trailer: taken, it would install "other.txt".
    PackageAssembler other = Package("other.txt", "other archive");
    std::string otherBytes = other.Build();
    uint64_t n = other.SetupArchiveLength();
    std::string decoy = otherBytes.substr(otherBytes.size() - 13 - n, n + 13);
    std::string tampered = AddInsideCertificateTable(ReadAll(dir / "signed.exe"), decoy);
    ASSERT_TRUE(fs::WriteWholeFile(dir / "tampered.exe", tampered));

    RunResult r = RunWine(dir / "tampered.exe", {"/S"}, 180);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadAll(OnDriveC(std::string(kWinApp) + "\\own.txt")), "own archive");
    EXPECT_FALSE(stdfs::exists(OnDriveC(std::string(kWinApp) + "\\other.txt")));
    stdfs::remove_all(OnDriveC(kWinApp));
}
