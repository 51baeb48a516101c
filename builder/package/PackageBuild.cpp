/*
 * Assembles the setup package in a partial file beside the output path. Run copies the engine
 * image, zero-padded up to the lowest trailer offset, then writes the data archive and records
 * each planned file in the setup configuration. Next it writes the setup archive holding that
 * configuration and the resources, appends the trailer and renames the partial file over the
 * output path. The package offsets in the configuration are known only once the data archive is
 * written, which is why the setup archive must come after it. On every early return, PartialFile
 * deletes the unfinished file.
 */
#include "builder/package/PackageBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "builder/package/EngineChoice.h"
#include "builder/package/FilesPlan.h"
#include "builder/package/LanguageVariants.h"
#include "builder/package/OutputPaths.h"
#include "builder/package/SetupConfigWriter.h"
#include "builder/package/SignCommand.h"
#include "builder/project/BuilderText.h"
#include "builder/project/Expand.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/hash/Sha256.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/SetupArchive.h"
#include "shared/package/SetupKeys.h"
#include "shared/package/Trailer.h"
#include "shared/text/Text.h"
#include "shared/zip/Zip.h"

namespace build {
namespace {

constexpr const char* kEmptyLine = "\r\n\r\n";
// The engine copy and its zero padding each write at most this many bytes at a time.
constexpr size_t kCopyBlock = 64 * 1024;
// This is the size limit that the engine's unsigned 32-bit positions allow; it is checked against
// the file end before the trailer is appended.
constexpr uint64_t kLargestPackage = 0xFFFFFFFFull;

// Rounds to the nearest whole percent: done 1 of total 3 gives 33. A zero total gives 0 instead of
// dividing by zero.
int Percent(size_t done, size_t total) {
    return total == 0 ? 0 : static_cast<int>(std::lround(100.0 * static_cast<double>(done) / total));
}

// Writes the build date as six digits, YYMMDD: the year modulo 100, then the month and day, each
// zero-padded to two digits.
std::string FormatBuildDate(const project::Date& d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", d.year % 100, d.month, d.day);
    return buffer;
}

// Deletes the partial package unless the build hands it over.
class PartialFile {
public:
    explicit PartialFile(std::string path) : path_(std::move(path)) {}
    // The handle is closed before the removal, so the build's own open file does not stand in the
    // way. Keep() must be called only after the rename has moved the file, or the finished package
    // would be deleted.
    ~PartialFile() {
        file.Close();
        if (!kept_) fs::RemoveFile(path_);
    }
    void Keep() { kept_ = true; }
    const std::string& Path() const { return path_; }
    fs::File file;

private:
    std::string path_;
    bool kept_ = false;
};

// Runs one build over borrowed references to the project, context, check results, observer and
// settings, all of which must outlive it. Run sets buildDay_ before any archive entry takes a time
// from FileTime.
class Builder {
public:
    Builder(project::Project& p, const project::BuilderContext& c, const CheckOutcome& checks, BuildObserver& o,
            const BuildSettings& settings)
        : p_(p), c_(c), checks_(checks), o_(o), settings_(settings) {}

    BuildResult Run();

private:
    std::string Resolve(const std::string& t) const { return project::ResolveProjectPath(t, p_, c_); }
    std::string Text(std::string_view section, int number) const { return c_.texts.Get(section, number); }
    void Error(const std::string& message, const std::string& title = "") {
        o_.Error({message, title, Icon::Error, Buttons::Ok, false, Answer::Ok});
    }
    // When a file's modification time cannot be read, the entry is stamped with the build day
    // (midnight) instead.
    zip::DosDateTime FileTime(const std::string& path) const { return zip::FileDosDateTime(path).value_or(buildDay_); }

    bool PrepareWorkDir();
    bool CopyEngine(PartialFile& out);
    void AskCustomUpdaterIni();
    bool WriteDataArchive(fs::File& out, ini::IniDocument& config, const FilesPlan& plan);
    bool AddDataFile(zip::Writer& writer, const PlannedFile& file);
    bool WriteSetupArchive(fs::File& out, const ini::IniDocument& config, const FilesPlan& plan);
    std::string UpdaterIni() const;
    std::string ExternalDataDigest();
    void Sign(const std::string& setupFile);

