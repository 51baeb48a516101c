// A project file on any bytes: loading it (every key, list and conversion of older files), the
// review an unattended build prints, and saving what was loaded, which must load again. The
// source directory, when the file names one, is replaced by an empty scratch folder so that no
// run scans the machine.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectFileReview.h"
#include "shared/ini/IniDocument.h"
#include "tests/fuzz/FuzzFile.h"

namespace {

project::BuilderContext FuzzContext(const std::string& folder) {
    project::BuilderContext context;
    context.builderDir = folder;
    context.documentsDir = folder;
    context.unattended = true;
    context.setupLanguages = {"English", "German"};
    context.today = [] { return project::Date{2024, 3, 9}; };
    context.environment = [](const std::string&) { return std::optional<std::string>(); };
    return context;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        std::string path = fuzzing::ScratchPath("project");
        std::filesystem::create_directories(path + "/source");
        return path;
    }();
    static const project::BuilderContext context = FuzzContext(folder);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    ini::IniDocument document = ini::IniDocument::Parse(bytes);
    (void)project::ReviewProjectFile(document, project::ProjectLines::Scan(bytes));
    if (document.HasKey("Setup", "SourceDir")) document.WriteString("Setup", "SourceDir", folder + "/source");

    project::SilentFeedback feedback;
    project::Project loaded;
    if (!project::LoadProjectDocument(loaded, document, folder + "/fuzz.vip", context, feedback)) return 0;
    ini::IniDocument saved = project::ProjectDocument(loaded, context);
    project::Project again;
    if (!project::LoadProjectDocument(again, saved, folder + "/fuzz.vip", context, feedback)) std::abort();
    return 0;
}
