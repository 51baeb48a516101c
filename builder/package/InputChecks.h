// What a package cannot be built from although the pre-build checks let it pass: a source
// directory that is missing or cannot be read (the package would hold nothing but the uninstaller),
// and a setup language without a language file beside the builder (the package would stop at start
// with "Language file is not found."). Unattended builds refuse such projects.
#pragma once

#include <string>
#include <vector>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace build {

struct InputProblem {
    std::string key;  // the [Setup] key the author must fix
    std::string text;
};

// storedLanguages is the project file's Languages value as written ("English,Klingon,"): loading keeps
// only the languages that have a file, so a misspelt one would vanish without a word.
std::vector<InputProblem> FindInputProblems(const project::Project& project, const project::BuilderContext& context,
                                            const std::string& storedLanguages);

}  // namespace build
