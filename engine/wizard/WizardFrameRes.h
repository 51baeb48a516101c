// Control ids of the wizard frame (WizardFrame.rc).
#pragma once

#define IDD_WIZARD_FRAME 1000
#define IDC_BUTTON_BACK 1001
#define IDC_BUTTON_NEXT 1002
#define IDC_BUTTON_CANCEL 1003
#define IDC_STATIC_SEPARATOR 1004
#define IDC_BUTTON_PRINT 1005
