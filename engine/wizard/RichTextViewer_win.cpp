/*
 * Drives the RichEdit viewer that shows license and readme files. A file's bytes are read whole.
 * RTF is streamed in through an EDITSTREAM callback that serves the bytes from memory; any other
 * text is decoded by its byte-order mark and set as window text. EnableLinks must run for the
 * control to send EN_LINK, which OpenClickedLink handles.
 */
#include "engine/wizard/RichTextViewer_win.h"

#include <richedit.h>
#include <shellapi.h>

#include <vector>

#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"

namespace wizard {
namespace {

constexpr char kLoadError[] = "Error loading file";

// The bytes being streamed, plus how far the callback has served them.
struct Stream {
    const std::string* bytes;
    size_t offset = 0;
};

// Gives at most the wanted count. Once the bytes run out it gives 0, which ends the stream;
// returning 0 reports no error.
DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* stream = reinterpret_cast<Stream*>(cookie);
    size_t left = stream->bytes->size() - stream->offset;
    size_t count = left < static_cast<size_t>(wanted) ? left : static_cast<size_t>(wanted);
    memcpy(buffer, stream->bytes->data() + stream->offset, count);
    stream->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

bool StreamIn(HWND viewer, const std::string& bytes, WPARAM format) {
    Stream stream{&bytes};
    EDITSTREAM edit{reinterpret_cast<DWORD_PTR>(&stream), 0, ReadStream};
    SendMessageW(viewer, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&edit));
    // dwError carries the callback's or the control's error code.
    return edit.dwError == 0;
}

// Plain text as UTF-16 for the viewer, whatever encoding its byte-order mark names.
std::wstring PlainText(const std::string& bytes) {
    // The byte-order mark is dropped so it is not shown as a character. Text with no mark is read
    // in the ANSI code page.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return text::Utf8ToWide(bytes.substr(3));
    if (bytes.rfind("\xFF\xFE", 0) == 0) return text::Utf8ToWide(text::Utf16LeToUtf8(bytes.substr(2)));
    return text::Utf8ToWide(text::AnsiToUtf8(bytes));
}

}  // namespace

bool LoadRichEditLibrary() {
    // Loaded on the first call and never freed, so the window class stays registered for the
    // process.
    static HMODULE library = LoadLibraryW(L"riched20.dll");
    return library != nullptr;
}

void EnableLinks(HWND viewer) {
    SendMessageW(viewer, EM_AUTOURLDETECT, TRUE, 0);
    // ENM_LINK is added to the existing mask so the control's other notifications are kept.
    SendMessageW(viewer, EM_SETEVENTMASK, 0, SendMessageW(viewer, EM_GETEVENTMASK, 0, 0) | ENM_LINK);
}

bool LoadDocument(HWND viewer, const std::string& path) {
    std::optional<std::string> bytes = fs::ReadWholeFile(path);
    bool loaded = false;
    // A read failure gives no bytes and falls through to the error text.
    if (bytes && bytes->rfind("{\\rtf", 0) == 0) {
        loaded = StreamIn(viewer, *bytes, SF_RTF);
    } else if (bytes) {
        loaded = SetWindowTextW(viewer, PlainText(*bytes).c_str()) != FALSE;
    }
    if (!loaded) SetWindowTextW(viewer, text::Utf8ToWide(kLoadError).c_str());
    // The caret goes to the start so the viewer shows the document's top.
    SendMessageW(viewer, EM_SETSEL, 0, 0);
    SendMessageW(viewer, EM_SCROLLCARET, 0, 0);
    return loaded;
}

bool OpenClickedLink(HWND owner, NMHDR* header) {
    if (header->code != EN_LINK) return false;
    auto* link = reinterpret_cast<ENLINK*>(header);
    // EN_LINK also arrives for mouse moves and button presses; only the button release opens the
    // link, so one click opens it once.
    if (link->msg != WM_LBUTTONUP) return false;
    // The extra element holds the terminating null, and the vector starts zeroed.
    std::vector<wchar_t> address(static_cast<size_t>(link->chrg.cpMax - link->chrg.cpMin) + 1);
    TEXTRANGEW range{link->chrg, address.data()};
    SendMessageW(header->hwndFrom, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    ShellExecuteW(owner, L"open", address.data(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

}  // namespace wizard
