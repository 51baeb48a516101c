// Command lines: the engine's split of a whole command line, its switches and the relaunch text on
// any line; and the uninstaller's quoting, which must give every argument back unchanged through
// the same split (the hand-over passes the origin path this way). The input holds the arguments
// separated by NUL bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CommandLine.h"
#include "uninstaller/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::CommandLine line = engine::CommandLine::FromRaw(input);
    (void)line.Value(engine::switches::kDestination);
    (void)engine::ExtraValueFromFileName(input);
    (void)engine::RelaunchArguments(input, "C:\\Setup Files\\setup.exe", "Velmar User");

    std::vector<std::string> args;
    for (size_t start = 0; start <= input.size() && args.size() < 16;) {
        size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::string joined = "C:\\prog.exe";
    for (const std::string& a : args) joined += " " + uninstall::QuoteArgument(a);
    std::vector<std::string> split = engine::SplitCommandLine(joined);
    if (split.size() != args.size() + 1 || !std::equal(args.begin(), args.end(), split.begin() + 1)) std::abort();

    uninstall::CommandLine handed;
    handed.silent = !args.empty() && args[0].size() % 2 == 1;
    handed.beforeReinstall = args.size() > 1;
    const uninstall::OriginProcess process{static_cast<uint32_t>(size * 2654435761u), size * 0x9E3779B97F4A7C15ull};
    uninstall::CommandLine back =
        uninstall::ParseCommandLine(uninstall::HandOverArguments(handed, args.back(), process));
    if (back.silent != handed.silent || back.beforeReinstall != handed.beforeReinstall || back.origin != args.back() ||
        back.originProcess != process)
        std::abort();
    return 0;
}
