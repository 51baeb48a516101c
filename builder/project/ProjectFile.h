// The project file (".vip"): a UTF-8 INI document with byte-order mark and CRLF. Save writes every
// key in a fixed order under its conditions; load reads every key with its default and converts files
// written by older versions of the builder.
#pragma once

#include <string>
#include <string_view>

#include "builder/project/BuilderContext.h"
#include "builder/project/Project.h"

namespace ini {
class IniDocument;
}

namespace project {

// How loading talks to the author. Unattended builders answer without asking (the context's
// unattended flag decides which calls are made at all).
class LoadFeedback {
public:
    virtual ~LoadFeedback() = default;
    virtual void Error(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
    // A warning shown in every mode, unattended builds too.
    virtual void Notice(const std::string& message) { Warning(message); }
    // Yes/No question; true for Yes.
    virtual bool Ask(const std::string& question) = 0;
};

// Ignores errors and warnings and answers every question Yes.
class SilentFeedback : public LoadFeedback {
public:
    void Error(const std::string&) override {}
    void Warning(const std::string&) override {}
    bool Ask(const std::string&) override { return true; }
};

// The document a save writes, in the section and key order of the format.
ini::IniDocument ProjectDocument(Project& project, const BuilderContext& context);

// Writes the project to path: the new file is written beside the old one and moves over it only when
// it was written completely, so a failed save leaves the previous file as it was. On success the
// project takes the path and format version "8.6" and its modified flag is cleared. On failure
// *error names the path and the system's reason.
bool SaveProject(Project& project, const std::string& path, const BuilderContext& context,
                 std::string* error = nullptr);

// Reads path into project. On failure (missing file, not a project) project is unchanged and
// feedback has been told (unless unattended). Scans the source directory.
bool LoadProject(Project& project, const std::string& path, const BuilderContext& context, LoadFeedback& feedback);
// Reads a parsed document into project, as LoadProject does after opening the file.
bool LoadProjectDocument(Project& project, const ini::IniDocument& document, const std::string& path,
                         const BuilderContext& context, LoadFeedback& feedback);

// Puts project into the state of a new, never-saved project (fields the new project does not name
// keep their values, as in the builder's window).
void NewProject(Project& project, const BuilderContext& context);

}  // namespace project
