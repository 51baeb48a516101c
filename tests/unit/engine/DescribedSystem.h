// A described system for the engine's portable tests: folders, registry keys and values by
// (root, key, name, view), files and folders; keys and names compare without regard to case.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/actions/SystemQueries.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace enginetest {

using actions::KnownFolder;
using actions::RegistryRoot;
using actions::RegistryValue;

// Each query answers from the public containers a test fills in. The setters and lookups
// upper-case registry keys and value names, so "Software\\X" and "SOFTWARE\\x" reach the same
// entry. The bool in each tuple is the view flag, so one key under the two views is two separate
// entries.
class DescribedSystem : public actions::SystemQueries {
public:
    std::map<KnownFolder, std::string> folders;
    // Keyed by root, upper-cased key, upper-cased name and view. SetString and SetDWord write
    // here; a test writing directly must upper-case the key and name, or ReadRegistry misses them.
    std::map<std::tuple<RegistryRoot, std::string, std::string, bool>, RegistryValue> values;
    // A key present with an empty list exists but has no subkeys. An absent key makes
    // RegistrySubkeys return nullopt.
    std::map<std::tuple<RegistryRoot, std::string, bool>, std::vector<std::string>> subkeys;
    // No setter fills this; a test writing it must upper-case the key part, because
    // RegistryValueNames looks keys up upper-cased.
    std::map<std::tuple<RegistryRoot, std::string, bool>, std::vector<std::string>> valueNames;
    std::set<std::string> files;
    std::set<std::string> existingFolders;
    std::map<std::string, std::string> environment;
    // Counter behind NewGuid, incremented before use, so the first GUID ends in 1.
    int guids = 0;

    void SetString(RegistryRoot root, const std::string& key, const std::string& name, const std::string& text,
                   bool view64) {
        RegistryValue value;
        value.type = RegistryValue::Type::String;
        value.text = text;
        values[{root, text::UpperCase(key), text::UpperCase(name), view64}] = value;
    }
    void SetDWord(RegistryRoot root, const std::string& key, const std::string& name, uint32_t number, bool view64) {
        RegistryValue value;
        value.type = RegistryValue::Type::DWord;
        value.number = number;
        values[{root, text::UpperCase(key), text::UpperCase(name), view64}] = value;
    }

    // A key that exists (with no subkeys unless added).
    void AddKey(RegistryRoot root, const std::string& key, bool view64) {
        // operator[] inserts an empty list only when the key is missing, so an existing key keeps
        // its subkeys.
        subkeys[{root, text::UpperCase(key), view64}];
    }

    std::optional<std::string> Folder(KnownFolder folder) override {
        auto found = folders.find(folder);
        if (found == folders.end()) return std::nullopt;
        return found->second;
    }
    std::optional<RegistryValue> ReadRegistry(RegistryRoot root, std::string_view key, std::string_view name,
                                              bool view64) override {
        auto found = values.find({root, text::UpperCase(key), text::UpperCase(name), view64});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::vector<std::string>> RegistrySubkeys(RegistryRoot root, std::string_view key,
                                                            bool view64) override {
        auto found = subkeys.find({root, text::UpperCase(key), view64});
        if (found == subkeys.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::vector<std::string>> RegistryValueNames(RegistryRoot root, std::string_view key,
                                                               bool view64) override {
        auto found = valueNames.find({root, text::UpperCase(key), view64});
        if (found == valueNames.end()) return std::nullopt;
        return found->second;
    }
    // Fixed answers keep texts built from the date the same on every run.
    actions::Date Today() override { return {2026, 1, 5}; }
    std::string ShortDate() override { return "05/01/2026"; }
    std::optional<std::string> NewGuid() override {
        // The last group is 11 zeros followed by the counter. The first call ends in
        // "000000000001}", and the group has 12 digits while the counter stays below 10.
        return "{00000000-0000-0000-0000-" + std::string(11, '0') + std::to_string(++guids) + "}";
    }
    uint32_t SystemLanguageId() override { return 1033; }
    std::string Environment(const std::string& name) override {
        auto found = environment.find(name);
        return found == environment.end() ? std::string() : found->second;
    }
    // A path listed in files counts; otherwise the real file system is asked, so files a test
    // writes to disk are seen too. Folders, by contrast, come only from existingFolders.
    bool FileExists(const std::string& path) override { return files.count(path) || fs::FileExists(path); }
    bool FolderExists(const std::string& path) override { return existingFolders.count(path) > 0; }
};

}  // namespace enginetest
