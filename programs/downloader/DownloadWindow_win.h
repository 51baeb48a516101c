// The download with a progress window: the transfer runs on a worker thread, the window shows the
// file, a progress bar, the bytes so far and any retry, and its Cancel button stops the download.
#pragma once

#include "programs/downloader/Download.h"

namespace download {

Outcome DownloadWithWindow(const Arguments& args, HttpClient& client);

}  // namespace download
