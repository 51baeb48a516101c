// Builds setup packages for tests the way the build does: engine image, data archive, setup archive
// (with "visetup.ini", whose "EngineSize" and "VIDataFileSize" are filled in), trailer. It can also
// damage the result on purpose: cut it short, append bytes, replace the trailer, leave out
// "visetup.ini", or store entries under names the real writer refuses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct NamedBytes {
    std::string name;
    std::string bytes;
};

// A ZIP archive with Stored entries under exactly these names (no name checks): for archives that
// a careful writer would refuse to make.
std::string RawStoredZip(const std::vector<NamedBytes>& entries);

class PackageAssembler {
public:
    // engineImage: the bytes the package starts with (the engine file, or filler in unit tests).
    explicit PackageAssembler(std::string engineImage) : engine_(std::move(engineImage)) {}
    static std::optional<PackageAssembler> FromEngineFile(const std::string& enginePath);

    // The [Setup] and other sections of "visetup.ini" as INI text; the sizes are added on writing.
    PackageAssembler& SetupIni(std::string iniText);
    PackageAssembler& OmitSetupIni();
    PackageAssembler& AddSetupFile(std::string name, std::string bytes);
    PackageAssembler& AddDataFile(std::string name, std::string bytes);
    // The whole setup archive as given (the other setup entries and the ini are then ignored).
    PackageAssembler& RawSetupArchive(std::string zipBytes);
    // Stores the setup entries uncompressed and adds "pad.bin" so that the setup archive's length is
    // an exact multiple of block.
    PackageAssembler& SetupArchiveMultipleOf(size_t block);

    // Damage.
    PackageAssembler& AppendAfterTrailer(std::string bytes);  // e.g. a signature
    PackageAssembler& ReplaceTrailer(std::string thirteenBytes);
    PackageAssembler& TruncateBy(uint64_t bytes);  // cut from the end of the whole file

    // The package's bytes; empty when an archive could not be written.
    std::string Build() const;
    bool WriteTo(const std::string& path) const;

    // Facts about the last Build().
    uint64_t SetupArchiveLength() const { return setupLength_; }

private:
    std::string engine_;
    std::optional<std::string> ini_ = std::string("[Setup]\r\n");
    std::vector<NamedBytes> setupFiles_;
    std::vector<NamedBytes> dataFiles_;
    std::optional<std::string> rawSetupArchive_;
    size_t padBlock_ = 0;
    std::string appended_;
    std::optional<std::string> trailer_;
    uint64_t truncate_ = 0;
    mutable uint64_t setupLength_ = 0;
};

// Filler that stands for an engine image in native tests: the trailer must lie at 400000 or later.
std::string FillerEngineImage(size_t size = 400000);

}  // namespace testing_support
