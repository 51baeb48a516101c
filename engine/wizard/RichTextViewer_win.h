// The read-only RichEdit viewer of the license and readme pages: loads a file as rich text (RTF)
// or plain text, detects web addresses and opens a clicked one with the shell.
#pragma once

#include <windows.h>

#include <string>

namespace wizard {

// Loads the RichEdit library, so that dialog templates can use the class "RichEdit20W"; once per
// process. False when the library is missing.
bool LoadRichEditLibrary();

// Web addresses in the viewer's text become links (EN_LINK goes to its parent).
void EnableLinks(HWND viewer);

// Replaces the viewer's text with the file: RTF when it starts with "{\rtf", otherwise plain text
// (UTF-8 or UTF-16 with their byte-order mark, else the ANSI code page). False when the file cannot
// be read; the viewer then shows "Error loading file".
bool LoadDocument(HWND viewer, const std::string& path);

// Handles EN_LINK from a viewer: a click on a link opens its address with the shell ("open").
// True when the notification was a click on a link.
bool OpenClickedLink(HWND owner, NMHDR* header);

}  // namespace wizard
