/*
 * Runs the checks that must pass before a package is built, showing the page and field at fault
 * and asking questions where the author may continue. The checks run in a fixed order, and the
 * first failure stops the rest. Several of them fill in defaults or turn options off in the
 * project itself. Once all pass, the checks total the sizes of the added files, work out the setup
 * file path and create its folder, and return these in a CheckOutcome that BuildPackage reads.
 * GetDataSN and MeasureTotalSize are also used outside the checks.
 */
#include "builder/package/PrebuildChecks.h"

#include <algorithm>

#include "builder/package/LanguageVariants.h"
#include "builder/package/OutputPaths.h"
#include "builder/project/BuilderText.h"
#include "builder/project/Expand.h"
#include "builder/project/InstallationFiles.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/package/SetupArchive.h"
#include "shared/text/Text.h"

namespace build {
namespace {

constexpr const char* kEmptyLine = "\r\n\r\n";
// These are the characters that file and folder names cannot contain. GetDataSN uses them too, to
// reject a data file name.
constexpr const char* kForbiddenNameCharacters = "\\/:*?\"<>|";
constexpr const char* kDownloaderPage = "https://www.velmar-installer.com/downloader";

// One run of the checks: the project, where to report, and the fail/ask helpers.
class Checker {
public:
    // Holds references to the project, context, observer and options, which must outlive the run.
    // Run is meant to be called once, because outcome_ and stopped_ accumulate.
    Checker(project::Project& p, const project::BuilderContext& c, BuildObserver& o, const CheckOptions& options)
        : p_(p), c_(c), o_(o), options_(options) {}

    CheckOutcome Run();

private:
    std::string Resolve(const std::string& text) const { return project::ResolveProjectPath(text, p_, c_); }
    bool Unattended() const { return c_.unattended; }
    std::string Text(std::string_view section, int number) const { return c_.texts.Get(section, number); }

    // A warning box; not shown in unattended builds (the host decides; the text is still reported).
    void Warn(const std::string& page, const std::string& message, const std::string& field = {}) {
        if (!page.empty()) o_.ShowPage(page);
        o_.Warning({message, kProductTitle, Icon::Warning, Buttons::Ok, false, Answer::Ok});
        if (!field.empty()) o_.FocusField(field);
    }
    // A failing check: the same warning box, reported as an error because the build stops here.
    bool Fail(const std::string& page, const std::string& message, const std::string& field = {}) {
        if (!page.empty()) o_.ShowPage(page);
        o_.Error({message, kProductTitle, Icon::Warning, Buttons::Ok, false, Answer::Ok});
        if (!field.empty()) o_.FocusField(field);
        return false;
    }
    // A Yes/No question; safe is what an unattended host answers.
    bool AskYes(const std::string& message, Icon icon, bool unattendedToo, Answer safe) {
        return o_.Question({message, kProductTitle, icon, Buttons::YesNo, unattendedToo, safe}) == Answer::Yes;
    }

    bool CheckIdentity();
    bool CheckIcon();
    void FindProductIcon();
    bool CheckExternalData();
    bool CheckFoldersAndScope();
    bool CheckPictures();
    bool CheckDocuments();
    bool CheckFinishPage();
    bool CheckCompanions();
    bool MissingDownloader(const std::string& page);

