/*
 * Assembles package bytes for tests: engine image, data archive, setup archive, trailer naming the
 * setup archive's length, then optional appended bytes, cut at the end by a count. The setters
 * only store options and return the assembler for chaining; Build composes everything each time it
 * is called. Archives come either from the product's ZIP writer or from RawStoredZip, which builds
 * stored entries by hand where their exact size matters.
 */
#include "tests/support/PackageAssembler.h"

#include <zlib.h>

#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/Trailer.h"
#include "shared/zip/Zip.h"
#include "tests/support/TempDir.h"

namespace testing_support {
namespace {

// Little-endian; only the low 16 bits of v are written.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Writes entries as one ZIP archive through the product's writer into a scratch file.
std::optional<std::string> WriterZip(const std::vector<NamedBytes>& entries) {
    TempDir dir;
    std::string path = dir / "archive.zip";
    {
        // The block ends the file's and writer's lifetime before the archive is read back.
        fs::File out;
        if (!out.Open(path, fs::File::Mode::CreateWrite)) return std::nullopt;
        zip::Writer writer(out);
        // A fixed timestamp makes repeated builds of the same entries give the same bytes.
        for (const NamedBytes& e : entries)
            if (writer.AddBytes(e.name, e.bytes, zip::MakeDosDateTime(2024, 5, 17, 12, 30, 0)) != zip::Error::None)
                return std::nullopt;
        if (writer.Finish() != zip::Error::None) return std::nullopt;
    }
    return fs::ReadWholeFile(path);
}

}  // namespace

// Each entry is stored uncompressed, so both sizes equal its length; offsets and sizes are cast to
// 32 bits with no ZIP64 records.
std::string RawStoredZip(const std::vector<NamedBytes>& entries) {
    std::string out, central;
    for (const NamedBytes& e : entries) {
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size())));
        uint32_t offset = static_cast<uint32_t>(out.size());
        // Local header: signature, version 20, flags 0, method 0 (stored), time 0 and date 0x21,
        // then CRC, sizes and name length with no extra field.
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0x21);
        Put32(out, crc);
        Put32(out, static_cast<uint32_t>(e.bytes.size()));
        Put32(out, static_cast<uint32_t>(e.bytes.size()));
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0);
        out += e.name;
        out += e.bytes;

        // Central header for the same entry, its last field pointing back to the local header's
        // offset taken above.
        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, static_cast<uint32_t>(e.bytes.size()));
        Put32(central, static_cast<uint32_t>(e.bytes.size()));
        Put16(central, static_cast<uint32_t>(e.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += e.name;
    }
    // The central directory starts right after the last entry's data; the end record states one
    // disk, the entry count twice, and no comment.
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// size must be at least 2, since the first two bytes are written unchecked.
std::string FillerEngineImage(size_t size) {
    std::string image(size, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    return image;
}

std::optional<PackageAssembler> PackageAssembler::FromEngineFile(const std::string& enginePath) {
    std::optional<std::string> image = fs::ReadWholeFile(enginePath);
    if (!image) return std::nullopt;
    return PackageAssembler(std::move(*image));
}

PackageAssembler& PackageAssembler::SetupIni(std::string iniText) {
    ini_ = std::move(iniText);
    return *this;
}
PackageAssembler& PackageAssembler::OmitSetupIni() {
    ini_.reset();
    return *this;
}
PackageAssembler& PackageAssembler::AddSetupFile(std::string name, std::string bytes) {
    setupFiles_.push_back({std::move(name), std::move(bytes)});
    return *this;
}
PackageAssembler& PackageAssembler::AddDataFile(std::string name, std::string bytes) {
    dataFiles_.push_back({std::move(name), std::move(bytes)});
    return *this;
}
PackageAssembler& PackageAssembler::RawSetupArchive(std::string zipBytes) {
    rawSetupArchive_ = std::move(zipBytes);
    return *this;
}
PackageAssembler& PackageAssembler::SetupArchiveMultipleOf(size_t block) {
    padBlock_ = block;
    return *this;
}
// Unlike the other setters, this one adds to earlier calls rather than replacing.
PackageAssembler& PackageAssembler::AppendAfterTrailer(std::string bytes) {
    appended_ += bytes;
    return *this;
}
// The given bytes are used as they are; their length is not checked.
PackageAssembler& PackageAssembler::ReplaceTrailer(std::string thirteenBytes) {
    trailer_ = std::move(thirteenBytes);
    return *this;
}
PackageAssembler& PackageAssembler::TruncateBy(uint64_t bytes) {
    truncate_ = bytes;
    return *this;
}

std::string PackageAssembler::Build() const {
    // The data archive is always written, as an empty archive when no data files were added.
    std::optional<std::string> data = WriterZip(dataFiles_);
    if (!data) return {};

    std::string setup;
    if (rawSetupArchive_) {
        setup = *rawSetupArchive_;
    } else {
        std::vector<NamedBytes> entries;
        if (ini_) {
            ini::IniDocument doc = ini::IniDocument::Parse(*ini_);
            // These values overwrite whatever the given configuration held for the same keys.
            doc.WriteInteger("Setup", "EngineSize", static_cast<int64_t>(engine_.size()));
            doc.WriteString("Setup", "VIDataFileSize", std::to_string(data->size()));
            entries.push_back({"visetup.ini", doc.Serialize()});
        }
        entries.insert(entries.end(), setupFiles_.begin(), setupFiles_.end());
        // A block of 0 turns padding off; RawSetupArchive bypasses it as well.
        if (padBlock_) {
            // Stored entries have fixed-size headers: the pad's length adds to the archive's 1:1.
            entries.push_back({"pad.bin", ""});
            size_t base = RawStoredZip(entries).size();
            // Example: block 512 and a 700-byte archive give 324 pad bytes, so the archive becomes
            // 1024; an archive already a multiple gets 0 through the outer modulo.
            entries.back().bytes.assign((padBlock_ - base % padBlock_) % padBlock_, 'p');
            setup = RawStoredZip(entries);
        } else {
            std::optional<std::string> zip = WriterZip(entries);
            if (!zip) return {};
            setup = *zip;
        }
    }
    // Records the setup archive's size from the latest Build.
    setupLength_ = setup.size();

    // After the archive comes the given trailer or one made from the setup size, then the appended
    // bytes; truncate_ cuts from the end, and a cut of at least the whole length leaves an empty
    // string.
    std::string package = engine_ + *data + setup;
    package += trailer_ ? *trailer_ : package::MakeTrailer(static_cast<uint32_t>(setup.size()));
    package += appended_;
    package.resize(truncate_ >= package.size() ? 0 : package.size() - truncate_);
    return package;
}

bool PackageAssembler::WriteTo(const std::string& path) const {
    std::string bytes = Build();
    // An empty build, including one truncated to nothing, counts as failure and writes no file.
    return !bytes.empty() && fs::WriteWholeFile(path, bytes);
}

}  // namespace testing_support
