// Ids of the Shortcuts tab's own controls (RegisterPage.rc) and of the registration editor's link:
// 4400-4799 (the picker's ids are in FilePathPickerRes.h).
#pragma once

#define IDD_SHORTCUTS_TAB 4410
#define IDC_STATIC_SHORTCUTS_GROUP 4411
#define IDC_COMBO_SHORTCUTS_GROUP 4412
#define IDC_LINK_REGISTRATION_FONT 4420
