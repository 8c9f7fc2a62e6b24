// Resource ids of the communication status page.
#pragma once

#define IDD_COMM_STATUS 344
#define IDI_COMM_STATUS 349

#define IDC_BOARD_NAME 1249
#define IDC_FRAME_TOP 1279
#define IDC_FRAME_MIDDLE 1280
#define IDC_FRAME_BOTTOM 1281
#define IDC_LAMP_READY 1529
#define IDC_LAMP_DATA 1530
#define IDC_LAMP_COMMAND 1531
#define IDC_LAMP_PACKET 1532
#define IDC_LAMP_POWER_UP 1533
#define IDC_LAMP_MODAL 1534
#define IDC_LAMP_HARDWARE 1535
#define IDC_LABEL_READY 1241
#define IDC_LABEL_DATA 1242
#define IDC_LABEL_COMMAND 1243
#define IDC_LABEL_PACKET 1244
#define IDC_LABEL_POWER_UP 1245
#define IDC_LABEL_MODAL 1246
#define IDC_LABEL_HARDWARE 1247
#define IDC_MCSREGISTER 1228
#define IDC_MCS_LABEL 1384
#define IDC_TESTRESOURCES 1206
#define IDC_RESETBUTTON 1250
#define IDC_MESSAGE_LINE 1233

// Lamp labels.
#define IDS_CSR_READY 33141
#define IDS_CSR_DATA 33143
#define IDS_CSR_COMMAND 33145
#define IDS_CSR_PACKET 33147
#define IDS_CSR_POWER_UP 33149
#define IDS_CSR_MODAL 33151
#define IDS_CSR_HARDWARE 33153
#define IDS_CSR_EMERGENCY 33225
// Reset reasons.
#define IDS_RESET_POWER_UP 33220
#define IDS_RESET_WATCHDOG 33221
#define IDS_RESET_EMERGENCY 33222
#define IDS_RESET_FIRMWARE 33223
// Buttons.
#define IDS_VIRTUAL_RESET 33121
#define IDS_RESET_FAILED 33166
#define IDS_VIRTUAL_TEST 33120
#define IDS_TEST_PASSED 33036
#define IDS_TEST_FAILED 33037

// Shared by the pages' error boxes.
#define IDS_CONFIG_ERROR_CAPTION 33168

// Start-up data of a lamp: the container's "load from stream" entry, then
// the stream: 0, the version word, the extent in 0.01 mm (20 x 18 dialog
// units of MS Sans Serif 8 at 96 dpi).
#define LAMP_STREAM 0x376
#define LAMP_STREAM_SIZE 16L
#define LAMP_VERSION 768L
#define LAMP_EXTENT_X 794L
#define LAMP_EXTENT_Y 767L