    project::Project& p_;
    const project::BuilderContext& c_;
    BuildObserver& o_;
    const CheckOptions& options_;
    CheckOutcome outcome_;
    bool stopped_ = false;  // the author chose to fix something first
};

// Requires a product name, a default language, a GUID and at least one operating system, failing
// on the first one missing. The name check runs on the trimmed field, so a name made only of
// spaces fails.
bool Checker::CheckIdentity() {
    if (text::Trim(p_.appName).empty())
        return Fail("General/Information", "Product Name should be specified.", "appName");
    if (p_.defaultLanguage.empty()) return Fail("Interface/Languages", Text("Messages", 50));
    // Unattended builds skip this question; only interactive builds test the expanded name for
    // forbidden characters.
    if (!Unattended()) {
        std::string name = project::GetFullStr(p_.appName, p_, c_);
        if (name.find_first_of(kForbiddenNameCharacters) != std::string::npos) {
            o_.ShowPage("General/Information");
            std::string question =
                "Product Name (" + name +
                ") contains characters that cannot be used in file/folder names in Windows:" + kEmptyLine +
                "\\ / : * ? \" < > |" + kEmptyLine +
                "It is recommended to not use these charackers in the Product Name field,"
                " or to not use variable <AppName> in file/folder paths." +
                kEmptyLine + "Continue anyway?";
            // A No stops the build with the focus on the name field. It is reported as neither an
            // error nor a warning.
            if (!AskYes(question, Icon::Warning, false, Answer::No)) {
                o_.FocusField("appName");
                return false;
            }
        }
    }
    if (text::Trim(p_.guid).empty())
        return Fail("General/Parameters", "Product GUID must be specified. Click \"Change\" to generate a new GUID.");
    if (std::none_of(p_.operatingSystems.begin(), p_.operatingSystems.end(), [](bool on) { return on; }))
        return Fail("General/Requirements", Text("Messages", 31));
    return true;
}

// Matches "DEFAULT" in any case, so "Default" and "default" both mean the default icon.
bool IsDefaultIcon(const std::string& iconFile) { return text::UpperCase(iconFile) == "DEFAULT"; }

bool Checker::CheckIcon() {
    // A blank or default icon needs no file. Any other value must resolve to an existing file.
    if (!IsDefaultIcon(p_.iconFile) && !text::Trim(p_.iconFile).empty()) {
        std::string path = Resolve(p_.iconFile);
        if (!fs::FileExists(path)) return Fail("General/Output", Text("Messages", 32) + kEmptyLine + path, "iconFile");
    }
    return true;
}

// The product icon for Programs and Features. An icon that already travels as an added file is
// recognised in unattended builds too, so that both kinds of build make the same package.
void Checker::FindProductIcon() {
    outcome_.productIconIncluded = false;
    // A product icon is needed only when the uninstaller adds a Programs and Features entry and no
    // main executable supplies one.
    if (!p_.uninstall || !p_.showAddRemove || !p_.mainExe.empty()) return;
    // This question appears only on the first run with the default icon. Either answer returns
    // without looking at the added files, and a Yes sets stopped_ so that Run halts.
    if (!Unattended() && options_.firstRun && IsDefaultIcon(p_.iconFile)) {
        o_.ShowPage("Installation/Files and Folders");
        if (AskYes("Main Executable file is not specified.\r\n\r\nIcon of this file is used as Product Icon in the "
                   "Programs and Features list (Control Panel).\r\n\r\nWould you like to specify it now?",
                   Icon::Question, false, Answer::No)) {
            o_.Warning({Text("TabInstall", 17) + kEmptyLine + Text("Messages", 0), kProductTitle, Icon::None,
                        Buttons::Ok, false, Answer::Ok});
            stopped_ = true;
        }
        return;
    }
    if (IsDefaultIcon(p_.iconFile)) return;
    std::string icon = Resolve(p_.iconFile);
    if (!fs::FileExists(icon)) return;
    for (const project::AddedFile& added : p_.addedFiles) {
        // Resolved paths are compared in any case, so an added file that points to the same icon
        // by another spelling still counts.
        if (!added.source.empty() && text::EqualsNoCase(Resolve(added.source), icon)) {
            outcome_.productIconIncluded = true;
            return;
        }
    }
    if (Unattended()) return;
    std::string question = "Would you like to use an icon file \"" + project::FileNameOf(icon) +
                           "\" as Product Icon in the Programs and Features list (Control Panel)?\r\n\r\n"
                           "If so, the icon file will be included in the setup package.";
    if (AskYes(question, Icon::Question, false, Answer::No)) {
        // Adds the icon as a new added file installed into the install folder, and marks the
        // project changed so the addition can be saved.
        p_.addedFiles.push_back({p_.iconFile, "<InstallDir>\\" + project::FileNameOf(icon), "1", "1"});
        p_.SetModified();
        outcome_.productIconIncluded = true;
    }
}

// Always returns false, so a missing downloader stops the build whatever the answer. Any answer
// other than No also opens the download page and the builder folder.
bool Checker::MissingDownloader(const std::string& page) {
    o_.ShowPage(page);
    std::string question =
        "File \"Downloader.exe\" is not found.\r\n\r\nThis file is required for creating a package type: Setup EXE "
        "+ Data (download from Web), or for using Velmar Updater.\r\n\r\nWould you like to download it now?";
    if (o_.Question({question, kProductTitle, Icon::Warning, Buttons::YesNo, false, Answer::No}) != Answer::No) {
        o_.Warning(
            {"After the download is complete, copy the file to the Velmar Installer install directory (by "
             "default: \"C:\\Program Files (x86)\\Velmar Installer\", this folder will open now)",
             kProductTitle, Icon::Information, Buttons::Ok, false, Answer::Ok});
        o_.OpenExternal(kDownloaderPage);
        o_.OpenExternal(c_.builderDir);
    }
    return false;
}

// Applies only to packages whose data lies outside the setup file. These need the 7-Zip program, a
// data file name, an existing source directory and, for the download type, the downloader.
bool Checker::CheckExternalData() {
    if (p_.packageType == project::kDataInside) return true;
    std::string sevenZip = BuilderFile(c_, "\\Data", package::kSevenZipEntry);
    if (!fs::FileExists(sevenZip))
        return Fail("General/Output", "File not found:\r\n" + project::ToStoredPath(c_.builderDir) + "\\Data\\7za.exe" +
                                          kEmptyLine + "Please reinstall Velmar Installer.");
    if (text::Trim(p_.dataFileName).empty()) return Fail("General/Output", Text("Messages", 33), "dataFileName");
    std::string dataName = GetDataSN(p_, c_);
    size_t dot = dataName.rfind('.');
    // Only the last extension counts. "files.7z" gives ".7Z" and is accepted, while "data.tar.gz"
    // gives ".GZ" and leads to the question.
    std::string extension = text::UpperCase(dot == std::string::npos ? std::string() : dataName.substr(dot));
    if (extension != ".ZIP" && extension != ".7Z") {
        o_.ShowPage("General/Output");
        // An unattended build goes on with the unusual extension. Interactively, a No stops the
        // build.
        if (!Unattended() &&
            !AskYes(Text("Messages", 34) + kEmptyLine + Text("Messages", 35), Icon::Warning, false, Answer::No))
            return false;
    }
    if (text::Trim(p_.sourceDir).empty() || !fs::DirectoryExists(Resolve(p_.sourceDir)))
        return Fail("Installation/Files and Folders", Text("Messages", 36) + kEmptyLine + dataName, "sourceDir");
    // This only warns and the build goes on; Warn does not stop the checks.
    if (p_.uninstall && !p_.uninstallForce) Warn("Installation/Uninstallation", Text("Messages", 37));
    if (p_.packageType == project::kDataDownload) {
        if (!fs::FileExists(BuilderFile(c_, "", package::kDownloaderEntry))) return MissingDownloader("General/Output");
        if (!p_.internet) Warn("General/Requirements", Text("Messages", 38));
    }
    return true;
}

bool Checker::CheckFoldersAndScope() {
    // A blank setup file name becomes "Setup", and an empty program group becomes "<AppName>".
    // Both changes stay in the project.
    if (text::Trim(p_.setupFileName).empty()) p_.setupFileName = "Setup";
    if (text::Trim(p_.installDir).empty())
        return Fail("Installation/Files and Folders", Text("Messages", 41), "installDir");
    if (p_.programGroup.empty()) p_.programGroup = "<AppName>";
    // Here a Yes means the author wants to edit the group, so the build stops. An unattended host
    // answers No and goes on.
    if (!p_.upgradeMode && p_.ifInstalled == project::kAllowMultiple &&
        p_.programGroup.find("<AppVersion>") == std::string::npos) {
        o_.ShowPage("Installation/Shortcuts");
        // A recommendation: an unattended build goes on with the group as it is.
        if (AskYes("With the option \"Allow Multiple Versions\" (page \"General \\ Parameters\"), it is highly "
                   "recommended to include <AppVersion> in the ProgramGroup name.\r\nYou may try to set: <AppName> "
                   "<AppVersion>\r\nWould you like to change it?",
                   Icon::Question, true, Answer::No))
            return false;
    }
    if (!p_.runAsAdmin) {
        // A non-modern theme installing for all users is switched to run as administrator in the
        // project itself.
        if (p_.theme != project::kThemeModern && p_.installLevel == project::kAllUsers) p_.runAsAdmin = true;
        // A per-user package installing under Program Files needs a Yes to go on. The No given by
        // an unattended host stops the build.
        if (p_.installLevel == project::kCurrentUserOnly && p_.installDir.find("<ProgramFiles") != std::string::npos) {
            o_.ShowPage("Installation/Files and Folders");
            // A per-user package cannot write to Program Files: unattended builds stop here.
            if (!AskYes(Text("Messages", 45) + kEmptyLine + Text("Messages", 46) + kEmptyLine + Text("Messages", 35),
                        Icon::Question, true, Answer::No))
                return false;
        }
    }
    return true;
}

// Classic themes check the wizard and header bitmaps, and modern themes check the logo unless it
// is set to "No logo". Empty classic fields are skipped.
bool Checker::CheckPictures() {
    if (p_.theme == project::kThemeClassic) {
        struct Picture {
            const std::string& field;
            int message;
            const char* name;
        };
        for (const Picture& picture :
             {Picture{p_.wizardBitmap, 47, "wizardBitmap"}, Picture{p_.headerBitmap, 48, "headerBitmap"}}) {
            if (picture.field.empty()) continue;
            std::string path = Resolve(picture.field);
            if (!fs::FileExists(path))
                return Fail("Interface/Main", Text("Messages", picture.message) + kEmptyLine + path, picture.name);
        }
    }
    if (p_.theme == project::kThemeModern && p_.logoBitmap != "No logo") {
        std::string path = Resolve(p_.logoBitmap);
        if (!fs::FileExists(path))
            return Fail("Interface/Main", Text("Messages", 49) + kEmptyLine + path, "logoBitmap");
    }
    return true;
}

bool Checker::CheckDocuments() {
    // A dialog with a blank field is switched off in the project instead of failing the build.
    if (p_.dialogLicense && text::Trim(p_.license).empty()) p_.dialogLicense = false;
    if (p_.dialogLicense) {
        std::string source = DefaultVariant(p_.license);
        // The default license variant may be a web address, which is not checked on disk. The
        // readme's default variant is always treated as a local file.
        if (!IsWebAddress(source)) {
            std::string path = Resolve(source);
            if (!fs::FileExists(path)) return Fail("Interface/Main", "License File not found:\r\n" + path);
        }
    }
    if (p_.dialogReadme && text::Trim(p_.readme).empty()) p_.dialogReadme = false;
    if (p_.dialogReadme) {
        std::string path = Resolve(DefaultVariant(p_.readme));
        if (!fs::FileExists(path)) return Fail("Interface/Main", "ReadMe File not found:\r\n" + path);
    }
    return true;
}

// An enabled launch file needs a name. An enabled custom action needs both a name and a command.
bool Checker::CheckFinishPage() {
    if (p_.launchFile && text::Trim(p_.launchFileName).empty())
        return Fail("Interface/Finish", Text("Messages", 56), "launchFileName");
    if (p_.customAction) {
        if (text::Trim(p_.customActionName).empty())
            return Fail("Interface/Finish", Text("Messages", 58), "customActionName");
        if (text::Trim(p_.customActionCommand).empty())
            return Fail("Interface/Finish", Text("Messages", 59), "customActionCommand");
    }
    return true;
}

bool Checker::CheckCompanions() {
    // Automatic silent updates need the downloader, so the option is forced on before the
    // downloader's presence is checked.
    if (p_.autoSilentUpdate) p_.checkUseDownloader = true;
    if (p_.checkUseDownloader && !fs::FileExists(BuilderFile(c_, "", package::kDownloaderEntry)))
        return MissingDownloader("Installation/Updater");
    if (p_.uninstall) {
        std::string uninstaller = BuilderFile(c_, "", package::kUninstallerEntry);
        if (!fs::FileExists(uninstaller))
            return Fail({}, Text("Messages", 4) + "\r\n" + uninstaller + kEmptyLine + Text("Messages", 28));
    }
    return true;
}

CheckOutcome Checker::Run() {
    if (!CheckIdentity() || !CheckIcon()) return outcome_;
    FindProductIcon();
    if (stopped_) return outcome_;
    if (!CheckExternalData() || !CheckFoldersAndScope() || !CheckPictures() || !CheckDocuments() ||
        !CheckFinishPage() || !CheckCompanions())
        return outcome_;

    // Any added file that is missing stops the build, after a warning that names it.
    SizeTotals sizes = MeasureTotalSize(p_, c_, o_, true);
    if (!sizes.complete) return outcome_;
    outcome_.totalSize = sizes.total;
    outcome_.setupTempSize = sizes.setupTemp;

    if (p_.fileOptions.size() > 1) project::CompactFileOptions(p_.fileOptions);
    while (!p_.setupFolder.empty() && p_.setupFolder.back() == '\\') p_.setupFolder.pop_back();
    outcome_.setupFile = GetSetupFile(p_, c_);

    std::string folder = project::FolderOf(outcome_.setupFile);
    // An empty folder means a setup path with no folder part, which is left alone. Otherwise the
    // folder is created if it is missing, and if that fails the build stops on the output page.
    if (!folder.empty() && !fs::DirectoryExists(folder) && !fs::CreateDirectories(folder)) {
        o_.ShowPage("General/Output");
        o_.Warning(
            {Text("Messages", 29) + "\r\n" + folder, kProductTitle, Icon::Warning, Buttons::Ok, false, Answer::Ok});
        o_.FocusField("setupFolder");
        return outcome_;
    }
    outcome_.passed = true;
    return outcome_;
}

}  // namespace

// Takes the data file name from the expanded field. For data beside the package, the name is what
// follows the last "\" or ":"; for a download, it is what follows the last "/"; for any other type
// it is empty. An empty name, or one with forbidden characters, becomes "data.zip", and a name
// without a dot gets ".zip"; for example, "files/app" gives "app.zip".
std::string GetDataSN(const project::Project& project, const project::BuilderContext& context) {
    std::string field = project::GetFullStr(project.dataFileName, project, context);
    std::string name;
    if (project.packageType == project::kDataBeside) {
        size_t cut = field.find_last_of("\\:");
        name = cut == std::string::npos ? field : field.substr(cut + 1);
    } else if (project.packageType == project::kDataDownload) {
        size_t cut = field.rfind('/');
        name = cut == std::string::npos ? field : field.substr(cut + 1);
    }
    if (name.empty() || name.find_first_of(kForbiddenNameCharacters) != std::string::npos) name = "data.zip";
    if (name.find('.') == std::string::npos) name += ".zip";
    return name;
}

// Starts from the source folder size and adds each added file. Files whose destination contains
// "<SetupTempDir>" are counted separately in setupTemp.
SizeTotals MeasureTotalSize(const project::Project& project, const project::BuilderContext& context,
                            BuildObserver& observer, bool failOnMissing) {
    SizeTotals totals;
    totals.total = project.sourceSize;
    for (const project::AddedFile& added : project.addedFiles) {
        // Entries with an empty source, or a source ending in a separator, stand for folders and
        // add no size.
        if (added.source.empty() || added.source.back() == '\\' || added.source.back() == '/') continue;
        std::string path = project::ResolveProjectPath(added.source, project, context);
        if (fs::FileExists(path)) {
            fs::File file;
            std::optional<uint64_t> size;
            if (file.Open(path, fs::File::Mode::ReadShared)) size = file.Size();
            // A file whose size cannot be read is warned about and left out of the totals, but the
            // measurement goes on.
            if (!size) {
                observer.Warning(
                    {"Cannot get file size: " + path, kProductTitle, Icon::None, Buttons::Ok, false, Answer::Ok});
                continue;
            }
            (text::FindNoCase(added.destination, "<SetupTempDir>") != std::string::npos ? totals.setupTemp
                                                                                        : totals.total) += *size;
        } else if (failOnMissing) {
            observer.ShowPage("Installation/Files and Folders");
            observer.Warning({context.texts.Get("Messages", 4) + "\r\n" + path + kEmptyLine + added.destination,
                              kProductTitle, Icon::Warning, Buttons::Ok, false, Answer::Ok});
            totals.complete = false;
            return totals;
        }
    }
    return totals;
}

CheckOutcome RunPrebuildChecks(project::Project& project, const project::BuilderContext& context,
                               BuildObserver& observer, const CheckOptions& options) {
    // Each call builds a fresh Checker, so no outcome from an earlier run is carried over.
    return Checker(project, context, observer, options).Run();
}

}  // namespace build
