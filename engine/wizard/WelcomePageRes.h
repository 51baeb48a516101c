// Control ids of the Welcome page (WelcomePage.rc).
#pragma once

#define IDD_PAGE_WELCOME 1100
#define IDC_STATIC_WELCOME_COPYRIGHT 1103
#define IDC_BUTTON_WELCOME_COMPANY 1104
