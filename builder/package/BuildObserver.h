// How the package build talks to whoever hosts it: the builder's window, the unattended Windows
// builder or the Linux command line. The build never shows anything itself; it reports status and
// progress, hands every message box to the observer and polls it for a cancel request.
#pragma once

#include <string>

namespace build {

inline constexpr const char* kProductTitle = "Velmar Installer";

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, YesNo, RetryCancel };
enum class Answer { Ok, Yes, No, Retry, Cancel };

// One message box the build wants shown. An empty title means the system's default title.
struct Prompt {
    std::string text;
    std::string title = kProductTitle;
    Icon icon = Icon::Warning;
    Buttons buttons = Buttons::Ok;
    // Shown even in an unattended build (a box on Windows, a line on standard error on Linux).
    bool unattendedToo = false;
    // What an unattended host answers without asking: the choice that never builds a package from
    // missing or doubtful input.
    Answer safeAnswer = Answer::Ok;
};

class BuildObserver {
public:
    virtual ~BuildObserver() = default;

    virtual void Status(const std::string& text) { (void)text; }
    virtual void Progress(int percent) { (void)percent; }
    // Plain messages (OK button). An unattended host may print them or drop them.
    virtual void Warning(const Prompt& prompt) { (void)prompt; }
    virtual void Error(const Prompt& prompt) { (void)prompt; }
    // Yes/No and Retry/Cancel questions; unattended hosts return prompt.safeAnswer.
    virtual Answer Question(const Prompt& prompt) { return prompt.safeAnswer; }
    // The pre-build checks point the author at the page and tab to fix ("General/Output") and at
    // the field concerned (the project model's field name, e.g. "appName").
    virtual void ShowPage(const std::string& pageAndTab) { (void)pageAndTab; }
    virtual void FocusField(const std::string& field) { (void)field; }
    // Opens a web address or a folder for the author (the missing-downloader dialog).
    virtual void OpenExternal(const std::string& target) { (void)target; }
    // Polled at the build's cancel points; true stops the build there.
    virtual bool AbortRequested() { return false; }
};

}  // namespace build
