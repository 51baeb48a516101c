#include "engine/core/Startup.h"

#include "engine/core/RunState.h"
#include "shared/text/Text.h"

namespace engine {

bool RefusesSilentRun(const RunState& state) { return state.silent && state.Option(options::kNoSilent); }

bool RefusesSilentUserInfo(const RunState& state) {
    return state.silent && state.config.Flag(setupkeys::kDialogUserInfo) &&
           !state.Option(options::kSilentInstallUserInfo);
}

void ReadConfiguredValues(RunState& state) {
    const SetupConfig& c = state.config;
    state.createUninstaller = c.Flag(setupkeys::kUninstall);
    int64_t engineSize = c.Integer(setupkeys::kEngineSize);
    state.engineSize = engineSize < 0 || engineSize > 0xFFFFFFFFll ? 0 : static_cast<uint32_t>(engineSize);
    uint64_t dataSize = c.Size(setupkeys::kVIDataFileSize);
    state.dataArchiveSize = dataSize > 0xFFFFFFFFull ? 0 : static_cast<uint32_t>(dataSize);
    state.totalSize = c.Size(setupkeys::kTotalSize);
    state.sourceSize = c.Size(setupkeys::kSourceSize);
    state.addonSize = c.Size(setupkeys::kAddonSize);
    int64_t level = c.Integer(setupkeys::kInstallLevel);
    state.currentUserScope = level == 0 || level == 3;
}

void ApplyCommandLine(RunState& state, const std::string& programFileName) {
    const CommandLine& cl = state.commandLine;
    if (!cl.Args().empty()) {
        state.registrationTrace = cl.Has(switches::kRegistrationTrace);
        state.extraValue = text::Trim(cl.Value(switches::kExtraValue));
        state.startingUser = text::Trim(cl.Value(switches::kStartingUser));
        if (text::EqualsNoCase(state.startingUser, state.userFolderName)) state.startingUser.clear();
    }
    if (state.extraValue.empty() && !state.Option(options::kExtraVarDefault))
        state.extraValue = ExtraValueFromFileName(programFileName);
}

void SetPageSwitches(RunState& state) {
    if (state.languages.size() > 1 && state.Option(options::kHideLanguages) && state.selectedLanguage >= 0) {
        std::string kept = state.languages[static_cast<size_t>(state.selectedLanguage)];
        state.languages = {kept};
        state.selectedLanguage = 0;
    }
    const SetupConfig& c = state.config;
    auto& on = state.pageEnabled;
    on.fill(false);
    on[kPageLanguage] = state.languages.size() > 1;
    on[kPageWelcome] = c.Flag(setupkeys::kDialogWelcome);
    on[kPageLicense] = c.Flag(setupkeys::kDialogLicense);
    on[kPageReadme] = c.Flag(setupkeys::kDialogReadme);
    on[kPageUserInfo] = c.Flag(setupkeys::kDialogUserInfo);
    on[kPageDestination] = c.Flag(setupkeys::kDialogDestinationFolder);
    on[kPageTasks] = c.Flag(setupkeys::kDialogAdditionalTasks);
    on[kPageReady] = c.Flag(setupkeys::kDialogReady);
    on[kPageInstalling] = true;
    on[kPageFinish] = c.Flag(setupkeys::kDialogFinish);
}

}  // namespace engine
