// A builder folder and a project folder for build tests: fake engine files (large enough for the
// trailer rule), language files and companions beside the "builder", a minimal project that passes
// every check, an observer that records what the build said and answers from a script, and a reader
// that takes a finished package apart.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "builder/package/BuildObserver.h"
#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/Trailer.h"
#include "shared/zip/Zip.h"
#include "tests/support/TempDir.h"

namespace build::testing {

// Prefixes the relative path with a backslash before ToHostPath, so callers can write
// Windows-style relative paths such as "out\\Setup.exe" on any host.
inline std::string Join(const std::string& folder, const std::string& relative) {
    return folder + project::ToHostPath("\\" + relative);
}

// i * 7 % 251 binds before the addition, so the byte is seed plus a value below 251. With seed
// 'u', byte 1 is 'u' + 7 and byte 36 is 'u' + 1, since 252 % 251 is 1; the char cast wraps any sum
// above 127.
inline std::string Fill(size_t size, char seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
    return bytes;
}

// One thing the build reported to its observer, kept in arrival order so tests can check both
// content and sequence.
struct Event {
    std::string kind;  // status, warning, error, question, page, focus
    std::string text;
};

class RecordingObserver : public BuildObserver {
public:
    std::vector<Event> events;
    std::deque<Answer> answers;  // given to questions in order; the safe answer when empty
    // When set, AbortRequested starts to return true once the build has reported a Compressing
    // status.
    bool abortAfterFirstFile = false;

    void Status(const std::string& t) override { events.push_back({"status", t}); }
    void Warning(const Prompt& p) override { events.push_back({"warning", p.text}); }
    void Error(const Prompt& p) override { events.push_back({"error", p.text}); }
    Answer Question(const Prompt& p) override {
        events.push_back({"question", p.text});
        if (answers.empty()) return p.safeAnswer;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowPage(const std::string& page) override { events.push_back({"page", page}); }
    void FocusField(const std::string& field) override { events.push_back({"focus", field}); }
    // Scans every recorded event on each call, so the answer turns true right after the first
    // status beginning with "Compressing" and stays true.
    bool AbortRequested() override {
        if (!abortAfterFirstFile) return false;
        int statuses = 0;
        for (const Event& e : events) statuses += e.kind == "status" && e.text.rfind("Compressing", 0) == 0;
        return statuses > 0;
    }

    // Messages shown as boxes (warnings, errors, questions), in order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const Event& e : events)
            if (e.kind == "warning" || e.kind == "error" || e.kind == "question") out.push_back(e.text);
        return out;
    }
    // Pages the build asked to show, in order, so a failing check can be traced to the page it
    // pointed at.
    std::vector<std::string> Pages() const {
        std::vector<std::string> out;
        for (const Event& e : events)
            if (e.kind == "page") out.push_back(e.text);
        return out;
    }
};

// root must stay declared before builderDir and projectDir, since both are initialized from it.
// The folders live as long as the TempDir does.
class BuildFixture {
public:
    testing_support::TempDir root;
    std::string builderDir = root / "vidir";
    std::string projectDir = root / "project";
    project::BuilderContext context;
    project::Project project;

    // All three engine files are written with this size, so a package's engine part has a known
    // length.
    static constexpr size_t kEngineSize = 400100;

    BuildFixture() {
        fs::CreateDirectories(builderDir);
        fs::CreateDirectories(projectDir);
        Put(builderDir, "Data\\Engine1.dat", Fill(kEngineSize, 'u'));
        Put(builderDir, "Data\\Engine2.dat", Fill(kEngineSize, 'a'));
        Put(builderDir, "Data\\Engine.dat", Fill(kEngineSize, 'm'));
        Put(builderDir, "Languages\\English.lng", "[Info]\r\nlng=en\r\n");
        Put(builderDir, "Languages\\German.lng", "[Info]\r\nlng=de\r\n");
        Put(builderDir, "Uninstall.exe", "uninstaller");
        Put(builderDir, "Data\\Lng\\English.ini", "[Build]\r\n18=Compressing:\r\n");

        context.builderDir = builderDir;
        context.documentsDir = root / "documents";
        context.unattended = true;
        // A fixed date makes <YEAR> expand to 2024, which the output path tests rely on. The
        // environment lookup finds no variable at all.
        context.today = [] { return project::Date{2024, 5, 17}; };
        context.environment = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };

        project.options.excludeEmptyFolders = false;  // the packages below show empty-folder entries
        project.path = Join(projectDir, "Sample.vip");
        project.guid = "{11111111-2222-3333-4444-555555555555}";
        project.appName = "Sample";
        project.appVersion = "1.0";
        project.defaultLanguage = "English";
        project.languages = {"English"};
        project.operatingSystems[5] = true;  // Windows 10
        project.installDir = "<ProgramFiles>\\<AppName>";
        project.wizardBitmap.clear();
        project.headerBitmap.clear();
        project.setupFolder = "out";
        project.setupFileName = "Setup";
    }

    // Creates any missing parent folders first, so nested relative paths such as
    // "Data\\Lng\\English.ini" can be written in one call. Returns the full path.
    static std::string Put(const std::string& folder, const std::string& relative, const std::string& bytes) {
        std::string path = Join(folder, relative);
        fs::CreateDirectories(project::FolderOf(path));
        fs::WriteWholeFile(path, bytes);
        return path;
    }
    std::string PutProjectFile(const std::string& relative, const std::string& bytes) {
        return Put(projectDir, relative, bytes);
    }
};

// A finished package taken apart through its trailer and the two size keys.
struct PackageView {
    // Offset where the data archive starts, read from the EngineSize key; the engine bytes come
    // first in the file.
    uint64_t engineSize = 0;
    uint64_t dataSize = 0;
    ini::IniDocument config;
    std::vector<zip::EntryInfo> dataEntries;
    std::vector<zip::EntryInfo> setupEntries;
};

// Gives nullopt if the file won't open, has no trailer, either archive fails to open or
// visetup.ini is missing or unreadable.
inline std::optional<PackageView> ReadPackage(const std::string& path) {
    fs::File file;
    if (!file.Open(path, fs::File::Mode::Read)) return std::nullopt;
    auto trailer = package::FindTrailer(file);
    if (!trailer) return std::nullopt;
    // The setup archive ends right at the trailer marker. For example, a marker at 900000 with
    // setupLength 50000 puts the setup archive at 850000.
    uint64_t setupStart = trailer->markerOffset - static_cast<uint64_t>(trailer->setupLength);
    zip::Reader setup;
    if (setup.Open(path, setupStart, static_cast<uint64_t>(trailer->setupLength)) != zip::Error::None)
        return std::nullopt;
    PackageView view;
    view.setupEntries = setup.Entries();
    const zip::EntryInfo* ini = setup.Find("visetup.ini");
    std::string text;
    if (!ini || setup.ReadToString(*ini, text) != zip::Error::None) return std::nullopt;
    view.config = ini::IniDocument::Parse(text);
    view.engineSize = static_cast<uint64_t>(view.config.ReadInteger("Setup", "EngineSize", 0));
    view.dataSize = view.config.ReadDecimal("Setup", "VIDataFileSize", 0);
    zip::Reader data;
    // The data archive is read from engineSize for VIDataFileSize bytes, so a wrong size key shows
    // up here as a failed open.
    if (data.Open(path, view.engineSize, view.dataSize) != zip::Error::None) return std::nullopt;
    view.dataEntries = data.Entries();
    return view;
}

}  // namespace build::testing
