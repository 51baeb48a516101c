// Control ids of the Ready page (ReadyPage.rc).
#pragma once

#define IDD_PAGE_READY 2700
#define IDC_STATIC_READY_CAPTION 2701
#define IDC_EDIT_READY_SUMMARY 2702
