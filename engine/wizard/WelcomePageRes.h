// Control ids of the Welcome page (WelcomePage.rc).
#pragma once

#define IDD_PAGE_WELCOME 1100
#define IDC_STATIC_WELCOME_TITLE 1101
#define IDC_STATIC_WELCOME_TEXT 1102
#define IDC_STATIC_WELCOME_COPYRIGHT 1103
