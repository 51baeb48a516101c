// Private temporary folders for programs the setup or the uninstaller runs from them (7-Zip, the
// downloader, the update checker, the rollback uninstaller, the uninstaller's own copy). Under
// administrator or SYSTEM rights nobody else may plant or replace a file there, so the folder:
//   - has a name from the system's cryptographic random source (nothing to predict or pre-create);
//   - is created in one call that fails when the name exists (no check-then-create race);
//   - carries its own access list, not inherited: full control for the creating user, SYSTEM and
//     Administrators, nothing for anyone else; files created in it inherit that list;
//   - stays open while in use without sharing delete access, so it cannot be renamed or replaced
//     by a link; the clean-up checks it still is the same folder before emptying it.
// Windows layer (PrivateFolder_win.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The temporary folder for this process without a trailing backslash: GetTempPath2 where Windows
// has it (a SYSTEM process then gets the system's own folder, not the shared Windows\Temp),
// GetTempPath otherwise. Empty when the system gives none.
std::string PrivateTempRoot();

// Hex digits from the cryptographic random source (2 per byte); empty when it failed.
std::string RandomHex(size_t bytes);

class PrivateFolder {
public:
    // Creates parent + "\" + prefix + 16 random hex digits. nullopt when that failed, also when the
    // name existed (never reused).
    static std::optional<PrivateFolder> Create(const std::string& parent, std::string_view prefix);

    PrivateFolder(PrivateFolder&&) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) noexcept;
    ~PrivateFolder();

    const std::string& Path() const { return path_; }
    // True while the path still names the folder this object created (not a link put in its place).
    bool IsIntact() const;
    // Deletes the files directly in the folder (a link is removed as a link, subfolders are left)
    // and returns the paths of those that stay. Does nothing when the folder is not intact.
    std::vector<std::string> DeleteFiles() const;
    // Lets the folder go (closes the handle) and removes it when empty; false when it stays.
    bool Remove();
    // Lets the folder go without removing it (it is handed to another process).
    void Release();

private:
    PrivateFolder(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}
    std::string path_;
    void* handle_ = nullptr;
};

}  // namespace sys
