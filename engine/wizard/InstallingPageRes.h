// Control ids of the Installing page (InstallingPage.rc).
#pragma once

#define IDD_PAGE_INSTALLING 1200
#define IDC_STATIC_INSTALL_TASK 1201
#define IDC_STATIC_INSTALL_FILE 1202
#define IDC_PROGRESS_INSTALL 1203
