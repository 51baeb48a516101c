// The engine's command line: whole-argument switches compared without regard to case; a switch
// that takes a value takes the next argument. Arguments that are not switches are ignored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace switches {
inline constexpr std::string_view kSilent = "/S";
inline constexpr std::string_view kLog = "/L";
inline constexpr std::string_view kDestination = "/D";  // + folder
inline constexpr std::string_view kFixedDestination = "/DFC";
inline constexpr std::string_view kAllUsers = "/ALL";
inline constexpr std::string_view kCurrentUser = "/CU";
inline constexpr std::string_view kNoRequirements = "/N";
inline constexpr std::string_view kSkipUserInfo = "/SUI";
inline constexpr std::string_view kRegistrationTrace = "/T";
inline constexpr std::string_view kExtraValue = "/X";    // + value
inline constexpr std::string_view kStartingUser = "/U";  // + user-folder name
inline constexpr std::string_view kRunAs = "/RUNAS";
}  // namespace switches

class CommandLine {
public:
    CommandLine() = default;
    // The arguments after the program name.
    explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}
    // Splits a whole command line the way Windows programs receive argv (quotes group, backslashes
    // before a quote escape it); the first element, the program, is dropped.
    static CommandLine FromRaw(std::string_view commandLine);

    // 1-based position of the first argument equal to the switch (ignoring case), or 0.
    size_t Find(std::string_view sw) const;
    bool Has(std::string_view sw) const { return Find(sw) != 0; }
    // The argument after the switch; empty when the switch is absent or last.
    std::string Value(std::string_view sw) const;
    const std::vector<std::string>& Args() const { return args_; }

private:
    std::vector<std::string> args_;
};

// Windows argv splitting of a whole command line, program included.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The extra value from a program file name ("setup_ABC123 (2).exe" gives "ABC123"): everything after
// the first "_", before the first ".EXE" (ignoring case), cut before " (". Empty without "_".
std::string ExtraValueFromFileName(std::string_view fileName);

// Arguments for the copy started with administrator rights: this process's command line without
// the program path (ignoring case; an empty pair of quotes left behind is removed too), then
// " /U " and the user-folder name in double quotes. When the command line does not contain the
// path as given (a relative start), its first token is dropped instead.
std::string RelaunchArguments(std::string_view commandLine, std::string_view programPath,
                              std::string_view userFolderName);

}  // namespace engine
