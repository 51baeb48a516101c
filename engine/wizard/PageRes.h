// Control ids every header page shares (the white band drawn by wizard::Page).
#pragma once

#define IDC_STATIC_HEADER_TITLE 1050
#define IDC_STATIC_HEADER_TEXT 1051
