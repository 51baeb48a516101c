// An engine language file on any bytes: every key of every section looked up with the engine's
// fallbacks, every message filled with arguments, the title and identity read; placeholders filled
// in the file's own texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Language.h"
#include "shared/ini/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::LanguageFile file("Fuzz", ini::IniDocument::Parse(bytes));
    for (const ini::Section& section : file.Document().Sections())
        for (const ini::Entry& entry : section.entries) {
            (void)file.Text(section.name, entry.key);
            (void)engine::FillPlaceholders(entry.value, {"C:\\App", "1.0"});
            (void)engine::FillPlaceholders(entry.value, {});
        }
    for (int key = 0; key < 64; ++key) (void)file.Message(key, {"C:\\Program Files\\App", "2.5", "x"});
    (void)engine::WindowTitleText(file.Text("Title", "0"));
    (void)file.LanguageId();
    (void)file.LanguageCode();
    (void)engine::LanguageDisplayName(bytes);
    return 0;
}
