// Control ids of the Build dialog (BuildDialog.rc).
#pragma once

#define IDD_BUILD 5100
#define IDC_STATIC_BUILD_STATUS 5101
#define IDC_PROGRESS_BUILD 5102
#define IDC_BUTTON_BUILD_OPEN_FOLDER 5103
#define IDC_BUTTON_BUILD_TEST 5104
