// Texts the wizard pages compose from language texts and configuration values: pure functions, so
// that their rules are tested natively. Inputs are already expanded; line breaks are CR LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wizard {

// The license (prefix "L") or readme ("R") file in the setup temporary folder: prefix, the
// language's name and ".rtf", or prefix and "(Default).rtf" when the language has none.
std::string DocumentFile(std::string_view folder, std::string_view prefix, std::string_view language,
                         const std::function<bool(const std::string&)>& exists);

// The Welcome page's text: the welcome text, an empty line and the application description, whose
// "%n" markers are line breaks.
std::string WelcomeText(std::string_view welcome, std::string_view description);

// The publisher line before the company name: [Welcome] "2" with "%s" replaced by the century "20"
// and the first two digits of the build date "BDID" (yymmdd), and a space after it.
std::string CopyrightLine(std::string_view format, std::string_view buildDate);

// The Finish page's text: [SetupComplete] "1", an empty line, then "6" when Windows must restart,
// otherwise "2" when the run is marked as installed with error and "3" after a clean installation.
struct FinishTexts {
    std::string installed;  // "1"
    std::string withError;  // "2"
    std::string clean;      // "3"
    std::string restart;    // "6"
};
std::string FinishText(const FinishTexts& texts, bool restartComputer, bool installedWithError);

// The Ready page's summary, one line each: the folder caption with ":", a tab and the destination;
// an empty line; the install-scope caption with the chosen item and an empty line when the choice
// is shown; the tasks heading and a tab and each ticked task's text when any is ticked.
struct ReadyFacts {
    std::string folderCaption;  // [DestinationFolder] "4"
    std::string destination;
    bool scopeShown = false;
    std::string scopeCaption;  // the install-scope choice's caption
    std::string scopeItem;     // its selected item
    std::string tasksHeading;  // [AdditionalTasks] "8"
    // Texts of the ticked boxes in the order Start menu, desktop, custom task, startup, association.
    std::vector<std::string> tickedTasks;
};
std::string ReadySummary(const ReadyFacts& facts);

}  // namespace wizard
