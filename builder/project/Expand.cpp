#include "builder/project/Expand.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "shared/text/Text.h"

namespace project {

namespace {

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return buffer;
}

std::string FourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

// %NAME% references, replaced until none is left. A reference is the text between the first "%" and
// the next one, without blanks; "50 % off" has none. The replacement count is bounded so that a value
// that names itself (PATH=%PATH%) cannot loop for ever.
std::string ExpandEnvironment(std::string text, const BuilderContext& context) {
    constexpr int kMaxReplacements = 256;
    for (int round = 0; round < kMaxReplacements; ++round) {
        const size_t first = text.find('%');
        if (first == std::string::npos) break;
        const size_t second = text.find('%', first + 1);
        if (second == std::string::npos) break;
        const std::string name = text.substr(first + 1, second - first - 1);
        if (name.find(' ') != std::string::npos) break;
        std::optional<std::string> value;
        if (context.environment && !name.empty()) value = context.environment(name);
        text = text::ReplaceAllNoCase(text, "%" + name + "%", value.value_or(""));
    }
    return text;
}

}  // namespace

std::string DefaultText(std::string_view value, const Project& project) {
    return text::DefaultLanguageText(value, project.defaultLanguage);
}

std::string GetFullStr(std::string_view input, const Project& project, const BuilderContext& context) {
    std::string result = text::Trim(input);
    if (result.empty()) return result;
    if (result.find('<') != std::string::npos) {
        // Which names occur is decided on the text as it was, so a product name that itself holds
        // "<WebSite>" is not expanded a second time unless the text named it too.
        const std::string original = text::UpperCase(result);
        const Date today = context.today ? context.today() : Date{};
        const std::string appName = DefaultText(project.appName, project);
        const std::string appVersion = DefaultText(project.appVersion, project);
        const std::vector<std::pair<std::string_view, std::string>> names = {
            {"<VIDir>", context.builderDir},
            {"<AppName>", appName},
            {"<AppVersion>", appVersion},
            {"<APPNAMEVERSION>", appName + " " + appVersion},
            {"<CompanyName>", DefaultText(project.companyName, project)},
            {"<WebSite>", DefaultText(project.webSite, project)},
            {"<FORMATDATE>", FourDigits(today.year) + TwoDigits(today.month) + TwoDigits(today.day)},
            {"<YEAR>", FourDigits(today.year)},
            {"<YEARSHORT>", TwoDigits(today.year)},
            {"<MONTH>", TwoDigits(today.month)},
            {"<DAY>", TwoDigits(today.day)},
        };
        for (const auto& [name, value] : names) {
            if (original.find(text::UpperCase(name)) != std::string::npos) {
                result = text::ReplaceAllNoCase(result, name, value);
            }
        }
    }
    return ExpandEnvironment(std::move(result), context);
}

}  // namespace project
