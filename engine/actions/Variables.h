// Author-defined variables: the [Variables] records of the Setup configuration, evaluated in key
// order at start-up and again by the command "GETVARIABLES".
//
// Record fields: 0 name "<Name>", 1 source, 2 parameter, 3 value type ("STRING"/"DWORD"),
// 4 default data, 5 registry view ("Default", "32-bit", "64-bit"). The source is a question word
// (INPUTBOX, SELECTFILE, SELECTFILEASK, SELECTDIR, SELECTDIRASK), an INI or text file, or a registry
// key ("HKLM\SOFTWARE\..."), whose parameter may be GETMAXREGKEY/GETMAXREGVAL.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/BuiltInVariables.h"

namespace actions {

// The questions a definition may ask. The wizard answers with real dialogs (VariableDialogs_win.cpp),
// tests with a script.
class VariableDialogs {
public:
    virtual ~VariableDialogs() = default;
    // Input box with this title, the prompt and an empty answer line; nullopt on Cancel.
    virtual std::optional<std::string> InputBox(const std::string& title, const std::string& prompt) = 0;
    // Open-file dialog ("All files (*.*)"); the chosen file's full path, nullopt when cancelled.
    virtual std::optional<std::string> SelectFile() = 0;
    // Folder dialog titled "Select Directory", starting in startFolder when not empty.
    virtual std::optional<std::string> SelectFolder(const std::string& startFolder) = 0;
    virtual void Information(const std::string& title, const std::string& text) = 0;
    virtual void Warning(const std::string& title, const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
};

enum class DefineResult {
    Ignored,  // not six fields
    Added,    // appended to the variable list
    Applied,  // a special name: "<ExtraDataFileSize>", "<CheckBox>", "<SetLanguage>", ...
    Halt,     // a "HALT(" value: the run must end with exit code 5
};

DefineResult DefineVariable(const std::vector<std::string>& fields, const VariableRun& run, VariableDialogs& dialogs);

// Defines every [Variables] record in key order. Stops at a "HALT(" and returns Halt.
DefineResult DefineVariables(const VariableRun& run, VariableDialogs& dialogs);

// How a "MSG(" or "HALT(" value splits: "MSG(text)[value]" or "MSG(text)".
struct MessageValue {
    std::string message;
    std::string value;
};
MessageValue SplitMessageValue(std::string_view text, size_t prefixLength);

// The newest of names by version comparison, starting from "0" (GETMAXREGKEY/GETMAXREGVAL).
std::string NewestVersionName(const std::vector<std::string>& names);

// Lines of a text file's bytes: byte-order marks and the encoding handled, CR LF / LF / CR ends.
std::vector<std::string> TextFileLines(std::string_view bytes);

}  // namespace actions

namespace actions {

// The Windows dialogs (VariableDialogs_win.cpp), owned by the engine's window.
std::unique_ptr<VariableDialogs> MakeWindowsVariableDialogs();

}  // namespace actions
