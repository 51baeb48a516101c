/*
 * Evaluates [Variables] records of six fields. A Definition expands the source, parameter and
 * default, then fetches a value from a dialog, a file or the registry, falling back to the
 * default. MSG( shows a message, HALT( stops the run, and special names set run state. Every other
 * value is appended as "Name?value". DefineVariables walks the records in order and stops at the
 * first halt.
 */
#include "engine/actions/Variables.h"

#include "engine/core/SetupOptions.h"
#include "shared/fs/FileIo.h"
#include "shared/ini/IniDocument.h"
#include "shared/package/SetupKeys.h"
#include "shared/text/Text.h"
#include "shared/version/Version.h"

namespace actions {
namespace {

enum Field { kName, kSource, kParameter, kValueType, kDefault, kView, kFieldCount };

struct RegistrySource {
    RegistryRoot root;
    std::string key;
};

// Splits at the first backslash and matches the root ignoring case. HKDE follows the installation
// scope, and an unknown root gives nothing. "HKCU" alone gives an empty key.
std::optional<RegistrySource> ParseRegistrySource(const std::string& source, bool currentUserScope) {
    size_t slash = source.find('\\');
    std::string root = text::UpperCase(source.substr(0, slash));
    std::string key = slash == std::string::npos ? std::string() : source.substr(slash + 1);
    if (root == "HKDE" || root == "HKEY_DEFAULT")
        return RegistrySource{currentUserScope ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine, key};
    if (root == "HKCR" || root == "HKEY_CLASSES_ROOT") return RegistrySource{RegistryRoot::ClassesRoot, key};
    if (root == "HKCU" || root == "HKEY_CURRENT_USER") return RegistrySource{RegistryRoot::CurrentUser, key};
    if (root == "HKLM" || root == "HKEY_LOCAL_MACHINE") return RegistrySource{RegistryRoot::LocalMachine, key};
    if (root == "HKU" || root == "HKEY_USERS") return RegistrySource{RegistryRoot::Users, key};
    return std::nullopt;
}

// A registry value as a variable's text: any type as text under "-getasstr", otherwise a string for
// value type "STRING" and a 32-bit integer for the others; a type that does not fit reads nothing.
std::optional<std::string> RegistryText(const RegistryValue& value, const std::string& valueType, bool asString) {
    using T = RegistryValue::Type;
    if (asString) {
        switch (value.type) {
            case T::String:
            case T::MultiString: return value.text;
            case T::DWord:
            case T::QWord: return std::to_string(value.number);
            case T::Binary:
            case T::Other: {
                static const char kHex[] = "0123456789ABCDEF";
                std::string out;
                // Each byte becomes two uppercase hex digits, so bytes 0x0A 0xFF give "0AFF".
                for (unsigned char c : value.bytes) {
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                }
                return out;
            }
        }
        return std::nullopt;
    }
    if (valueType == "STRING") {
        if (value.type != T::String) return std::nullopt;
        return value.text;
    }
    if (value.type != T::DWord) return std::nullopt;
    // The low 32 bits are read as signed, so 0xFFFFFFFF gives "-1".
    return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(value.number)));
}

class Definition {
public:
    Definition(const std::vector<std::string>& fields, const VariableRun& run, VariableDialogs& dialogs)
        : fields_(fields), run_(run), state_(run.state), dialogs_(dialogs) {}

    DefineResult Run();

private:
    std::string Expand(std::string_view s) { return ExpandText(s, run_); }
    bool Silent() const { return state_.silent; }
    const std::string& Title() const { return state_.productText; }
    // The wizard window's title; the product text while the window has none yet.
    const std::string& WindowTitle() const { return state_.windowTitle.empty() ? Title() : state_.windowTitle; }

    std::optional<std::string> FromSource();
    std::optional<std::string> FromFile();
    std::optional<std::string> FromRegistry();
    std::optional<std::string> FromQuestion(const std::string& word);

    void AddToList(const std::string& value) { run_.vars.list.push_back(name_ + "?" + value); }
    bool ApplySpecialName(const std::string& value);

    // These are references, so a Definition must not outlive its record or run; DefineVariable
    // uses one within a single expression.
    const std::vector<std::string>& fields_;
    const VariableRun& run_;
    engine::RunState& state_;
    VariableDialogs& dialogs_;

    std::string name_, source_, parameter_, valueType_, default_, view_;
    bool listed_ = false;  // GETMAXREGKEY/GETMAXREGVAL added the variable directly
};

