// Control ids of the Prerequisites tab (PrerequisitesTab.rc); this tab and its editor use 5400-5599.
#pragma once

#define IDD_PREREQUISITES_TAB 5400
#define IDC_GROUP_PREREQ_RUNTIMES 5401
#define IDC_LINK_PREREQ_LINKS 5402
#define IDC_STATIC_PREREQ_LIST 5403
#define IDC_CHECK_PREREQ_FIRST 5410  // 5410..5415: the six runtimes in FixedPrerequisiteKind order
#define IDC_COMBO_PREREQ_FIRST 5420  // 5420..5425: their versions
