// Resource ids of the coordinate-space page.
#pragma once

#define IDD_COORDINATE_SPACE 483
#define IDC_COORDINATE_SPACE_CONTROL 1518
