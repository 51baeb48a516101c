// An InstallSystem for native tests of the install run: it keeps the files and folders the run
// writes (paths compared ignoring case), answers with what a test put there before the run, and
// records in order the effects a test checks from outside (programs started, files written and
// copied, the redirection switch, notifications).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/InstallRunSystem.h"
#include "shared/hash/Sha256.h"
#include "shared/text/Text.h"
#include "shared/zip/Zip.h"

namespace actions {

class RecordingInstallSystem : public InstallSystem {
public:
    struct File {
        std::string bytes;
        std::optional<zip::DosDateTime> time;
    };

    // The state the run finds and leaves.
    void PutFolder(const std::string& path) { folders_.insert(Key(path)); }
    void PutFile(const std::string& path, std::string bytes, std::optional<zip::DosDateTime> time = {}) {
        files_[Key(path)] = {std::move(bytes), time};
    }
    const File* Find(const std::string& path) const {
        auto it = files_.find(Key(path));
        return it == files_.end() ? nullptr : &it->second;
    }
    std::string Bytes(const std::string& path) const { return Find(path) ? Find(path)->bytes : "<missing>"; }
    bool HasFolder(const std::string& path) const { return folders_.count(Key(path)) > 0; }

    // What the test arranges: paths where files and folders cannot be made, the version resource a
    // file with these bytes carries, the exit code of a program, programs that do not start.
    std::set<std::string> unwritable;
    std::map<std::string, std::string> versionOfBytes;
    std::map<std::string, unsigned long> exitCodes;
    std::set<std::string> unstartable;         // programs that cannot be started
    std::set<std::string> inUse;               // files that cannot be deleted (a running program, a loaded library)
    std::set<std::string> permissionsRefused;  // folders that cannot be created with their own access list

    // What happened, in order: "start <file> <parameters>", "write <path>", "copy <from> -> <to>",
    // "hold <path>", "release <path>",
    // "redirection off", "redirection restored", "associations changed", "environment changed".
    std::vector<std::string> journal;
    std::vector<ProgramStart> started;

    bool FileExists(const std::string& path) override { return Find(path) != nullptr; }
    bool DirectoryExists(const std::string& path) override { return HasFolder(path); }
    bool CreateFolder(const std::string& path) override {
        if (Blocked(path)) return false;
        PutFolder(path);
        return true;
    }
    bool CreateAdministratorsFolder(const std::string& path) override {
        journal.push_back("administrators folder " + path);
        if (permissionsRefused.count(path) || Blocked(path)) return false;
        PutFolder(path);
        return true;
    }
    void RemoveFile(const std::string& path) override {
        if (!inUse.count(path)) files_.erase(Key(path));
    }
    void MakeWritable(const std::string&) override {}
    bool CopyReplacing(const std::string& from, const std::string& to) override {
        journal.push_back("copy " + from + " -> " + to);
        const File* source = Find(from);
        if (!source || Blocked(to)) return false;
        files_[Key(to)] = *source;
        return true;
    }
    std::optional<std::string> ReadWholeFile(const std::string& path) override {
        if (const File* f = Find(path)) return f->bytes;
        return std::nullopt;
    }
    // The hold shows in the journal as "hold <path>" and "release <path>"; the digest is of the bytes
    // the file had when it was held.
    std::unique_ptr<HeldFile> HoldFile(const std::string& path) override {
        const File* f = Find(path);
        if (!f) return nullptr;
        class Held : public HeldFile {
        public:
            Held(std::vector<std::string>& journal, std::string path, std::string bytes)
                : journal_(journal), path_(std::move(path)), bytes_(std::move(bytes)) {
                journal_.push_back("hold " + path_);
            }
            ~Held() override { journal_.push_back("release " + path_); }
            std::optional<std::string> Sha256() override { return hash::Sha256Hex(bytes_); }

        private:
            std::vector<std::string>& journal_;
            std::string path_, bytes_;
        };
        return std::make_unique<Held>(journal, path, f->bytes);
    }
    bool WriteWholeFile(const std::string& path, const std::string& bytes) override {
        journal.push_back("write " + path);
        if (Blocked(path)) return false;
        PutFile(path, bytes);
        return true;
    }
    EntryWritten ExtractEntry(zip::Reader& archive, const zip::EntryInfo& entry, const std::string& path,
                              EntryWrite how) override {
        EntryWritten result;
        if (how.onlyNew && (Find(path) || HasFolder(path))) {
            result.occupied = true;
            return result;
        }
        if (Blocked(path) || HasFolder(path)) {
            result.error = zip::Error::WriteFailed;
            return result;
        }
        std::string bytes;
        result.error = archive.ReadToString(entry, bytes);
        if (result.error != zip::Error::None) return result;
        std::optional<zip::DosDateTime> time;
        if (how.setTime) time = entry.modified;
        PutFile(path, std::move(bytes), time);
        result.timeSet = how.setTime;
        return result;
    }
    std::optional<std::string> FileVersion(const std::string& path) override {
        const File* f = Find(path);
        if (!f || !versionOfBytes.count(f->bytes)) return std::nullopt;
        return versionOfBytes.at(f->bytes);
    }
    std::optional<zip::DosDateTime> ModifiedTime(const std::string& path) override {
        const File* f = Find(path);
        return f ? f->time : std::nullopt;
    }
    std::optional<unsigned long> StartProgram(const ProgramStart& start) override {
        journal.push_back("start " + start.file + " " + start.parameters);
        started.push_back(start);
        if (unstartable.count(start.file)) return std::nullopt;
        auto it = exitCodes.find(start.file);
        return it == exitCodes.end() ? 0 : it->second;
    }
    void UnregisterLibrary(const std::string& path) override { journal.push_back("unregister " + path); }
    void Wait(unsigned) override {}
    void Beep() override { journal.push_back("beep"); }
    void NotifyAssociationsChanged() override { journal.push_back("associations changed"); }
    void BroadcastEnvironmentChange() override { journal.push_back("environment changed"); }
    void SwitchRedirectionOff() override { journal.push_back("redirection off"); }
    void RestoreRedirection() override { journal.push_back("redirection restored"); }

private:
    static std::string Key(const std::string& path) { return text::UpperCase(path); }
    // A path that cannot be written: arranged so, or its folder does not exist.
    bool Blocked(const std::string& path) const {
        if (unwritable.count(path)) return true;
        size_t slash = path.find_last_of("\\/");
        return slash != std::string::npos && !HasFolder(path.substr(0, slash));
    }

    std::map<std::string, File> files_;
    std::set<std::string> folders_;
};

}  // namespace actions
