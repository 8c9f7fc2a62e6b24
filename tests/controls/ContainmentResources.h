// Resource ids and template values of the containment tests.
#pragma once

#define IDD_HOSTED 500        // DIALOGEX: edit, the test control, a static; English and Japanese
#define IDD_HOSTED_PLAIN 501  // DIALOG (not extended): the control-loop control
#define IDD_UNREGISTERED 502  // an edit, a control nobody registered, a static
#define IDD_TWO_CONTROLS 503  // the test control (with start-up data) and a loop control (none)

#define IDC_NAME 1318
#define IDC_HOSTED 1320
#define IDC_LABEL 1321
#define IDC_FIRST 1001
#define IDC_SECOND 1002

// Class id that no test registers.
#define UNREGISTERED_CLSID_STR "{A50A4A50-AB7A-48A1-9F0C-07C75FDA2118}"

// IDD_HOSTED per language: dialog size, control rectangle (dialog units),
// control extent in the start-up data.
#define EN_DLG_CX 338
#define EN_DLG_CY 313
#define EN_CTL_X 11
#define EN_CTL_Y 54
#define EN_CTL_CX 309
#define EN_CTL_CY 244
// The extents are written again as numbers in ContainmentTest.rc.
#define EN_EXTENT_CX 12277
#define EN_EXTENT_CY 10504

#define JA_DLG_CX 360
#define JA_DLG_CY 330
#define JA_CTL_X 14
#define JA_CTL_Y 60
#define JA_CTL_CX 330
#define JA_CTL_CY 260
#define JA_EXTENT_CX 13100
#define JA_EXTENT_CY 11200
