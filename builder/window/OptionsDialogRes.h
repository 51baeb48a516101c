// Ids of the Options dialog (OptionsDialog.rc).
#pragma once

#define IDD_OPTIONS 3050
#define IDC_STATIC_OPTIONS_LANGUAGE 3051
#define IDC_COMBO_OPTIONS_LANGUAGE 3052