    project::Project& p_;
    const project::BuilderContext& c_;
    const CheckOutcome& checks_;
    BuildObserver& o_;
    const BuildSettings& settings_;
    zip::DosDateTime buildDay_;
    // Counts the engine bytes plus any zero padding. WritePackageOffsets uses it as the offset
    // where the data archive starts.
    uint64_t engineSize_ = 0;
};

// With no work folder set, nothing is needed. An existing folder is reused as it is; only a folder
// that cannot be created stops the build.
bool Builder::PrepareWorkDir() {
    const std::string& dir = settings_.workDir;
    if (dir.empty()) return true;
    if (fs::DirectoryExists(dir)) return true;  // its files are replaced as the build writes them
    if (fs::CreateDirectories(dir)) return true;
    Error(Text("Build", 9) + "\r\n" + dir);
    return false;
}

// Picks the engine image from the theme, install level and admin setting, then streams it into the
// partial file. A missing or unreadable engine is reported as a warning and stops the build.
bool Builder::CopyEngine(PartialFile& out) {
    std::string engine =
        BuilderFile(c_, ChooseEngineFile(static_cast<Interface>(p_.theme), p_.installLevel, p_.runAsAdmin));
    fs::File in;
    if (!fs::FileExists(engine) || !in.Open(engine, fs::File::Mode::ReadShared)) {
        o_.Error({Text("Messages", 4) + "\r\n" + engine + kEmptyLine + Text("Messages", 28), kProductTitle,
                  Icon::Warning, Buttons::Ok, false, Answer::Ok});
        return false;
    }
    // A failed open leaves copied false, so the loop is skipped and the write error below is
    // reported.
    bool copied = out.file.Open(out.Path(), fs::File::Mode::CreateWrite);
    std::vector<char> buffer(kCopyBlock);
    while (copied) {
        int64_t n = in.Read(buffer.data(), buffer.size());
        if (n <= 0) {
            // Read returns 0 at the end of the file, which ends the copy successfully; a negative
            // return is a read error.
            copied = n == 0;
            break;
        }
        copied = out.file.Write(buffer.data(), static_cast<size_t>(n));
        engineSize_ += static_cast<uint64_t>(n);
    }
    // The engine looks for the trailer at offset 400000 or later only: an engine image shorter than
    // that is followed by zero bytes up to there (counted in EngineSize, so the data archive follows
    // them), so that a package with little after the engine still has its trailer where it is found.
    // Windows ignores bytes after an image's last section.
    if (copied && engineSize_ < package::kLowestMarkerOffset) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        // Each pass writes the smaller of one block and the remaining gap. A gap of 100000 bytes,
        // for example, is filled as 65536 and then 34464.
        while (copied && engineSize_ < package::kLowestMarkerOffset) {
            size_t n =
                static_cast<size_t>(std::min<uint64_t>(buffer.size(), package::kLowestMarkerOffset - engineSize_));
            copied = out.file.Write(buffer.data(), n);
            engineSize_ += n;
        }
    }
    if (!copied) {
        // The message names the final setup path rather than the ".part" file, since that is the
        // path the author knows.
        Error(Text("Build", 10) + "\r\n" + checks_.setupFile + kEmptyLine + Text("Build", 11) + "\r\n" +
              fs::LastErrorText());
        return false;
    }
    return true;
}

// This matters only when the updater is included without the uninstaller. If the flag already
// appears in the setup parameters, in any case, the question is not asked again.
void Builder::AskCustomUpdaterIni() {
    if (!p_.updater || p_.uninstall) return;
    if (text::UpperCase(p_.setupParameters).find("-CUSTOMUPDATERINI") != std::string::npos) return;
    Prompt question{
        "Uninstaller is not included. Updater.ini file will be used for updates.\r\n\r\n"
        "Do you use custom Updater.ini file?",
        kProductTitle,
        Icon::Question,
        Buttons::YesNo,
        true,
        Answer::No};
    // A Yes changes the project's own setup parameters, so the flag persists with the project.
    if (o_.Question(question) == Answer::Yes) p_.setupParameters += " -customupdaterini";
}

// Adds one file to the data archive; Retry is offered while nothing of the entry was written.
bool Builder::AddDataFile(zip::Writer& writer, const PlannedFile& file) {
    for (;;) {
        zip::Error e = writer.AddFile(file.key, file.sourcePath, FileTime(file.sourcePath));
        if (e == zip::Error::None) return true;
        // A cancellation ends the build without an error box.
        if (e == zip::Error::Cancelled) return false;
        std::string message =
            Text("Build", 19) + "\r\n" + file.sourcePath + kEmptyLine + Text("Build", 20) + "\r\n" + zip::ErrorText(e);
        // Only a failure to open the source gets a Retry, for example a file that another program
        // has locked. Any other error stops at once.
        if (e != zip::Error::OpenFailed) {
            Error(message, kProductTitle);
            return false;
        }
        Prompt retry{message, kProductTitle, Icon::Warning, Buttons::RetryCancel, false, Answer::Cancel};
        if (o_.Question(retry) != Answer::Retry) return false;
    }
}

// Compresses the planned files on settings_.threads threads. The progress callback lets an abort
// request stop the writer mid-file.
bool Builder::WriteDataArchive(fs::File& out, ini::IniDocument& config, const FilesPlan& plan) {
    zip::Writer writer(out, settings_.threads);
    writer.onProgress = [this](uint64_t) { return !o_.AbortRequested(); };
    const std::string prefix = c_.texts.Get("Build", 18, "Compressing:") + " ";
    for (const PlannedFile& file : plan.files) {
        if (!file.sourcePath.empty()) o_.Status(prefix + project::FileNameOf(file.sourcePath));
        o_.Progress(Percent(file.index, file.listSize));
        // A file listed from the source directory but now missing can be skipped. A skipped file
        // gets neither an archive entry nor a Files key.
        if (file.origin == Origin::SourceList && !file.sourcePath.empty() && !fs::FileExists(file.sourcePath)) {
            Prompt skip{"File from Source Directory not found:\r\n" + file.sourcePath + kEmptyLine +
                            "Skip this file and continue?",
                        kProductTitle,
                        Icon::Warning,
                        Buttons::YesNo,
                        true,
                        Answer::No};
            if (o_.Question(skip) == Answer::Yes) continue;
            return false;
        }
        if (o_.AbortRequested()) return false;
        // The Files key is written even for an entry without a source path; such an entry adds
        // nothing to the archive.
        WriteFilesKey(config, file);
        if (!file.sourcePath.empty() && !AddDataFile(writer, file)) return false;
    }
    if (writer.Finish() != zip::Error::None || o_.AbortRequested()) return false;
    o_.Status(Text("Build", 21));
    // The data archive starts right after the engine, and its length is now known. Both numbers go
    // into the configuration, which is serialized only later, in WriteSetupArchive.
    WritePackageOffsets(config, engineSize_, writer.BytesWritten());
    return true;
}

// Builds the Updater.ini text. CheckUpdaterParam stays empty unless passing a parameter is
// enabled, in which case the value is expanded.
std::string Builder::UpdaterIni() const {
    ini::IniDocument doc;
    doc.WriteString("General", "AppName", p_.appName);
    doc.WriteString("General", "AppVersion", p_.appVersion);
    doc.WriteString("General", "UpdateURL", p_.updateUrl);
    doc.WriteFlag("General", "CheckUpdaterTitle", p_.checkUpdaterTitle);
    doc.WriteFlag("General", "CheckUseDownloader", p_.checkUseDownloader);
    doc.WriteFlag("General", "UpdaterNewDialog", p_.updaterNewDialog);
    doc.WriteString("General", "CheckUpdaterParam",
                    p_.checkUpdatePassParam ? project::GetFullStr(p_.checkUpdaterParam, p_, c_) : std::string());
    return doc.Serialize();
}

// Writes the resource archive with a single writer thread. The ok flag makes the first failed
// required entry skip every later one. The custom font and the setup-temp files only report their
// errors, so the build still finishes without them.
bool Builder::WriteSetupArchive(fs::File& out, const ini::IniDocument& config, const FilesPlan& plan) {
    zip::Writer writer(out, 1);
    bool ok = true;
    // A resource the package needs: a failure stops the build.
    auto add = [&](std::string_view name, const std::string& path) {
        if (!ok) return;
        zip::Error e = writer.AddFile(name, path, FileTime(path));
        if (e != zip::Error::None) {
            Error(Text("Build", 19) + "\r\n" + path + "\r\n" + zip::ErrorText(e), "Build");
            ok = false;
        }
    };
    auto addBytes = [&](std::string_view name, const std::string& bytes) {
        if (ok && writer.AddBytes(name, bytes, buildDay_) != zip::Error::None) ok = false;
    };
    // A generated file also kept in the work folder, when the project names one.
    auto keepCopy = [&](std::string_view name, const std::string& bytes) {
        if (!settings_.workDir.empty())
            fs::WriteWholeFile(settings_.workDir + project::HostSeparator() + std::string(name), bytes);
    };

    // A language without a file in the builder's Languages folder is skipped without a message.
    for (const std::string& language : p_.languages) {
        std::string file = BuilderFile(c_, "\\Languages\\" + language + ".lng");
        if (fs::FileExists(file)) add(package::LanguageEntryName(language), file);
    }
    auto resolve = [this](const std::string& t) { return Resolve(t); };
    auto exists = [](const std::string& path) { return fs::FileExists(path); };
    auto addDocuments = [&](const std::string& field, const char* prefix) {
        for (const DocumentFile& doc : PlanDocumentFiles(field, prefix, p_.languages, resolve, exists))
            if (!doc.archiveName.empty()) add(doc.archiveName, doc.hostPath);
    };
    if (p_.dialogLicense) addDocuments(p_.license, "L");
    if (p_.dialogReadme) addDocuments(p_.readme, "R");

    std::string configText = config.Serialize();
    keepCopy(setupkeys::kSetupIniName, configText);
    addBytes(setupkeys::kSetupIniName, configText);

    if (p_.theme == project::kThemeClassic) {
        if (!p_.wizardBitmap.empty()) add(package::kWizardBitmapEntry, Resolve(p_.wizardBitmap));
        if (!p_.headerBitmap.empty()) add(package::kHeaderBitmapEntry, Resolve(p_.headerBitmap));
    }
    if (p_.theme == project::kThemeModern && p_.logoBitmap != "No logo") {
        std::string logo = Resolve(p_.logoBitmap);
        if (fs::FileExists(logo)) add(package::kLogoBitmapEntry, logo);
    }
    // Both external-data package types carry the 7-Zip program, which the engine uses to unpack
    // the data file.
    if (p_.packageType != project::kDataInside)
        add(package::kSevenZipEntry, BuilderFile(c_, "\\Data", package::kSevenZipEntry));

    const project::WizardTemplate& t = p_.wizardTemplate;
    if (t.custom && !t.fontFile.empty()) {
        std::string font = Resolve(t.fontFile);
        if (fs::FileExists(font) && writer.AddFile(project::FileNameOf(font), font, FileTime(font)) != zip::Error::None)
            Error(fs::LastErrorText() + "\r\n" + font);  // the wizard falls back to its own font
    }

    const std::string downloader = BuilderFile(c_, "", package::kDownloaderEntry);
    bool downloaderPacked = false;
    // downloaderPacked is set even when the builder has no downloader. An added file of the same
    // name is then not packed a second time in the loop below.
    if ((p_.updater && (p_.autoSilentUpdate || p_.checkUseDownloader)) || p_.packageType == project::kDataDownload) {
        if (fs::FileExists(downloader)) add(package::kDownloaderEntry, downloader);
        downloaderPacked = true;
    }
    for (size_t j : plan.setupTempFiles) {
        const project::AddedFile& added = p_.addedFiles[j];
        // An added file named like the downloader is replaced by the builder's own downloader, and
        // at most once. Every other file is stored under the file name of its destination.
        if (!text::EqualsNoCase(project::FileNameOf(added.source), package::kDownloaderEntry)) {
            std::string source = Resolve(added.source);
            // Once a required entry has failed, these files are passed over without a message.
            zip::Error e = ok ? writer.AddFile(project::FileNameOf(added.destination), source, FileTime(source))
                              : zip::Error::None;
            // The file is missing from the package; the build goes on, as the author was told.
            if (e != zip::Error::None) Error(Text("Build", 19) + "\r\n" + source, "Build");
        } else if (!downloaderPacked) {
            add(package::kDownloaderEntry, downloader);
            downloaderPacked = true;
        }
    }
    if (p_.uninstall) add(package::kUninstallerEntry, BuilderFile(c_, "", package::kUninstallerEntry));
    if (p_.updater && p_.checkUpdateBefore) {
        std::string updaterIni = UpdaterIni();
        keepCopy(package::kUpdaterIniEntry, updaterIni);
        // The updater is included only when it checks for updates before setup. Its configuration
        // travels beside it, and a copy is kept in the work folder.
        add(package::kUpdaterEntry, BuilderFile(c_, "", package::kUpdaterEntry));
        addBytes(package::kUpdaterIniEntry, updaterIni);
    }
    if (!ok) return false;
    if (zip::Error e = writer.Finish(); e != zip::Error::None) {
        Error(Text("Build", 22) + "\r\n" + checks_.setupFile + "\r\n" + zip::ErrorText(e));
        return false;
    }
    // The engine handles positions as unsigned 32-bit numbers: a package must stay below 4 GiB.
    std::string trailer = package::MakeTrailer(static_cast<uint32_t>(writer.BytesWritten()));
    if (trailer.empty() || out.Tell() + trailer.size() > kLargestPackage) {
        Error(Text("Build", 22) + "\r\n" + checks_.setupFile + kEmptyLine + zip::ErrorText(zip::Error::TooLarge));
        return false;
    }
    if (!out.Write(trailer.data(), trailer.size())) {
        Error(Text("Build", 22) + "\r\n" + checks_.setupFile + kEmptyLine + fs::LastErrorText());
        return false;
    }
    return true;
}

// The SHA-256 of the external data file lying beside the package, where "Create Data File..." puts
// it; the engine extracts only a file with this digest. Without the file the package is built
// unchecked, and the author is told so.
std::string Builder::ExternalDataDigest() {
    // Packages that carry their data inside need no digest, so they get an empty string, as a
    // missing data file does.
    if (p_.packageType != project::kDataBeside && p_.packageType != project::kDataDownload) return {};
    // The data file is looked for in the setup file's own folder, under the name that GetDataSN
    // derives.
    const std::string path = project::FolderOf(checks_.setupFile) + project::HostSeparator() + GetDataSN(p_, c_);
    std::optional<hash::Sha256Digest> digest = hash::Sha256OfFile(path);
    if (!digest)
        o_.Warning({"External data file not found:\r\n" + path + kEmptyLine +
                        "The package will extract the data file without checking it. Place the data file beside the "
                        "setup file and build again to have it checked.",
                    kProductTitle, Icon::Warning, Buttons::Ok, false, Answer::Ok});
    return digest ? hash::ToHex(*digest) : std::string();
}

void Builder::Sign(const std::string& setupFile) {
    const project::ProjectOptions& options = p_.options;
    if (!options.signFile) return;
    std::string command = project::GetFullStr(options.signCommand, p_, c_);
    // The placeholder is matched in any case, so "<setupexe>" is replaced as well. A command
    // without it is run unchanged.
    if (text::UpperCase(command).find("<SETUPEXE>") != std::string::npos)
        command = text::ReplaceAllNoCase(command, "<SetupExe>", setupFile);
    // A signing command that cannot be started is reported, but the build still counts as
    // succeeded.
    if (!StartSignCommand(command)) Error(fs::LastErrorText() + "\r\n" + command);
}

BuildResult Builder::Run() {
    BuildResult result;
    result.setupFile = checks_.setupFile;
    // The context may supply the date, which makes the build date settable. Only the day is used,
    // so every generated entry gets a midnight timestamp.
    const project::Date day = c_.today ? c_.today() : project::BuildDate();
    buildDay_ = zip::MakeDosDateTime(day.year, day.month, day.day, 0, 0, 0);

    o_.Progress(0);
    o_.Status(Text("Build", 8));
    if (!PrepareWorkDir()) return result;

    // From here on, any return before Keep() deletes the partial file. A package already at the
    // output path is left untouched.
    PartialFile out(PartialPackagePath(checks_.setupFile));
    if (!CopyEngine(out)) return result;

    // This must run before WriteSetupConfig, because a Yes changes the setup parameters that the
    // configuration records.
    AskCustomUpdaterIni();
    const project::ProjectOptions& options = p_.options;
    ConfigFacts facts{FormatBuildDate(day), options.encryptData, checks_.productIconIncluded, {}, ExternalDataDigest()};
    const project::WizardTemplate& t = p_.wizardTemplate;
    // The font's name goes into the configuration only if the file exists. WriteSetupArchive adds
    // the same file under that name.
    if (t.custom && !t.fontFile.empty() && fs::FileExists(Resolve(t.fontFile)))
        facts.fontFileName = project::FileNameOf(Resolve(t.fontFile));
    ini::IniDocument config = WriteSetupConfig(p_, c_, facts);

    std::string sourceDir = p_.sourceDir.empty() ? std::string() : Resolve(p_.sourceDir);
    FilesPlan plan =
        PlanFiles(p_, sourceDir, options.excludeEmptyFolders, [this](const std::string& s) { return Resolve(s); });
    FileSizes sizes{checks_.totalSize, p_.sourceSize, 0};
    struct Companion {
        bool included;
        std::string_view name;
    };
    // Adds the sizes of the uninstaller and updater, when they are included, to the reported
    // totals. A file that cannot be opened adds nothing.
    for (const Companion& companion :
         {Companion{p_.uninstall, package::kUninstallerEntry}, Companion{p_.updater, package::kUpdaterEntry}}) {
        fs::File file;
        if (companion.included && file.Open(BuilderFile(c_, "", companion.name), fs::File::Mode::ReadShared))
            sizes.companions += file.Size().value_or(0);
    }
    WriteFileCounts(config, p_, plan, sizes);

    if (!WriteDataArchive(out.file, config, plan)) return result;
    if (!WriteSetupArchive(out.file, config, plan)) return result;

    // The file position after the trailer is the package size. It is read before Close, which ends
    // the handle.
    result.packageSize = out.file.Tell();
    out.file.Close();
    // The package moves over the output path only now; a package in use there (a running test)
    // can be closed and the move retried.
    while (!fs::RenameReplace(out.Path(), checks_.setupFile)) {
        Prompt retry{Text("Build", 22) + "\r\n" + checks_.setupFile + kEmptyLine + Text("Build", 23) + "\r\n" +
                         fs::LastErrorText(),
                     kProductTitle,
                     Icon::Error,
                     Buttons::RetryCancel,
                     false,
                     Answer::Cancel};
        if (o_.Question(retry) != Answer::Retry) return result;
    }
    out.Keep();
    o_.Progress(100);
    o_.Status(Text("Build", 24) + "\t" + Text("Build", 25) + " " + BytesToStr(result.packageSize));
    Sign(checks_.setupFile);
    result.succeeded = true;
    return result;
}

}  // namespace

// For example, "Setup.exe" gives "Setup.exe.part".
std::string PartialPackagePath(const std::string& setupFile) { return setupFile + ".part"; }

BuildResult BuildPackage(project::Project& project, const project::BuilderContext& context, const CheckOutcome& checks,
                         BuildObserver& observer, const BuildSettings& settings) {
    return Builder(project, context, checks, observer, settings).Run();
}

BuildResult BuildProject(project::Project& project, const project::BuilderContext& context, BuildObserver& observer,
                         const BuildSettings& settings, const CheckOptions& checkOptions) {
    // Failed checks return a default BuildResult, with succeeded false and an empty setup path.
    CheckOutcome checks = RunPrebuildChecks(project, context, observer, checkOptions);
    if (!checks.passed) return {};
    return BuildPackage(project, context, checks, observer, settings);
}

}  // namespace build
