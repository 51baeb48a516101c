#include "engine/wizard/PageTexts.h"

#include "shared/text/Text.h"

namespace wizard {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

std::string DocumentFile(std::string_view folder, std::string_view prefix, std::string_view language,
                         const std::function<bool(const std::string&)>& exists) {
    std::string base = std::string(folder) + "\\" + std::string(prefix);
    std::string own = base + std::string(language) + ".rtf";
    // For example, folder "C:\Docs", prefix "Readme" and language "English" give
    // "C:\Docs\ReadmeEnglish.rtf" when that file exists, and "C:\Docs\Readme(Default).rtf"
    // otherwise.
    return exists(own) ? own : base + "(Default).rtf";
}

std::string WelcomeText(std::string_view welcome, std::string_view description) {
    return std::string(welcome) + "\r\n\r\n" + text::ExpandLanguageLineBreaks(description);
}

std::string CopyrightLine(std::string_view format, std::string_view buildDate) {
    // The year is "20" followed by the first two characters of buildDate. Every "%s" in the format
    // is replaced by it, and a space is appended.
    std::string year = "20" + std::string(buildDate.substr(0, 2));
    return text::ReplaceAll(format, "%s", year) + " ";
}

std::string FinishText(const FinishTexts& texts, bool restartComputer, bool installedWithError) {
    // Restart takes precedence over the error text, and the clean text is used only when neither
    // applies.
    const std::string& second = restartComputer ? texts.restart : installedWithError ? texts.withError : texts.clean;
    return texts.installed + "\r\n\r\n" + second;
}

// Each section ends with a blank line and lists its items indented by a tab. The scope section
// appears only when scopeShown is set, and the tasks section only when at least one task is
// ticked.
std::string ReadySummary(const ReadyFacts& facts) {
    std::string out = facts.folderCaption + ":";
    out += std::string(kLineBreak) + "\t" + facts.destination;
    out += std::string(kLineBreak);
    if (facts.scopeShown) {
        out += std::string(kLineBreak) + facts.scopeCaption;
        out += std::string(kLineBreak) + "\t" + facts.scopeItem;
        out += std::string(kLineBreak);
    }
    if (!facts.tickedTasks.empty()) {
        out += std::string(kLineBreak) + facts.tasksHeading;
        for (const std::string& task : facts.tickedTasks) out += std::string(kLineBreak) + "\t" + task;
    }
    return out;
}

}  // namespace wizard
