// Control ids of the download progress window.
#pragma once

#define IDD_DOWNLOAD 100
#define IDC_STATIC_FILE 1001
#define IDC_PROGRESS_DOWNLOAD 1002
#define IDC_STATIC_STATUS 1003
