// The System page's four lists (Registry, INI Files, Variables, Commands): their editors' designed
// layouts (fields in dialog order, defaults, what Add resets, what OK trims, "..." buttons) and the
// checks their editors make on OK, as portable rules.
#pragma once

#include <string>
#include <string_view>

#include "builder/window/ListEditing.h"

namespace window {

EditorLayout RegistryEditorLayout();
EditorLayout IniEditorLayout();
EditorLayout VariableEditorLayout();
EditorLayout CommandEditorLayout();

// Registry columns, variable and command columns the editors' checks read.
enum RegistryColumn { kRegistryKey = 0, kRegistryValue, kRegistryType, kRegistryData };
enum IniColumn { kIniFile = 0, kIniSection, kIniKey };
enum CommandColumn { kCommandFile = 0, kCommandParameters, kCommandShow, kCommandTiming };

// REG_DWORD data is checked unless it is empty or holds a variable ("<"): it must read as a signed
// 64-bit integer, decimal or hexadecimal with a leading "$" or "0x".
bool IsDwordData(std::string_view data);
bool NeedsDwordQuestion(std::string_view type, std::string_view data);
// A variable name is longer than two characters and enclosed in "<" and ">".
bool IsVariableName(std::string_view name);
// A command run before the files are installed (the first three timings) from "<InstallDir>".
bool NeedsInstallDirHint(std::string_view timing, std::string_view file);

}  // namespace window
