// A person installing, for native tests of the install run and its actions: answers come from
// queues (an empty queue answers No / Abort) and every question and error is remembered.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/InstallRunUi.h"

namespace actions {

class ScriptedUi : public InstallUi {
public:
    std::deque<OverwriteAnswer> overwriteAnswers;
    std::deque<FileErrorAnswer> fileErrorAnswers;
    bool closeWizard = false;
    bool continueAfterFolderError = false;
    std::deque<bool> continueAfterActionError;
    std::function<void(const std::string&)> onFile;  // sees every file label

    // "overwrite <message>", "file error <message>", "folder <message>", "continue <message>"
    std::vector<std::string> questions;
    std::vector<std::string> errors;  // ShowError's messages; ShowActionError's after "action "

    void SetTask(const std::string&) override {}
    void SetFile(const std::string& text) override {
        if (onFile) onFile(text);
    }
    void SetProgress(int) override {}
    void PumpMessages() override {}
    OverwriteAnswer AskOverwrite(const std::string& message) override {
        questions.push_back("overwrite " + message);
        return Next(overwriteAnswers, OverwriteAnswer::No);
    }
    bool ConfirmCloseWizard() override { return closeWizard; }
    FileErrorAnswer AskFileError(const std::string& message) override {
        questions.push_back("file error " + message);
        return Next(fileErrorAnswers, FileErrorAnswer::Abort);
    }
    bool AskContinueAfterFolderError(const std::string& message) override {
        questions.push_back("folder " + message);
        return continueAfterFolderError;
    }
    void ShowError(const std::string& message) override { errors.push_back(message); }
    void ShowActionError(const std::string& message) override { errors.push_back("action " + message); }
    bool AskContinueAfterActionError(const std::string& message) override {
        questions.push_back("continue " + message);
        return Next(continueAfterActionError, false);
    }

private:
    template <typename T>
    static T Next(std::deque<T>& queue, T otherwise) {
        if (queue.empty()) return otherwise;
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

}  // namespace actions
