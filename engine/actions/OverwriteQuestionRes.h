// Control ids of the overwrite question (OverwriteQuestion.rc).
#pragma once

#define IDD_OVERWRITE_QUESTION 1400
#define IDC_STATIC_QUESTION_ICON 1401
#define IDC_STATIC_QUESTION 1402
#define IDC_BUTTON_YES 1403
#define IDC_BUTTON_NO 1404
#define IDC_BUTTON_NO_TO_ALL 1405
#define IDC_BUTTON_YES_TO_ALL 1406
