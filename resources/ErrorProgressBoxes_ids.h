// Resource ids of the error box and the progress box.
#pragma once

#define IDD_ERROR_BOX 408
#define IDI_ERROR_BOX 350
#define IDC_ERROR_BOX_MESSAGE 1385

#define IDD_PROGRESS_BOX 375
#define IDI_PROGRESS_BOX 376
#define IDC_PROGRESS_BOX_BAR 1289
