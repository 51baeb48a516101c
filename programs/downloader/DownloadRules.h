// Which addresses are downloaded and which downloads may be started as programs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace download {

struct Arguments;

// "http://" or "https://" followed by a host (scheme without regard to case).
bool IsWebAddress(std::string_view address);

// An address whose content cannot be changed on the way: https:// (Windows checks the server's
// certificate), or plain http:// to this computer itself (127.0.0.1, localhost, [::1]). A program
// fetched from any other address is never started unless its SHA-256 was checked.
bool IsSecureAddress(std::string_view address);

// Whether a finished download may be opened ("/L"): its SHA-256 was checked, or it came from a
// secure address (finalAddress: where it came from after redirects; empty: the address asked for).
bool MayOpen(const Arguments& args, const std::string& finalAddress);

// A byte count for people: "512 bytes", "1.5 KB", "20.0 MB", "1.2 GB".
std::string SizeText(uint64_t bytes);

// The file name a download is written to until it is complete: beside the target, so that the final
// rename stays on one volume.
std::string PartialPath(const std::string& target);

}  // namespace download
