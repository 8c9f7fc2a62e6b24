// Class ids of the board pages' hosted controls. Their templates name the
// same ids as "{...}" class strings.
#pragma once

#include <windows.h>

// {55038AAD-931B-40DA-B4A4-C21E19D61267}
inline constexpr CLSID CLSID_SignalRoutingControl = {
    0x55038AAD, 0x931B, 0x40DA, {0xB4, 0xA4, 0xC2, 0x1E, 0x19, 0xD6, 0x12, 0x67}};
// {A512E5CC-2946-479E-B1B5-DC2F2CBCF8AA}
inline constexpr CLSID CLSID_CoordinateSpaceControl = {
    0xA512E5CC, 0x2946, 0x479E, {0xB1, 0xB5, 0xDC, 0x2F, 0x2C, 0xBC, 0xF8, 0xAA}};
