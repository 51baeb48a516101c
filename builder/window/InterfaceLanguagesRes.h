// Control ids of the Interface page's Languages tab (InterfaceLanguages.rc) and its context menu's
// commands; ids 4900-4949.
#pragma once

#define IDD_INTERFACE_LANGUAGES 4900
#define IDC_STATIC_LANG_LIST 4901
#define IDC_LIST_LANG 4902
#define IDC_STATIC_LANG_DEFAULT 4903
#define IDC_COMBO_LANG_DEFAULT 4904
#define IDC_CHECK_LANG_AUTO 4905
#define IDC_LINK_LANG_MORE 4906

#define IDM_LANG_SELECT_ALL 4910
#define IDM_LANG_SELECT_NONE 4911
#define IDM_LANG_EDIT 4912
#define IDM_LANG_REFRESH 4913
#define IDM_LANG_OPEN_FOLDER 4914
