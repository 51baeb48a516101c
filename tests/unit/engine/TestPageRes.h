// Control ids of the page the wizard frame tests host (TestPage.rc).
#pragma once

#define IDD_TEST_PAGE 9000
#define IDC_EDIT_TEST 9001
#define IDC_CHECK_TEST 9002
