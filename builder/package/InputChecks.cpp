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
    if (text::Trim(p.sourceDir).empty()) return;
    const std::string folder = project::ResolveProjectPath(p.sourceDir, p, c);
    if (!fs::DirectoryExists(folder)) {
        problems.push_back({"SourceDir", "the source directory \"" + folder + "\" does not exist"});
    } else if (!project::ListDirectory(folder)) {
        problems.push_back({"SourceDir", "the source directory \"" + folder + "\" cannot be read"});
    }
}

void CheckLanguages(const project::Project& p, const project::BuilderContext& c, std::vector<InputProblem>& problems) {
    if (p.languages.empty()) {
        problems.push_back({"Languages", "no setup language is selected (for example Languages=English,)"});
        return;
    }
    for (const std::string& language : p.languages) {
        const std::string file = BuilderFile(c, "\\Languages\\" + language + ".lng");
        if (!fs::FileExists(file)) {
            problems.push_back(
                {"Languages", "the setup language \"" + language + "\" has no language file \"" + file + "\""});
        }
    }
}

}  // namespace

std::vector<InputProblem> FindInputProblems(const project::Project& project, const project::BuilderContext& context) {
    std::vector<InputProblem> problems;
    CheckSourceDirectory(project, context, problems);
    CheckLanguages(project, context, problems);
    return problems;
}

}  // namespace build
