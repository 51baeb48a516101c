// The builder's own expansion of variables in texts (GetFullStr). It replaces the few names the
// builder knows ("<VIDir>", "<AppName>", "<AppVersion>", "<APPNAMEVERSION>", "<CompanyName>",
// "<WebSite>", the date names) and %NAME% environment references; every other "<Name>" stays for the
// engine to expand at install time.
#pragma once

#include <string>
#include <string_view>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace project {

std::string GetFullStr(std::string_view text, const Project& project, const BuilderContext& context);

// A language-tagged project text read for the project's default language.
std::string DefaultText(std::string_view value, const Project& project);

// A fresh GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case; "0" when the
// system cannot make one.
std::string NewGuidString();

}  // namespace project
