// The INI document on any bytes: every encoding the reader accepts, every line shape. Besides not
// crashing, a document read and saved must save to the same bytes when read again: a file the
// builder or the uninstaller rewrites does not drift from one save to the next.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shared/ini/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ini::IniDocument doc = ini::IniDocument::Parse(bytes);
    for (const ini::Section& section : doc.Sections()) {
        for (const ini::Entry& entry : section.entries) {
            (void)doc.ReadString(section.name, entry.key);
            (void)doc.ReadInteger(section.name, entry.key, 0);
            (void)doc.ReadDecimal(section.name, entry.key, 0);
            (void)doc.ReadFlag(section.name, entry.key, false);
        }
    }
    const std::string saved = doc.Serialize();
    if (ini::IniDocument::Parse(saved).Serialize() != saved) std::abort();
    (void)doc.Serialize(true);
    return 0;
}