std::optional<std::string> Definition::FromQuestion(const std::string& word) {
    // The ASK variants need a parameter and a Yes while not silent. The plain variants only show
    // the parameter as information.
    const bool asks = word == "SELECTFILEASK" || word == "SELECTDIRASK";
    const bool folder = word == "SELECTDIR" || word == "SELECTDIRASK";
    if (asks) {
        if (Silent() || parameter_.empty() || !dialogs_.AskYesNo(Title(), parameter_)) return std::nullopt;
    } else if (!Silent() && !parameter_.empty()) {
        dialogs_.Information(Title(), parameter_);
    }
    if (!folder) return dialogs_.SelectFile();
    return dialogs_.SelectFolder(run_.system.FolderExists(default_) ? default_ : std::string());
}

std::optional<std::string> Definition::FromFile() {
    // "section;key" reads an INI file. A string type returns the key's text, and any other type
    // its integer, read with fallback 0.
    if (parameter_.find(';') != std::string::npos) {
        std::optional<ini::IniDocument> file = ini::IniDocument::Load(source_);
        if (!file) return std::nullopt;
        size_t semicolon = parameter_.find(';');
        std::string section = parameter_.substr(0, semicolon);
        std::string key = parameter_.substr(semicolon + 1);
        if (!file->HasKey(section, key)) return std::nullopt;
        if (valueType_ == "STRING") return file->ReadString(section, key, default_);
        return std::to_string(file->ReadInteger(section, key, 0));
    }
    std::optional<std::string> bytes = fs::ReadWholeFile(source_);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines = TextFileLines(*bytes);
    if (lines.empty()) return std::nullopt;
    int64_t index = ini::ParseInteger(text::Trim(parameter_)).value_or(0);
    if (index < 0 || static_cast<uint64_t>(index) >= lines.size()) return std::nullopt;
    return lines[static_cast<size_t>(index)];
}

std::optional<std::string> Definition::FromRegistry() {
    std::optional<RegistrySource> where = ParseRegistrySource(source_, state_.currentUserScope);
    if (!where) return std::nullopt;
    // True for "64-BIT", or for "DEFAULT" when the package is 64-bit; any other view passes false.
    bool view64 = view_ == "64-BIT" || (view_ == "DEFAULT" && state_.package64);
    SystemQueries& system = run_.system;

    const std::string upperParameter = text::UpperCase(parameter_);
    // These modes add the newest-version name themselves and return nothing. listed_ then stops
    // Run before the default or special names apply.
    if (upperParameter == "GETMAXREGKEY" || upperParameter == "GETMAXREGVAL") {
        auto names = upperParameter == "GETMAXREGKEY" ? system.RegistrySubkeys(where->root, where->key, view64)
                                                      : system.RegistryValueNames(where->root, where->key, view64);
        if (!names || names->empty()) return std::nullopt;
        AddToList(NewestVersionName(*names));
        listed_ = true;
        return std::nullopt;
    }
    std::optional<RegistryValue> value = system.ReadRegistry(where->root, where->key, parameter_, view64);
    if (!value) return std::nullopt;
    return RegistryText(*value, valueType_, state_.Option(engine::options::kGetAsString));
}

std::optional<std::string> Definition::FromSource() {
    const std::string word = text::UpperCase(source_);
    if (word == "INPUTBOX") {
        if (parameter_.empty()) return std::nullopt;
        std::optional<std::string> answer = dialogs_.InputBox(WindowTitle(), parameter_);
        if (!answer) return std::nullopt;
        // Under the no-empty-answer option, a blank answer counts as none and the default applies.
        if (text::Trim(*answer).empty() && state_.Option(engine::options::kNoEmptyAnswer)) return std::nullopt;
        return answer;
    }
    if (word == "SELECTFILE" || word == "SELECTFILEASK" || word == "SELECTDIR" || word == "SELECTDIRASK")
        return FromQuestion(word);
    // A source of three or more characters that does not start with HK and names an existing file
    // is read as a file. Anything else is tried as a registry path.
    if (source_.size() >= 3 && !text::StartsWithNoCase(source_, "HK") && run_.system.FileExists(source_))
        return FromFile();
    return FromRegistry();
}

bool Definition::ApplySpecialName(const std::string& value) {
    // The trimmed value is parsed as a number, or -1 when it is not one.
    auto integer = [&] { return static_cast<int>(ini::ParseInteger(text::Trim(value)).value_or(-1)); };
    if (text::EqualsNoCase(name_, "<CheckBox>")) {
        run_.vars.checkBoxInitial = integer();
    } else if (text::EqualsNoCase(name_, "<ComboBoxIndex>")) {
        run_.vars.comboBoxInitial = integer();
    } else if (text::EqualsNoCase(name_, "<UserNameVar>")) {
        state_.userName = value;
    } else if (text::EqualsNoCase(name_, "<CompanyNameVar>")) {
        state_.userCompany = value;
    } else if (text::EqualsNoCase(name_, "<CustomUserInfoVar>")) {
        run_.vars.customUserInfo = value;
    } else if (text::EqualsNoCase(name_, "<SetLanguage>")) {
        for (size_t i = 0; i < state_.languages.size(); ++i)
            if (text::EqualsNoCase(state_.languages[i], value)) {
                state_.selectedLanguage = static_cast<int>(i);
                break;
            }
    } else {
        return false;
    }
    return true;
}

