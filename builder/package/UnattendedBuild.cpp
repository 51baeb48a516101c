#include "builder/package/UnattendedBuild.h"

#include "builder/package/PackageBuild.h"
#include "builder/project/BuildWorkFolder.h"
#include "builder/project/BuilderContext.h"
#include "builder/project/BuilderSettings.h"
#include "builder/project/BuilderText.h"
#include "builder/project/ProjectFile.h"
#include "shared/text/Text.h"

namespace build {
namespace {

// Loading in an unattended build: messages go to the observer, questions take their automatic
// answer (the project's own options are used).
class UnattendedLoadFeedback : public project::LoadFeedback {
public:
    explicit UnattendedLoadFeedback(BuildObserver& observer) : observer_(observer) {}
    void Error(const std::string& message) override {
        observer_.Error({message, kProductTitle, Icon::Error, Buttons::Ok, false, Answer::Ok});
    }
    void Warning(const std::string& message) override {
        observer_.Warning({message, kProductTitle, Icon::Warning, Buttons::Ok, false, Answer::Ok});
    }
    void Notice(const std::string& message) override {
        observer_.Warning({message, kProductTitle, Icon::Warning, Buttons::Ok, true, Answer::Ok});
    }
    bool Ask(const std::string&) override { return true; }

private:
    BuildObserver& observer_;
};

const char* AnswerName(Answer answer) {
    switch (answer) {
        case Answer::Ok: return "OK";
        case Answer::Yes: return "Yes";
        case Answer::No: return "No";
        case Answer::Retry: return "Retry";
        case Answer::Cancel: return "Cancel";
    }
    return "";
}

}  // namespace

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
        } else if (i == 0) {
            parsed.projectToOpen = arg;
        }
    }
    return parsed;
}

int RunUnattendedBuild(const BuilderArguments& arguments, const std::string& builderDir, BuildObserver& observer) {
    if (!arguments.unattendedProject || arguments.unattendedProject->empty()) {
        observer.Error({"No project file given after /S.", kProductTitle, Icon::Error, Buttons::Ok, false, Answer::Ok});
        return 1;
    }
    const project::BuilderSettings builderSettings = project::LoadBuilderSettings();
    project::BuilderContext context = project::SystemBuilderContext(builderDir);
    context.unattended = true;
    context.noFileOptionsCompaction = arguments.noFileOptionsCompaction;
    context.saveOnVersionUpdate = arguments.saveAfterVersionUpdate;
    context.texts.Load(builderDir, builderSettings.language);

    // The Options dialog starts as the settings leave it; a project with [Options] replaces that.
    project::Project project;
    project::ApplyBuilderSettings(builderSettings, project);
    UnattendedLoadFeedback feedback(observer);
    if (!project::LoadProject(project, *arguments.unattendedProject, context, feedback)) {
        observer.Error({"Cannot load the project " + *arguments.unattendedProject, kProductTitle, Icon::Error,
                        Buttons::Ok, false, Answer::Ok});
        return 1;
    }
    const project::BuildWorkFolder workFolder;
    BuildSettings settings;
    settings.workDir = workFolder.Path();
    BuildResult result = BuildProject(project, context, observer, settings);
    return result.succeeded ? 0 : 1;
}

std::string ConsoleText(const Prompt& prompt, const char* kind) {
    std::string message = text::ReplaceAll(prompt.text, "\r\n", "\n");
    return std::string(kind) + ": " + message + "\n";
}

std::string ConsoleQuestion(const Prompt& prompt) {
    return ConsoleText(prompt, "question") + "answer taken: " + AnswerName(prompt.safeAnswer) + "\n";
}

}  // namespace build
