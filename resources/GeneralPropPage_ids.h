// Resource ids of the general information page (template 107 is shared with
// the memory manager page).
#pragma once

#define IDD_GENERAL_PROP_PAGE 107
#define IDC_GENERAL_LIST 1208

// The list's icons, in image-list order. 349 and 350 come with the
// initialization progress dialog's resources.
#define IDI_GENERAL_BOARD 335
#define IDI_GENERAL_BOARD_TYPE 336
#define IDI_GENERAL_BUS 337
#define IDI_GENERAL_CLOSED_LOOP 340
#define IDI_GENERAL_AXES 338
#define IDI_GENERAL_FIRMWARE 339
#define IDI_GENERAL_STATUS_FAILED 350
#define IDI_GENERAL_STATUS_WORKING 349
#define IDI_GENERAL_STATUS_WARNING 351
#define IDI_GENERAL_SERIAL 409
#define IDI_GENERAL_DIGITAL 547
#define IDI_GENERAL_ADC 545
#define IDI_GENERAL_ENCODER 548
#define IDI_GENERAL_DAC 546
#define IDI_GENERAL_STEPPER 544
