// The setup log "VISETUPLOG.TXT": with "/L" every line is collected in memory in call order and
// written at exit into the Windows temporary folder, in the ANSI code page with CRLF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kSetupLogName = "VISETUPLOG.TXT";

class SetupLog {
public:
    void Enable() { enabled_ = true; }
    bool Enabled() const { return enabled_; }

    // Adds "name=value"; nothing happens while logging is off.
    void Add(std::string_view name, std::string_view value);
    void AddLine(std::string_view line);
    const std::vector<std::string>& Lines() const { return lines_; }

    // The file's bytes: every line followed by CR LF, converted to the ANSI code page.
    std::string Serialize() const;

private:
    bool enabled_ = false;
    std::vector<std::string> lines_;
};

struct LogHeader {
    std::string date;         // user's short date and long time
    std::string commandLine;  // the full command line of the process
    std::string setupTempDir;
    std::string product;
    std::string windows;  // WindowsLogText
    bool administrator = false;
};
void WriteLogHeader(SetupLog& log, const LogHeader& header);

}  // namespace engine
