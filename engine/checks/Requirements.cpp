/*
 * Runs the pre-installation requirement checks in a fixed order: system bitness, Windows version,
 * administrator rights, the retrying check loop, then each record of the prerequisites list. The
 * first failure ends the run with the requirement exit code, and a warning is shown only when the
 * run is not silent. The check loop treats the Internet check, two close-program checks and one
 * step per required runtime as slots of one array. Each pass walks the slots in order; a step that
 * asks for another pass stops that pass, and after 500 ms the walk starts again from the first
 * slot. A slot that is given up or skipped stays skipped for the rest of the loop.
 */
#include "engine/checks/Requirements.h"

#include <vector>

#include "engine/checks/BuiltInRuntimes.h"
#include "engine/checks/InstallScope.h"
#include "engine/core/CommandLine.h"
#include "engine/core/MessageKeys.h"
#include "engine/core/RunState.h"
#include "shared/text/Text.h"

namespace checks {
namespace {

using engine::RunEnd;
using engine::RunState;

// One step of the check loop: go on to the next step, start a new pass, give the check up (a
// requirement exit unless failed checks may be skipped), skip it for the rest of the run, or end.
enum class Step { Next, Again, GiveUp, Skip, Exit };

// The file-name part of a path.
std::string FileNamePart(const std::string& path) {
    // Both separators count, so "C:\dir/app.exe" gives "app.exe"; a path without any separator is
    // returned whole.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Step InternetStep(const CheckContext& c) {
    RunState& s = c.state;
    // No requirement, or a working connection, settles the check at once.
    if (!s.config.Flag(setupkeys::kInternet) || c.system.InternetAvailable()) return Step::Next;
    if (s.silent) return Step::Exit;
    std::string text = s.Message(engine::msg::kNeedsInternet);
    // The message text picks the dialog. Without a question mark it offers Retry/Cancel: retry
    // starts a new pass and cancel gives the check up. With one it becomes a yes/no question: yes
    // skips the check for the rest of the run and no ends the run.
    if (text.find('?') == std::string::npos) return c.ui.AskRetryCancel(text) ? Step::Again : Step::GiveUp;
    return c.ui.AskYesNo(text, true) ? Step::Skip : Step::Exit;
}

// References to the three configuration keys of one close-program check; CheckLoop binds one set
// to the first program and one to the second.
struct CloseAppKeys {
    const setupkeys::FlagKey& enabled;
    const setupkeys::TextKey& file;
    const setupkeys::TextKey& text;
};

// A program that must not be running; retries (when given) counts the user's retries, and after
// three the step is skipped.
Step CloseAppStep(const CheckContext& c, const CloseAppKeys& keys, int* retries) {
    RunState& s = c.state;
    if (!s.config.Flag(keys.enabled)) return Step::Next;
    // Once three retries are counted, the first program's check is skipped without asking again; a
    // null counter (the second program) sets no limit.
    if (retries && *retries >= 3) return Step::Skip;
    // Only the file name is matched against running processes, so a configured full path matches
    // any process of that name.
    std::string file = FileNamePart(text::Trim(s.ConfigText(keys.file)));
    if (file.empty() || !c.system.ProcessRunning(file)) return Step::Next;
    // A silent run cannot ask: the allow-in-silent option skips the check, and without it the run
    // ends.
    if (s.silent) return s.Option(engine::options::kAllowInstallInSilent) ? Step::Skip : Step::Exit;
    if (!c.ui.AskRetryCancel(s.Message(engine::msg::kCloseRunningProgram, {s.ConfigText(keys.text)})))
        return Step::GiveUp;
    if (retries) ++*retries;
    return Step::Again;
}

// A missing runtime is offered for installation up to kMaxInstallAttempts times. Each accepted
// install counts an attempt and requests another pass, so presence is read again. A refusal, or
// using up the attempts, gives the check up.
Step RuntimeStep(const CheckContext& c, const RuntimeRequirement& runtime, int& attempts) {
    if (runtime.present()) return Step::Next;
    if (attempts >= kMaxInstallAttempts) return Step::GiveUp;
    if (!OfferAndRun(c, runtime.name, runtime.command, engine::msg::kInstallRuntime)) return Step::GiveUp;
    ++attempts;
    return Step::Again;
}

// Passes over the steps until one pass needs no new one.
std::optional<RunEnd> CheckLoop(const CheckContext& c) {
    RunState& s = c.state;
    // Runtime detection reads registry queries and file versions through c.system, in the
    // package's bitness and with the net-runtime option of this run.
    DetectionContext detection{c.system.Queries(), [&](const std::string& p) { return c.system.FileVersion(p); },
                               s.package64, s.Option(engine::options::kNetRuntime)};
    std::vector<RuntimeRequirement> runtimes = RequiredRuntimes(s, detection);
    // One install-attempt counter per runtime, indexed like runtimes.
    std::vector<int> attempts(runtimes.size());
    int firstAppRetries = 0;
    // Slots 0 to 2 hold the fixed checks, and runtime k sits in slot k + 3; with two runtimes,
    // skipped has 5 entries.
    constexpr size_t kFirstRuntime = 3;
    std::vector<bool> skipped(kFirstRuntime + runtimes.size());
    // With this flag a given-up check only marks its slot skipped instead of ending the run.
    const bool mayGiveUp = s.config.Flag(setupkeys::kAllowInstallIfPrereqFailed);
    const CloseAppKeys firstApp{setupkeys::kCloseApp, setupkeys::kCloseAppFile, setupkeys::kCloseAppText};
    const CloseAppKeys secondApp{setupkeys::kCloseApp2, setupkeys::kCloseAppFile2, setupkeys::kCloseAppText2};
    for (;;) {
        bool again = false;
        // A pass stops at the first step that asks for another pass, so later slots wait until the
        // earlier one is settled.
        for (size_t i = 0; i < skipped.size() && !again; ++i) {
            if (skipped[i]) continue;
            Step step = i == 0   ? InternetStep(c)
                        : i == 1 ? CloseAppStep(c, firstApp, &firstAppRetries)
                        : i == 2 ? CloseAppStep(c, secondApp, nullptr)
                                 : RuntimeStep(c, runtimes[i - kFirstRuntime], attempts[i - kFirstRuntime]);
            if (step == Step::Exit || (step == Step::GiveUp && !mayGiveUp))
                return RunEnd{engine::exitcode::kRequirement};
            // Only a given-up runtime is reported by name; the Internet and close-program checks
            // give up without a warning here.
            if (step == Step::GiveUp && i >= kFirstRuntime && !s.silent)
                c.ui.Warn(s.Message(engine::msg::kPrerequisiteNotInstalled, {runtimes[i - kFirstRuntime].name}));
            // A step that returns Next keeps its slot active, so it is checked again in every
            // later pass.
            skipped[i] = step == Step::GiveUp || step == Step::Skip;
            again = step == Step::Again;
        }
        if (!again) return std::nullopt;
        // The pause between passes keeps repeated checks from running back to back.
        c.system.Pause(500);
    }
}

}  // namespace

bool RestrictsWindows(const engine::SetupConfig& config) {
    for (std::string_view key : setupkeys::kWindowsVersionKeys)
        if (config.Document().HasKey(setupkeys::kSetup, key)) return true;
    return false;
}

std::string AllowedWindowsList(const engine::SetupConfig& config) {
    std::string list;
    for (std::string_view key : setupkeys::kWindowsVersionKeys) {
        if (!config.WindowsAllowed(key)) continue;
        if (!list.empty()) list += ", ";
        // The "Windows " prefix is cut from each allowed key, so "Windows 10" is listed as "10".
        list += key.substr(std::string_view("Windows ").size());
    }
    return list;
}

AdminVerdict CheckAdministrator(const RunState& s) {
    // The checks run in order: no "RunAsAdmin" flag or existing rights grant; without the scope
    // choice the rights are simply missing; a current-user scope needs none. An interactive run
    // with the scope choice and the Destination page enabled leaves the question to that page.
    if (!s.config.Flag(setupkeys::kRunAsAdmin) || s.system.administrator) return AdminVerdict::Granted;
    if (!s.scopeChoiceShown) return AdminVerdict::Missing;
    if (s.currentUserScope) return AdminVerdict::Granted;
    if (!s.silent && s.scopeChoiceEnabled && s.pageEnabled[engine::kPageDestination]) return AdminVerdict::Granted;
    return s.silent ? AdminVerdict::Missing : AdminVerdict::OfferRestart;
}

std::optional<RunEnd> CheckRequirements(const CheckContext& c) {
    RunState& s = c.state;
    const engine::SetupConfig& config = s.config;
    auto refuse = [&](const std::string& text) {
        if (!s.silent) c.ui.Warn(text);
        return RunEnd{engine::exitcode::kRequirement};
    };
    // A system type of 1 demands 64-bit Windows and 2 demands 32-bit; any other value sets no
    // bitness requirement.
    int64_t systemType = config.Integer(setupkeys::kSystemType);
    if (systemType == 1 && !s.system.windows64) return refuse(s.Message(engine::msg::kNeeds64BitWindows));
    if (systemType == 2 && s.system.windows64) return refuse(s.Message(engine::msg::kNeeds32BitWindows));
    if (RestrictsWindows(config) && !config.WindowsAllowed(s.system.windowsName))
        return refuse(s.Message(engine::msg::kWrongWindowsVersion, {AllowedWindowsList(config)}));

    switch (CheckAdministrator(s)) {
        case AdminVerdict::Granted: break;
        case AdminVerdict::Missing: return refuse(s.Message(engine::msg::kNeedsAdministrator));
        case AdminVerdict::OfferRestart: {
            if (c.ui.AskYesNo(s.Message(engine::msg::kAllUsersNeedsAdministrator), false)) {
                // On yes, a successful elevated restart ends this run with the corrupted exit
                // code. Declining, or a failed restart, falls through to the refusal.
                if (c.system.RestartElevated(AllUsersRestartArguments(s))) return RunEnd{engine::exitcode::kCorrupted};
            }
            return refuse(s.Message(engine::msg::kNeedsAdministrator));
        }
    }

    // The check loop must pass before the additional prerequisites are looked at; the first RunEnd
    // stops everything.
    if (auto end = CheckLoop(c)) return end;
    for (const engine::Record& record : config.List(setupkeys::kPrerequisites))
        if (auto end = CheckAdditionalPrerequisite(c, record)) return end;
    return std::nullopt;
}

}  // namespace checks
