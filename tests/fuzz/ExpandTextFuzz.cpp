// ExpandText on any text with any author variables: the input is up to four "<Name>?value" lines,
// a NUL byte, then the text to expand. Built-in variables answer with fixed paths (every tenth one
// fails to resolve and stays as written); three components exist, the second not ticked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/BuiltInNames.h"
#include "engine/actions/ExpandText.h"

namespace {

class FuzzRun : public actions::ExpansionContext {
public:
    std::vector<std::string> variables;
    bool ComponentsEnabled() const override { return true; }
    std::optional<bool> ComponentTicked(int number) const override {
        if (number < 1 || number > 3) return std::nullopt;
        return number != 2;
    }
    std::string LastExitCode() const override { return "-1"; }
    const std::vector<std::string>& AuthorVariables() const override { return variables; }
    std::optional<std::string> BuiltInValue(size_t index) override {
        if (index % 10 == 9) return std::nullopt;
        return "C:\\Velmar\\" + std::string(actions::kBuiltInNames[index].substr(1, 3));
    }
    std::string EnvironmentVariable(const std::string& name) const override {
        return name == "PATH" ? "C:\\Windows;C:\\Windows\\System32" : std::string();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    FuzzRun run;
    size_t nul = input.find('\0');
    std::string_view text = input;
    if (nul != std::string_view::npos) {
        std::string_view head = input.substr(0, nul);
        text = input.substr(nul + 1);
        while (!head.empty() && run.variables.size() < 4) {
            size_t end = head.find('\n');
            run.variables.emplace_back(head.substr(0, end));
            head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
        }
    }
    (void)actions::ExpandText(text, run);
    (void)actions::PathFolderPart(text);
    (void)actions::PathNamePart(text);
    return 0;
}
