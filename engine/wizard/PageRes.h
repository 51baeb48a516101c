// Control ids every header page shares (the white band drawn by wizard::Page). Each page's own ids lie in its range:
// frame 1000, Welcome 1100, Installing 1200, Destination 1600, Tasks 1700, Language 2100, License 2200, Readme 2300,
// User Information 2400, Ready 2700, Finish 2800 (1300 and 1400 are the install run's dialogs).
#pragma once

#define IDC_STATIC_HEADER_TITLE 1050
#define IDC_STATIC_HEADER_TEXT 1051

// The full panel's title and text in the right-hand column (pages 1, 2 and 10).
#define IDC_STATIC_FULL_TITLE 1052
#define IDC_STATIC_FULL_TEXT 1053
