// Control ids of the variable input box (InputBox.rc).
#pragma once

#define IDD_INPUT_BOX 1300
#define IDC_STATIC_PROMPT 1301
#define IDC_EDIT_ANSWER 1302
