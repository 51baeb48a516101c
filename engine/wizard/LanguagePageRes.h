// Control ids of the Language page (LanguagePage.rc).
#pragma once

#define IDD_PAGE_LANGUAGE 2100
#define IDC_LIST_LANGUAGE 2101
