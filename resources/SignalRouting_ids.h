// Resource ids of the signal-routing page and its menu.
#pragma once

#define IDD_SIGNAL_ROUTING 445
#define IDC_SIGNAL_ROUTING_CONTROL 1421

// Popup menu 439, carried by the module and loaded by none of its code.
#define IDR_SIGNAL_ROUTING_MENU 439
#define ID_SIGNAL_TRAX_0 35400              // to 35406: TRAX 0 to 6
#define ID_SIGNAL_BREAKPOINT_1 35410        // to 35417
#define ID_SIGNAL_PHASE_A_1 35420           // to 35427
#define ID_SIGNAL_PHASE_B_1 35430           // to 35437
#define ID_SIGNAL_INDEX_1 35440             // to 35447
#define ID_SIGNAL_TRIGGER_INPUT 35450
#define ID_SIGNAL_PXI_STAR_TRIGGER 35451
#define ID_SIGNAL_TRAX_SOFTWARE_PORT 35452
#define ID_SIGNAL_REMOVE_ROUTING 35460
#define ID_SIGNAL_REMOVE_ALL_ROUTINGS 35461
