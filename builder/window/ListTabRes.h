// Ids of the list tabs and their item editors (ListTab.rc): 4000-4399. The editors' field controls
// are numbered from 4100 (ItemEditor::FieldId); the System page's own controls use 4200-4399.
#pragma once

#define IDD_LIST_TAB 4000
#define IDD_ITEM_EDITOR 4001
#define IDC_LIST_ROWS 4002
#define IDC_BUTTON_LIST_ADD 4003
#define IDC_BUTTON_LIST_EDIT 4004
#define IDC_BUTTON_LIST_REMOVE 4005
#define IDC_BUTTON_LIST_DUPLICATE 4006
#define IDC_SPIN_LIST_REARRANGE 4007
// The tab's extra buttons ("Import...", "Regedit") are numbered from here.
#define IDC_BUTTON_LIST_EXTRA 4010
#define IDC_BUTTON_EDITOR_EXTRA 4030
