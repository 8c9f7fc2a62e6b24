// Resource ids of the settings-group pages.
#pragma once

// Shared by every settings-group template.
#define IDI_SETTINGS_GROUP 376
#define IDC_SETTINGS_DESCRIPTION 1292
#define IDC_SETTINGS_TYPE_LABEL 1297
#define IDC_SETTINGS_DESCRIPTION_LABEL 1298

// Start-up data of a hosted control: the container's "load from stream"
// entry, the stream's version word and its length.
#define SETTINGS_CONTROL_STREAM 0x376
#define SETTINGS_CONTROL_VERSION 768L
#define SETTINGS_CONTROL_STREAM_SIZE 16L

// Control loop.
#define IDD_CONTROL_LOOP 382
#define IDC_CONTROL_LOOP_NAME 1318
#define IDC_CONTROL_LOOP_CONTROL 1320
#define IDC_CONTROL_LOOP_FRAME_TOP 1321
#define IDC_CONTROL_LOOP_FRAME_MIDDLE 1322
#define IDC_CONTROL_LOOP_FRAME_BOTTOM 1323
#define IDC_CONTROL_LOOP_TYPE 1306
