// Control ids of the Build dialog (BuildDialog.rc).
#pragma once

#define IDD_BUILD 3900
#define IDC_STATIC_BUILD_STATUS 3901
#define IDC_PROGRESS_BUILD 3902
#define IDC_BUTTON_BUILD_OPEN_FOLDER 3903
#define IDC_BUTTON_BUILD_TEST 3904
