// Board-type labels: the settings label of each known board type (store
// attribute 128).
#pragma once

#define IDS_BOARD_LABEL_2625 33172
#define IDS_BOARD_LABEL_2615 368
#define IDS_BOARD_LABEL_2635 33107
#define IDS_BOARD_LABEL_LUMERA 33126
#define IDS_BOARD_LABEL_2652 33228
