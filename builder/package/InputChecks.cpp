/*
 * Collects InputProblem entries from two independent checks, the source directory first and then
 * the stored language list; an empty result means nothing blocks the build.
 */
#include "builder/package/InputChecks.h"

#include "builder/package/OutputPaths.h"
#include "builder/project/DirectoryListing.h"
#include "builder/project/ProjectPaths.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace build {

namespace {

void CheckSourceDirectory(const project::Project& p, const project::BuilderContext& c,
                          std::vector<InputProblem>& problems) {
    // A blank source directory is not checked at all.
    if (text::Trim(p.sourceDir).empty()) return;
    const std::string folder = project::ResolveProjectPath(p.sourceDir, p, c);
    if (!fs::DirectoryExists(folder)) {
        problems.push_back({"SourceDir", "the source directory \"" + folder + "\" does not exist"});
    } else if (!project::ListDirectory(folder)) {
        problems.push_back({"SourceDir", "the source directory \"" + folder + "\" cannot be read"});
    }
}

void CheckLanguages(const project::Project& p, const project::BuilderContext& c, const std::string& stored,
                    std::vector<InputProblem>& problems) {
    std::vector<std::string> names;
    // Only names followed by a comma are taken: "English,Klingon," yields both, while "English"
    // with no trailing comma yields none. Blank pieces between commas are dropped.
    for (size_t start = 0, comma; (comma = stored.find(',', start)) != std::string::npos; start = comma + 1) {
        std::string name = text::Trim(std::string_view(stored).substr(start, comma - start));
        if (!name.empty()) names.push_back(std::move(name));
    }
    // No problem is raised while the loaded project still has languages, even when the stored list
    // gave no names.
    if (names.empty() && p.languages.empty()) {
        problems.push_back({"Languages", "no setup language is selected (for example Languages=English,)"});
        return;
    }
    for (const std::string& language : names) {
        // Each stored name must have "<name>.lng" in the builder's Languages folder.
        const std::string file = BuilderFile(c, "\\Languages\\" + language + ".lng");
        if (!fs::FileExists(file)) {
            problems.push_back(
                {"Languages", "the setup language \"" + language + "\" has no language file \"" + file + "\""});
        }
    }
}

}  // namespace

std::vector<InputProblem> FindInputProblems(const project::Project& project, const project::BuilderContext& context,
                                            const std::string& storedLanguages) {
    std::vector<InputProblem> problems;
    CheckSourceDirectory(project, context, problems);
    CheckLanguages(project, context, storedLanguages, problems);
    return problems;
}

}  // namespace build
