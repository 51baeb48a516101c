/*
 * Collects log lines only after Enable, and serializes each as one CRLF-terminated line converted
 * from UTF-8 to the ANSI code page.
 */
#include "engine/core/SetupLog.h"

#include "shared/text/Text.h"

namespace engine {

void SetupLog::Add(std::string_view name, std::string_view value) {
    if (!enabled_) return;
    lines_.push_back(std::string(name) + "=" + std::string(value));
}

void SetupLog::AddLine(std::string_view line) {
    if (enabled_) lines_.emplace_back(line);
}

std::string SetupLog::Serialize() const {
    std::string out;
    for (const std::string& line : lines_) {
        // A value may carry line breaks (an expanded "<#>"); each log entry stays one line.
        out += text::CollapseLineBreaks(line);
        out += "\r\n";
    }
    return text::Utf8ToAnsi(out);
}

// Writes the section line and then six name=value lines; while logging is off, every call returns
// without effect.
void WriteLogHeader(SetupLog& log, const LogHeader& header) {
    log.AddLine("[Setup]");
    log.Add("Date", header.date);
    log.Add("File", header.commandLine);
    log.Add("SetupTempDir", header.setupTempDir);
    log.Add("Product", header.product);
    log.Add("Windows", header.windows);
    log.Add("UAC", header.administrator ? "admin" : "non-admin");
}

}  // namespace engine
