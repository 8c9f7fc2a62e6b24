// Resource ids of the class-library tests: the test executable, the linked
// test extension DLL (afx_testext.dll) and the one loaded and freed at run
// time (afx_testdyn.dll).
#pragma once

// afx_testext.dll
#define IDD_EXT_ONLY 5001      // only in the extension DLL: an icon static and an edit
#define IDI_EXT 5002           // the extension DLL's icon (the test exe has its own 5002)
#define IDD_SHARED 5003        // in both; the exe's has item IDC_FROM_EXE, the DLL's IDC_FROM_EXT
#define IDD_LANGUAGES 5005     // English and German copies, different widths
#define IDD_GERMAN_ONLY 5006   // only a German copy
#define IDS_EXT_ONLY 5010
#define IDS_SHARED 5011        // in both
#define IDC_EXT_ICON 100
#define IDC_EXT_EDIT 101
#define IDC_FROM_EXE 110
#define IDC_FROM_EXT 111
#define EXT_ENGLISH_WIDTH 120
#define EXT_GERMAN_WIDTH 240
#define IDB_EXT_STRIP 5020     // four 16 x 16 images: red, green, blue, yellow; each
                               // one's top-left 2 x 2 pixels are STRIP_MASK
#define STRIP_MASK RGB(255, 0, 255)
#define IDM_EXT_MENU 5021      // one popup: Open, Save (grayed), a separator, More > Deep (checked)
#define ID_OPEN 40001
#define ID_SAVE 40002
#define ID_DEEP 40003

// afx_testdyn.dll
#define IDD_DYN 7001
#define IDS_DYN 7002

// the test executable
#define IDD_PAGE 6001          // a child page
#define IDD_POPUP 6002         // a popup with OK and Cancel
#define IDS_APP 6003
#define IDC_EDIT 1001
#define IDC_BUTTON 1002
#define IDC_CHECK 1003
#define IDC_PROGRESS 1004
#define IDC_STATIC_ICON 1005
#define IDC_RADIO1 1006
#define IDC_RADIO2 1007
#define IDC_RADIO3 1008
#define IDC_NUMBER 1009
#define IDD_COMMON 6004        // a list view, a tree view and a combo box
#define IDC_COMMON_LIST 1010
#define IDC_COMMON_TREE 1011
#define IDC_COMMON_COMBO 1012
