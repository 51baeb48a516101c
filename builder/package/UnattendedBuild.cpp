/*
 * Carries out a command-line build, from the parsed arguments to an exit code.
 * ParseBuilderArguments turns the switches into BuilderArguments. RunUnattendedBuild then reads
 * and vets the project file, reviews it line by line and applies the builder settings. It loads
 * the project through UnattendedLoadFeedback, which sends loader messages to the observer and
 * answers its questions, then checks the inputs and builds in a work folder that is removed when
 * the run returns. At shapes every message about the project file, and ConsoleText and
 * ConsoleQuestion format prompts for a console.
 */
#include "builder/package/UnattendedBuild.h"

#include "builder/package/InputChecks.h"
#include "builder/package/PackageBuild.h"
#include "builder/project/BuildWorkFolder.h"
#include "builder/project/BuilderContext.h"
#include "builder/project/BuilderSettings.h"
#include "builder/project/BuilderText.h"
#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectFileReview.h"
#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "shared/text/Text.h"

namespace build {
namespace {

// An OK-only prompt titled with the product title, whose automatic answer is OK.
Prompt Message(const std::string& text, Icon icon) {
    return {text, kProductTitle, icon, Buttons::Ok, false, Answer::Ok};
}

// Loading in an unattended build: messages go to the observer, questions take their automatic
// answer (the project's own options are used).
class UnattendedLoadFeedback : public project::LoadFeedback {
public:
    explicit UnattendedLoadFeedback(BuildObserver& observer) : observer_(observer) {}
    void Error(const std::string& message) override { observer_.Error(Message(message, Icon::Error)); }
    void Warning(const std::string& message) override { observer_.Warning(Message(message, Icon::Warning)); }
    void Notice(const std::string& message) override {
        observer_.Warning({message, kProductTitle, Icon::Warning, Buttons::Ok, true, Answer::Ok});
    }
    // Returns true for every question without showing it.
    bool Ask(const std::string&) override { return true; }

private:
    BuildObserver& observer_;
};

// "path:line: text", or "path: text" for the file as a whole.
std::string At(const std::string& path, int line, const std::string& text) {
    // At("p.vip", 12, "x") gives "p.vip:12: x"; a line of 0 or less gives "p.vip: x".
    return path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + text;
}

// The parsed project file with its bytes, or the reason it cannot be a project.
std::optional<ini::IniDocument> ReadProjectFile(const std::string& path, std::string& bytes, std::string& reason) {
    // The checks run in order (missing path, unreadable file, blank after decoding and trimming,
    // no project keys), and the first that fails sets reason. bytes is filled only once the file
    // is known not to be blank.
    if (!fs::FileExists(path)) {
        reason = fs::DirectoryExists(path) ? "this is a folder, not a project file" : "the file does not exist";
        return std::nullopt;
    }
    std::optional<std::string> read = fs::ReadWholeFile(path);
    if (!read) {
        reason = "the file cannot be read: " + fs::LastErrorText();
        return std::nullopt;
    }
    ini::Encoding encoding;
    if (text::Trim(ini::DecodeText(*read, encoding)).empty()) {
        reason = "the file is empty";
        return std::nullopt;
    }
    bytes = std::move(*read);
    ini::IniDocument doc = ini::IniDocument::Parse(bytes);
    // Either key alone is enough for the document to be taken as a project.
    if (!doc.HasKey("Setup", "AppName") && !doc.HasKey("Setup", "Uninstall")) {
        reason = "this is not a Velmar Installer project (it has no [Setup] section with AppName or Uninstall)";
        return std::nullopt;
    }
    return doc;
}

const char* AnswerName(Answer answer) {
    switch (answer) {
        case Answer::Ok: return "OK";
        case Answer::Yes: return "Yes";
        case Answer::No: return "No";
        case Answer::Retry: return "Retry";
        case Answer::Cancel: return "Cancel";
    }
    // Reached only for a value outside the listed answers, which then shows as an empty name.
    return "";
}

}  // namespace

// "/S" always takes the next argument, even one that looks like a switch: "/S /W" makes "/W" the
// project. A trailing "/S" gives an empty project, which RunUnattendedBuild refuses. Only a first
// argument that is not a switch becomes projectToOpen; later ones are dropped. "--strict" compares
// with case.
BuilderArguments ParseBuilderArguments(const std::vector<std::string>& args) {
    BuilderArguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (text::EqualsNoCase(arg, "/S")) {
            if (i + 1 < args.size())
                parsed.unattendedProject = args[++i];
            else
                parsed.unattendedProject = std::string();
        } else if (text::EqualsNoCase(arg, "/W")) {
            parsed.saveAfterVersionUpdate = true;
        } else if (text::EqualsNoCase(arg, "/NOF")) {
            parsed.noFileOptionsCompaction = true;
        } else if (arg == "--strict") {
            parsed.strict = true;
        } else if (i == 0) {
            parsed.projectToOpen = arg;
        }
    }
    return parsed;
}

