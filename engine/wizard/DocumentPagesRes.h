// Control ids of the License and Readme pages (DocumentPages.rc).
#pragma once

#define IDD_PAGE_LICENSE 2200
#define IDD_PAGE_README 2300
#define IDC_STATIC_DOCUMENT_ABOVE 2201
#define IDC_RICH_DOCUMENT 2202
#define IDC_STATIC_DOCUMENT_BELOW 2203
#define IDC_CHECK_LICENSE_ACCEPT 2204
