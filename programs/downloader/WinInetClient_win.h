// The HTTP client of the downloader on Windows: the system's Internet functions (WinINet), loaded
// from the system folder at run time. The system's proxy settings apply; https:// servers must
// present a certificate Windows trusts, and a redirect from https:// to http:// is refused.
#pragma once

#include <memory>

#include "programs/downloader/Download.h"

namespace download {

// nullptr with a message in error when WinINet is not available.
std::unique_ptr<HttpClient> CreateWinInetClient(int timeoutSeconds, std::string& error);

}  // namespace download
