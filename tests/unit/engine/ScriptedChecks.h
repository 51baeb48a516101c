// A scripted system and person for the checks before installing: registry and files described,
// processes by name, programs that "run" by calling a hook, and the questions answered from a list
// (every message shown is written down as "warn:", "retry:" or "yesno:" followed by its text).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/checks/CheckSystem.h"
#include "engine/checks/Prerequisites.h"
#include "engine/core/RunState.h"
#include "tests/unit/engine/DescribedSystem.h"

namespace enginetest {

class ScriptedChecks : public checks::CheckSystem, public checks::CheckUi {
public:
    DescribedSystem queries;
    std::map<std::string, std::string> versions;
    bool internet = true;
    std::set<std::string> running;  // upper-cased file names
    int pauses = 0;
    std::vector<std::string> started;  // program + " " + parameters (+ " [admin]" / " [hidden]")
    std::function<void(const std::string& program)> onRun;
    std::optional<uint32_t> exitCode = 0;  // nullopt: the program does not start
    std::vector<std::string> opened;
    std::vector<std::string> restarts;
    bool restartStarts = true;

    std::deque<bool> answers;  // Retry/Yes = true; an empty list answers Cancel/No
    std::vector<std::string> shown;

    actions::SystemQueries& Queries() override { return queries; }
    std::string FileVersion(const std::string& path) override {
        auto found = versions.find(path);
        return found == versions.end() ? "" : found->second;
    }
    bool InternetAvailable() override { return internet; }
    bool ProcessRunning(const std::string& fileName) override { return running.count(text::UpperCase(fileName)) > 0; }
    std::function<void()> onPause;
    void Pause(int) override {
        ++pauses;
        if (onPause) onPause();
    }
    std::map<std::string, std::string> textFiles;
    std::optional<std::string> ReadTextFile(const std::string& path) override {
        auto found = textFiles.find(path);
        if (found == textFiles.end()) return std::nullopt;
        return found->second;
    }
    std::optional<uint32_t> RunProgram(const checks::ProgramStart& s) override {
        started.push_back(s.program + " " + s.parameters + (s.administrator ? " [admin]" : "") +
                          (s.hidden ? " [hidden]" : "") + (s.wait ? "" : " [nowait]"));
        if (exitCode && onRun) onRun(s.program);
        return exitCode;
    }
    void Open(const std::string& target, bool) override { opened.push_back(target); }
    bool RestartElevated(const std::string& arguments) override {
        restarts.push_back(arguments);
        return restartStarts;
    }

    bool Next() {
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void Warn(const std::string& text) override { shown.push_back("warn:" + text); }
    bool AskRetryCancel(const std::string& text) override {
        shown.push_back("retry:" + text);
        return Next();
    }
    bool AskYesNo(const std::string& text, bool noByDefault) override {
        shown.push_back(std::string(noByDefault ? "yesNO:" : "yesno:") + text);
        return Next();
    }
    // Answers from threeWay (an empty list answers Cancel).
    std::deque<checks::Answer> threeWay;
    checks::Answer AskYesNoCancel(const std::string& text) override {
        shown.push_back("yesnocancel:" + text);
        if (threeWay.empty()) return checks::Answer::Cancel;
        checks::Answer a = threeWay.front();
        threeWay.pop_front();
        return a;
    }
};

// A run state with this configuration (its [Setup] section and lists) and a language file whose
// messages are "M<key>:%s".
inline engine::RunState CheckState(const std::string& ini, bool silent = false) {
    engine::RunState s;
    s.config = engine::SetupConfig(ini::IniDocument::Parse(ini));
    s.options = engine::SetupOptions(s.config.Text(setupkeys::kSetupParameters));
    std::string messages = "[Messages]\r\n";
    for (int key : {2, 3, 4, 5, 6, 7, 8, 10, 11, 25, 29, 31, 33, 35, 37})
        messages += std::to_string(key) + "=M" + std::to_string(key) + ":%s\r\n";
    s.language = engine::LanguageFile("English", ini::IniDocument::Parse(messages));
    s.silent = silent;
    s.system.windowsName = "Windows 10";
    s.system.windows64 = true;
    s.system.administrator = true;
    s.package64 = s.config.Integer(setupkeys::kSystemType) == 1;
    return s;
}

}  // namespace enginetest
