/*
 * Describes the six runtimes a package may require and turns the enabled ones into requirements. A
 * static table pairs each runtime's enable flag and link key with two lambdas. The first builds
 * the display name from a configured version index or text; the second compares the detected
 * version with the required one. RequiredRuntimes walks the table in order, skips disabled
 * runtimes, and wraps each presence test in a closure that detects again at every call.
 */
#include "engine/checks/BuiltInRuntimes.h"

#include <array>
#include <functional>

#include "engine/core/RunState.h"

namespace checks {
namespace {

constexpr std::array<const char*, 21> kDotNetNames{
    "1.0",   "1.1", "2.0",   "3.0",   "3.5", "3.5 SP1 Client", "3.5 SP1", "4.0 Client", "4.0 Full", "4.5", "4.5.1",
    "4.5.2", "4.6", "4.6.1", "4.6.2", "4.7", "4.7.1",          "4.7.2",   "4.8",        "5.0",      "6.0"};
constexpr std::array<const char*, 4> kSqlCompactNames{"3.5", "3.5 SP1", "3.5 SP2", "4.0"};
constexpr std::array<const char*, 18> kSqlExpressNames{
    "2005",    "2005 SP1",    "2005 SP2",    "2005 SP3", "2005 SP4", "2008", "2008 SP1", "2008 SP2", "2008 SP3",
    "2008 R2", "2008 R2 SP1", "2008 R2 SP2", "2012",     "2012 SP1", "2014", "2016",     "2017",     "2019"};
constexpr std::array<const char*, 7> kVisualCppYears{"2010", "2012", "2013", "2015", "2017", "2019", "2022"};

template <size_t N>
std::string NameAt(const std::array<const char*, N>& table, int64_t index) {
    // Indexes outside the table, negative ones included, give an empty name. For example, index 3
    // in kVisualCppYears gives "2015".
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)] : "";
}

// An index runtime is present when the detected index reaches the required one.
bool Reaches(std::optional<int> detected, int64_t required) { return detected && *detected >= required; }

struct Runtime {
    // The keys are held by reference, so the table refers to the key objects rather than copying
    // them.
    const setupkeys::FlagKey& enabled;
    const setupkeys::TextKey& link;
    std::function<std::string(const engine::RunState&)> name;
    std::function<bool(const engine::RunState&, const DetectionContext&)> present;
};

std::string Platform(const engine::RunState& state) {
    // kNoPlatform drops the architecture suffix; otherwise package64 picks x64 or x86.
    if (state.Option(engine::options::kNoPlatform)) return "";
    return state.package64 ? " (x64)" : " (x86)";
}

std::string ReaderRequired(const engine::RunState& state) {
    std::string v = state.config.Text(setupkeys::kAcrobatVersion);
    return v.empty() ? "5.0" : v;
}

const std::array<Runtime, 6>& Runtimes() {
    using engine::RunState;
    // The table is built once, on the first call, and shared by every later call. This lets the
    // closures made in RequiredRuntimes keep references to its entries.
    static const std::array<Runtime, 6> kRuntimes{{
        {setupkeys::kDotNet, setupkeys::kLinkDotNet,
         [](const RunState& s) {
             int64_t i = s.config.Integer(setupkeys::kDotNetVersion);
             // Indices above 18 ("5.0" and "6.0") drop the word Framework. For example, index 18
             // in a 32-bit package gives ".NET Framework 4.8 (x86)".
             return std::string(i > 18 ? ".NET " : ".NET Framework ") + NameAt(kDotNetNames, i) + Platform(s);
         },
         [](const RunState& s, const DetectionContext& c) {
             return Reaches(DetectDotNet(c), s.config.Integer(setupkeys::kDotNetVersion));
         }},
        {setupkeys::kAcrobat, setupkeys::kLinkAcrobat,
         [](const RunState& s) {
             std::string v = s.config.Text(setupkeys::kAcrobatVersion);
             return "Adobe Reader " + (v.empty() ? std::string("3.0") : v);
         },
         [](const RunState& s, const DetectionContext& c) {
             return VersionTextSatisfies(DetectReader(c), ReaderRequired(s));
         }},
        {setupkeys::kJava, setupkeys::kLinkJava,
         [](const RunState& s) { return "Java (JRE) " + s.config.Text(setupkeys::kJavaVersion); },
         [](const RunState& s, const DetectionContext& c) {
             return VersionTextSatisfies(DetectJava(c), s.config.Text(setupkeys::kJavaVersion));
         }},
        {setupkeys::kSqlCompact, setupkeys::kLinkSqlCompact,
         [](const RunState& s) {
             return "SQL Server Compact " + NameAt(kSqlCompactNames, s.config.Integer(setupkeys::kSqlCompactVersion));
         },
         [](const RunState& s, const DetectionContext& c) {
             return Reaches(DetectSqlCompact(c), s.config.Integer(setupkeys::kSqlCompactVersion));
         }},
        {setupkeys::kSqlExpress, setupkeys::kLinkSqlExpress,
         [](const RunState& s) {
             return "SQL Server Express " + NameAt(kSqlExpressNames, s.config.Integer(setupkeys::kSqlExpressVersion)) +
                    Platform(s);
         },
         [](const RunState& s, const DetectionContext& c) {
             return Reaches(DetectSqlExpress(c), s.config.Integer(setupkeys::kSqlExpressVersion));
         }},
        {setupkeys::kVisualCpp, setupkeys::kLinkVisualCpp,
         [](const RunState& s) {
             // This name always carries the architecture, whatever kNoPlatform says.
             return "Microsoft Visual C++ " + NameAt(kVisualCppYears, s.config.Integer(setupkeys::kVisualCppVersion)) +
                    " Redistributable Package " + (s.package64 ? "(x64)" : "(x86)");
         },
         [](const RunState& s, const DetectionContext& c) {
             return Reaches(DetectVisualCpp(c), s.config.Integer(setupkeys::kVisualCppVersion));
         }},
    }};
    return kRuntimes;
}

}  // namespace

std::vector<RuntimeRequirement> RequiredRuntimes(const engine::RunState& state, const DetectionContext& detection) {
    std::vector<RuntimeRequirement> out;
    for (const Runtime& r : Runtimes()) {
        if (!state.config.Flag(r.enabled)) continue;
        out.push_back({r.name(state), state.config.Text(r.link),
                       [&state, &detection, &r] { return r.present(state, detection); }});
    }
    return out;
}

}  // namespace checks
