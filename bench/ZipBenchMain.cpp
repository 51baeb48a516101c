// The archive benchmark's worker: generates the sample tree and runs our writer and reader on it,
// so that bench/zip-bench.sh can time them against zip and unzip.
//
//   zip_bench generate <folder>                  deterministic tree of mixed files (skipped if present)
//   zip_bench generate-big <file> <MB>           one large file (skipped if present)
//   zip_bench write <folder> <archive> <threads> every file below folder, entries named 0, 1, ...
//   zip_bench extract <archive> <folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "shared/fs/FileIo.h"
#include "shared/zip/Zip.h"

namespace {

namespace stdfs = std::filesystem;

constexpr const char* kDoneMarker = ".generated-v2";

// Contents of four kinds: text-like, machine-code-like, random, and long runs.
std::string Content(std::mt19937& rng, size_t size, int kind) {
    static const char* words[] = {"install", "folder", "registry", "Velmar", "setup", "the", "and", "value",
                                  "\r\n",    "    ",   "return",   "0x0040", "// ",   "{",   "}",   "file"};
    std::string out;
    out.reserve(size + 16);
    while (out.size() < size) {
        switch (kind) {
            case 0:
                out += words[rng() % 16];
                out += ' ';
                break;
            case 1: {
                uint32_t r = rng();
                out += static_cast<char>(r % 7 == 0 ? r >> 8 : 0x8B + (r >> 24) % 4);
                out += static_cast<char>((r >> 16) % 32);
                break;
            }
            case 2: {
                uint32_t r = rng();
                out.append(reinterpret_cast<const char*>(&r), 4);
                break;
            }
            default: out.append(1 + rng() % 4000, static_cast<char>(rng() % 3)); break;
        }
    }
    out.resize(size);
    return out;
}

int Generate(const std::string& root) {
    if (stdfs::exists(stdfs::path(root) / kDoneMarker)) return 0;
    std::mt19937 rng(1980);
    uint64_t total = 0;
    for (int i = 0; i < 3000; ++i) {
        // Sizes spread log-uniformly from 64 bytes to 256 KiB, and a few large files.
        size_t size = static_cast<size_t>(64.0 * std::pow(4096.0, (rng() % 10000) / 10000.0));
        if (i % 750 == 7) size = (6 + rng() % 8) << 20;
        int kind = static_cast<int>(rng() % 10);
        kind = kind < 5 ? 0 : kind < 7 ? 1 : kind < 9 ? 2 : 3;
        stdfs::path dir = stdfs::path(root) / ("d" + std::to_string(i % 40));
        stdfs::create_directories(dir);
        std::string data = Content(rng, size, kind);
        if (!fs::WriteWholeFile((dir / ("f" + std::to_string(i) + ".bin")).string(), data)) return 1;
        total += size;
    }
    fs::WriteWholeFile((stdfs::path(root) / kDoneMarker).string(), "");
    std::printf("generated %.1f MB\n", total / 1e6);
    return 0;
}

// One large file of mixed content, written in pieces so that this program stays small too.
int GenerateBig(const std::string& path, size_t megabytes) {
    if (fs::FileExists(path)) return 0;
    std::mt19937 rng(2107);
    fs::File out;
    if (!out.Open(path, fs::File::Mode::CreateWrite)) return 1;
    for (size_t i = 0; i < megabytes; ++i) {
        std::string piece = Content(rng, size_t{1} << 20, static_cast<int>(i % 4 == 3 ? 2 : i % 2));
        if (!out.Write(piece.data(), piece.size())) return 1;
    }
    return 0;
}

int Write(const std::string& root, const std::string& archive, unsigned threads) {
    std::vector<std::string> files;
    for (const auto& e : stdfs::recursive_directory_iterator(root)) {
        if (e.is_regular_file() && e.path().filename() != kDoneMarker) files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    fs::File out;
    if (!out.Open(archive, fs::File::Mode::CreateWrite)) return 1;
    zip::Writer writer(out, threads);
    for (size_t i = 0; i < files.size(); ++i) {
        auto when = zip::FileDosDateTime(files[i]).value_or(zip::DosDateTime{});
        if (zip::Error e = writer.AddFile(std::to_string(i), files[i], when); e != zip::Error::None) {
            std::fprintf(stderr, "%s: %s\n", files[i].c_str(), zip::ErrorText(e));
            return 1;
        }
    }
    return writer.Finish() == zip::Error::None ? 0 : 1;
}

int Extract(const std::string& archive, const std::string& folder) {
    zip::Reader reader;
    zip::Error e = reader.Open(archive);
    if (e == zip::Error::None) {
        fs::CreateDirectories(folder);
        e = reader.ExtractAll(folder);
    }
    if (e != zip::Error::None) std::fprintf(stderr, "%s: %s\n", archive.c_str(), zip::ErrorText(e));
    return e == zip::Error::None ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "generate") return Generate(args[1]);
    if (args.size() == 3 && args[0] == "generate-big") return GenerateBig(args[1], std::stoul(args[2]));
    if (args.size() == 4 && args[0] == "write") return Write(args[1], args[2], std::stoul(args[3]));
    if (args.size() == 3 && args[0] == "extract") return Extract(args[1], args[2]);
    std::fprintf(stderr,
                 "usage: zip_bench generate <folder> | generate-big <file> <MB> | write <folder> <archive> <threads> | "
                 "extract <archive> <folder>\n");
    return 2;
}