int RunUnattendedBuild(const BuilderArguments& arguments, const std::string& builderDir, BuildObserver& observer,
                       std::string* setupFile) {
    // A missing /S and an empty path after it both end here with exit code 1.
    if (!arguments.unattendedProject || arguments.unattendedProject->empty()) {
        observer.Error(Message("no project file given after /S", Icon::Error));
        return 1;
    }
    const project::BuilderSettings builderSettings = project::LoadBuilderSettings();
    const std::string& path = *arguments.unattendedProject;
    project::BuilderContext context = project::SystemBuilderContext(builderDir);
    context.unattended = true;
    context.noFileOptionsCompaction = arguments.noFileOptionsCompaction;
    context.saveOnVersionUpdate = arguments.saveAfterVersionUpdate;
    context.texts.Load(builderDir, builderSettings.language);

    std::string bytes, reason;
    const std::optional<ini::IniDocument> doc = ReadProjectFile(path, bytes, reason);
    if (!doc) {
        observer.Error(Message(At(path, 0, "cannot load the project: " + reason), Icon::Error));
        return 1;
    }
    // The review works on the raw bytes so that each finding can name its line; under --strict,
    // findings stop the build only after loading and the input checks have also reported.
    const project::ProjectLines lines = project::ProjectLines::Scan(bytes);
    const std::vector<project::ProjectFinding> findings = project::ReviewProjectFile(*doc, lines);
    for (const project::ProjectFinding& finding : findings) {
        const std::string message = At(path, finding.line, finding.text);
        if (arguments.strict) {
            observer.Error(Message(message, Icon::Error));
        } else {
            observer.Warning(Message(message, Icon::Warning));
        }
    }

    // The Options dialog starts as the settings leave it; a project with [Options] replaces that.
    project::Project project;
    project::ApplyBuilderSettings(builderSettings, project);
    UnattendedLoadFeedback feedback(observer);
    if (!project::LoadProjectDocument(project, *doc, path, context, feedback)) {
        observer.Error(Message(At(path, 0, "cannot load the project"), Icon::Error));
        return 1;
    }
    const std::vector<InputProblem> problems =
        FindInputProblems(project, context, doc->ReadString("Setup", "Languages"));
    for (const InputProblem& problem : problems) {
        // A problem whose key has no line in [Setup] names the key instead: "p.vip: AppName: text"
        // rather than "p.vip:7: text".
        const int line = lines.KeyLine("Setup", problem.key);
        observer.Error(Message(At(path, line, (line > 0 ? "" : problem.key + ": ") + problem.text), Icon::Error));
    }
    // Every input problem is reported before this exit, so all of them appear at once.
    if (!problems.empty() || (arguments.strict && !findings.empty())) return 1;
    // The work folder's destructor deletes its files when this function returns, after the build.
    const project::BuildWorkFolder workFolder;
    BuildSettings settings;
    settings.workDir = workFolder.Path();
    BuildResult result = BuildProject(project, context, observer, settings);
    if (result.succeeded && setupFile != nullptr) *setupFile = result.setupFile;
    return result.succeeded ? 0 : 1;
}

std::string ConsoleText(const Prompt& prompt, const char* kind) {
    // With kind "error" and text "a\r\nb", the result is "error: a\nb\n".
    std::string message = text::ReplaceAll(prompt.text, "\r\n", "\n");
    return std::string(kind) + ": " + message + "\n";
}

std::string ConsoleQuestion(const Prompt& prompt) {
    // Adds the answer the prompt's safeAnswer names, for example "answer taken: Yes".
    return ConsoleText(prompt, "question") + "answer taken: " + AnswerName(prompt.safeAnswer) + "\n";
}

}  // namespace build