DefineResult Definition::Run() {
    if (fields_.size() != kFieldCount) return DefineResult::Ignored;
    name_ = fields_[kName];
    source_ = Expand(fields_[kSource]);
    parameter_ = Expand(fields_[kParameter]);
    valueType_ = text::UpperCase(fields_[kValueType]);
    default_ = Expand(fields_[kDefault]);
    view_ = text::UpperCase(fields_[kView]);

    // Only the default field is used; zero, negative or non-numeric values give 0.
    if (text::EqualsNoCase(name_, "<ExtraDataFileSize>")) {
        int64_t size = ini::ParseInteger(text::Trim(default_)).value_or(0);
        state_.dataFileSize = size > 0 ? static_cast<uint64_t>(size) : 0;
        return DefineResult::Applied;
    }

    std::optional<std::string> delivered = FromSource();
    if (listed_) return DefineResult::Added;

    // Delivered text is expanded too, so variables inside file or registry values resolve.
    std::string value = Expand(delivered ? *delivered : default_);

    // The prefixes are checked only on the default and only beyond five characters. HALT( must be
    // uppercase, unlike MSG(. A MSG( value whose rest begins with HALT( shows its message and then
    // halts.
    if (!delivered && value.size() > 5) {
        if (text::StartsWithNoCase(value, "MSG(")) {
            MessageValue msg = SplitMessageValue(value, 4);
            value = msg.value;
            if (!Silent()) dialogs_.Information(Title(), msg.message);
        }
        if (value.rfind("HALT(", 0) == 0) {
            MessageValue msg = SplitMessageValue(value, 5);
            if (!Silent() && !msg.message.empty()) dialogs_.Warning(Title(), msg.message);
            return DefineResult::Halt;
        }
    }

    if (ApplySpecialName(value)) return DefineResult::Applied;
    AddToList(value);
    return DefineResult::Added;
}

}  // namespace

// "HALT(No disk)[Insert it]" with prefix 5 gives "No disk" and "Insert it". Without ")[" and a
// final ']', the last character is dropped and the message is empty.
MessageValue SplitMessageValue(std::string_view text, size_t prefixLength) {
    std::string_view rest = text.substr(std::min(prefixLength, text.size()));
    size_t open = rest.find(")[");
    if (open != std::string_view::npos && !rest.empty() && rest.back() == ']')
        return {std::string(rest.substr(0, open)), std::string(rest.substr(open + 2, rest.size() - open - 3))};
    return {std::string(rest.substr(0, rest.empty() ? 0 : rest.size() - 1)), std::string()};
}

std::string NewestVersionName(const std::vector<std::string>& names) {
    // A name replaces best only when reported newer, so a list with nothing newer than "0" gives
    // "0".
    std::string best = "0";
    for (const std::string& name : names)
        if (version::IsNewerVersion(name, best, false)) best = name;
    return best;
}

std::vector<std::string> TextFileLines(std::string_view bytes) {
    std::string content;
    // A byte-order mark picks the encoding; UTF-16 BE is byte-swapped to LE. Without a mark, valid
    // UTF-8 is kept and anything else is converted from ANSI.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        content = bytes.substr(3);
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
        content = text::Utf16LeToUtf8(bytes.substr(2));
    } else if (bytes.substr(0, 2) == "\xFE\xFF") {
        std::string swapped(bytes.substr(2));
        for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
        content = text::Utf16LeToUtf8(swapped);
    } else {
        content = text::IsValidUtf8(bytes) ? std::string(bytes) : text::AnsiToUtf8(bytes);
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // CR, LF and CRLF each end one line, and a final break adds no empty line: "a\r\n\nb" gives
    // "a", "", "b".
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

DefineResult DefineVariable(const std::vector<std::string>& fields, const VariableRun& run, VariableDialogs& dialogs) {
    return Definition(fields, run, dialogs).Run();
}

DefineResult DefineVariables(const VariableRun& run, VariableDialogs& dialogs) {
    for (const engine::Record& record : run.state.config.List(setupkeys::kVariables))
        if (DefineVariable(record.fields, run, dialogs) == DefineResult::Halt) return DefineResult::Halt;
    return DefineResult::Added;
}

}  // namespace actions
