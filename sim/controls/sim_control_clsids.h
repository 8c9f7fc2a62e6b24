// Class ids of the stand-in controls, one per kind. Safe to include from
// .rc files: the "{...}" strings name the control class of a template item.
#pragma once

#define SIM_CLSID_TEST_CONTROL_STR "{4E1482B5-ED97-48D1-82A9-5A33D980CAB4}"
#define SIM_CLSID_CONTROL_LOOP_STR "{FD01D830-FEDF-4D8C-8E13-97BE3B76FA1A}"
#define SIM_CLSID_SIGNAL_ROUTING_STR "{55038AAD-931B-40DA-B4A4-C21E19D61267}"
#define SIM_CLSID_COORDINATE_SPACE_STR "{A512E5CC-2946-479E-B1B5-DC2F2CBCF8AA}"
#define SIM_CLSID_GV_BUTTON_STR "{DC4F2D3D-CE4F-451C-94AF-82F1B71A15F4}"

#ifndef RC_INVOKED
#include <windows.h>

// A control for tests of the container: members of every argument type.
inline constexpr CLSID CLSID_SimTestControl = {
    0x4E1482B5, 0xED97, 0x48D1, {0x82, 0xA9, 0x5A, 0x33, 0xD9, 0x80, 0xCA, 0xB4}};
// The control-loop settings control.
inline constexpr CLSID CLSID_SimControlLoop = {
    0xFD01D830, 0xFEDF, 0x4D8C, {0x8E, 0x13, 0x97, 0xBE, 0x3B, 0x76, 0xFA, 0x1A}};
// The signal-routing control.
inline constexpr CLSID CLSID_SimSignalRouting = {
    0x55038AAD, 0x931B, 0x40DA, {0xB4, 0xA4, 0xC2, 0x1E, 0x19, 0xD6, 0x12, 0x67}};
// The coordinate-space control.
inline constexpr CLSID CLSID_SimCoordinateSpace = {
    0xA512E5CC, 0x2946, 0x479E, {0xB1, 0xB5, 0xDC, 0x2F, 0x2C, 0xBC, 0xF8, 0xAA}};
// The GV button, which the communication status page shows as a lamp.
inline constexpr CLSID CLSID_SimGVButton = {
    0xDC4F2D3D, 0xCE4F, 0x451C, {0x94, 0xAF, 0x82, 0xF1, 0xB7, 0x1A, 0x15, 0xF4}};
#endif
