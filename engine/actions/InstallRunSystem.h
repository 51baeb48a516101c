// What the install run asks of the system, apart from reading its own data archive: the end user's
// files and folders (and the companion files in the setup temporary folder), version resources and
// file times, starting programs and waiting for them, unregistering a library, waits that keep the
// window alive, beeps and shell notifications, and the file-system redirection switch.
// WindowsInstallSystem (InstallRunSystem_win.h) carries these out; a test records them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shared/zip/Zip.h"

namespace actions {

// How a started program's window is shown.
enum class WindowShow { Normal, Shown, Hidden, Minimized, Maximized };

struct ProgramStart {
    std::string file;
    std::string parameters;
    WindowShow show = WindowShow::Normal;
    bool wait = false;      // wait until it ends, letting window messages run
    bool elevated = false;  // the "runas" verb
    std::string folder{};   // working folder; empty: the setup's own
    bool noInput = false;   // a hidden console program that must never wait for input (sys::Launch)
};

// How an archive entry is written: whether a file already at the path is replaced, and whether the
// file gets the entry's modification time (set through the handle that wrote it, so that the path
// is not opened a second time).
struct EntryWrite {
    bool onlyNew = false;  // nothing is written where a file or folder is already at the path
    bool setTime = false;
};

struct EntryWritten {
    // WriteFailed when the path cannot be written; any other error means the entry's data is damaged.
    zip::Error error = zip::Error::None;
    bool occupied = false;  // onlyNew and something is at the path: nothing was written
    bool timeSet = false;   // setTime and the time was set
};

// A file held open so that nobody can write, rename or delete it while this object lives: what was
// checked is what a program started meanwhile reads.
class HeldFile {
public:
    virtual ~HeldFile() = default;
    // The SHA-256 of its content (lower-case hex), read through the held handle while window
    // messages run; nullopt on a read error.
    virtual std::optional<std::string> Sha256() = 0;
};

class InstallSystem {
public:
    virtual ~InstallSystem() = default;

    virtual bool FileExists(const std::string& path) = 0;  // a file, not a folder
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual bool CreateFolder(const std::string& path) = 0;  // one level; true when it exists afterwards
    // Creates one folder in which only SYSTEM and Administrators may change anything, its access
    // list given at creation (sys::CreateAdministratorsFolder); false when it was not created so.
    virtual bool CreateAdministratorsFolder(const std::string& path) = 0;
    virtual void RemoveFile(const std::string& path) = 0;  // a failure is ignored
    // Clears the read-only attribute when it is set; a failure is ignored.
    virtual void MakeWritable(const std::string& path) = 0;
    virtual bool CopyReplacing(const std::string& from, const std::string& to) = 0;
    virtual std::optional<std::string> ReadWholeFile(const std::string& path) = 0;
    // nullptr when the file cannot be opened so (missing, or someone else is writing it).
    virtual std::unique_ptr<HeldFile> HoldFile(const std::string& path) = 0;
    // Replaces the file whole: when writing fails, a file that was there stays as it was.
    virtual bool WriteWholeFile(const std::string& path, const std::string& bytes) = 0;
    // Writes the archive entry to exactly this path; no partial file stays on failure. See
    // EntryWrite and EntryWritten.
    virtual EntryWritten ExtractEntry(zip::Reader& archive, const zip::EntryInfo& entry, const std::string& path,
                                      EntryWrite how) = 0;

    // "a.b.c.d" from the file's version resource; nullopt without one.
    virtual std::optional<std::string> FileVersion(const std::string& path) = 0;
    virtual std::optional<zip::DosDateTime> ModifiedTime(const std::string& path) = 0;

    // nullopt when the program could not be started; else its exit code (0 when not waited for).
    virtual std::optional<unsigned long> StartProgram(const ProgramStart& start) = 0;
    // Unregisters an existing library through the system folder's "regsvr32.exe /s /u" in its own
    // process, waiting for it (the library is never loaded into the setup); failures ignored.
    virtual void UnregisterLibrary(const std::string& path) = 0;

    // Waits, letting window messages run.
    virtual void Wait(unsigned milliseconds) = 0;
    virtual void Beep() = 0;
    // One association-changed notification with no item.
    virtual void NotifyAssociationsChanged() = 0;
    // The setting change "Environment" to all top-level windows, aborting for hung ones, 5000 ms.
    virtual void BroadcastEnvironmentChange() = 0;

    // File-system redirection of a 64-bit package on 64-bit Windows: off for the run's work, then
    // restored. Restoring when it is not off does nothing.
    virtual void SwitchRedirectionOff() = 0;
    virtual void RestoreRedirection() = 0;
};

}  // namespace actions
