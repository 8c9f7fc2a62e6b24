// Class ids of the hosted settings controls. The templates name the same
// ids as "{...}" class strings.
#pragma once

#include <windows.h>

// {FD01D830-FEDF-4D8C-8E13-97BE3B76FA1A}
inline constexpr CLSID CLSID_ControlLoopSettings = {
    0xFD01D830, 0xFEDF, 0x4D8C, {0x8E, 0x13, 0x97, 0xBE, 0x3B, 0x76, 0xFA, 0x1A}};
