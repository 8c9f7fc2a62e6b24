// Class ids of the stand-in controls, one per kind. Safe to include from
// .rc files: the "{...}" strings name the control class of a template item.
#pragma once

// Gives each control class id in two forms: a braced string for resource templates and a CLSID
// constant for C++ code. The resource compiler defines RC_INVOKED and so sees only the strings,
// while C++ sees both. The two forms are written out separately and nothing here compares them, so
// a changed id has to be changed in both places. Otherwise a dialog template would ask for a class
// other than the one the C++ code names.
#define SIM_CLSID_TEST_CONTROL_STR "{4E1482B5-ED97-48D1-82A9-5A33D980CAB4}"
#define SIM_CLSID_CONTROL_LOOP_STR "{FD01D830-FEDF-4D8C-8E13-97BE3B76FA1A}"
// The braces belong to the string: they are part of the text form that CLSIDFromString parses.
#define SIM_CLSID_ADC_SETTINGS_STR "{B07E3E73-7838-4027-8492-F82DBADDED4C}"
#define SIM_CLSID_BP_HSC_SETTINGS_STR "{AB575074-E62E-42ED-87E5-1AE8C88C30FB}"
#define SIM_CLSID_DIGITAL_IO_SETTINGS_STR "{9DDD6F97-94E4-4B79-86B5-B8479131EC01}"
#define SIM_CLSID_ENCODER_SETTINGS_STR "{C3A8334B-703C-4F59-A85A-78410DC0AFC3}"
#define SIM_CLSID_PWM_SETTINGS_STR "{4D6FAD35-6CAC-4C85-83F5-FFEC11681E30}"
#define SIM_CLSID_STICTION_SETTINGS_STR "{640F5E4B-3423-42B6-8AFE-97CFC4425808}"
#define SIM_CLSID_TORQUE_SETTINGS_STR "{F32A9FF4-D227-4BE3-9FF9-DBEB02CD941E}"
#define SIM_CLSID_FIND_REFERENCE_SETTINGS_STR "{24494769-D205-4EAB-9A89-20121CAF57B2}"
#define SIM_CLSID_SIGNAL_ROUTING_STR "{55038AAD-931B-40DA-B4A4-C21E19D61267}"
#define SIM_CLSID_COORDINATE_SPACE_STR "{A512E5CC-2946-479E-B1B5-DC2F2CBCF8AA}"
#define SIM_CLSID_AXIS_CONFIGURATION_SETTINGS_STR "{BEC79D5B-56C6-4E63-82D9-2F43B570DD87}"
#define SIM_CLSID_STEPPER_SETTINGS_STR "{BD71229D-BCAE-47C3-8ADF-CA0FCADBC2DE}"
#define SIM_CLSID_SINUSOIDAL_COMMUTATION_SETTINGS_STR "{5EEDFB38-FEE1-4BAB-9DFC-16C9E6C14C25}"
#define SIM_CLSID_MOTION_IO_SETTINGS_STR "{22762CCD-A731-4673-A3F4-D0018FA657DC}"
#define SIM_CLSID_GEARING_SETTINGS_STR "{18F6375E-F30C-473C-A1EC-D94EC54A9E26}"
#define SIM_CLSID_IO_MAPPING_SETTINGS_STR "{2C422253-8EAF-47BD-8319-B07124F135F4}"
#define SIM_CLSID_TRAJECTORY_SETTINGS_STR "{585C86B3-4FDE-4ECF-81D6-6C67C0CD5AF0}"
#define SIM_CLSID_MOVE_CONSTRAINTS_SETTINGS_STR "{AB219922-D7A9-4600-801E-BF454ACB5AFC}"
// A string for a new kind belongs up here, outside the RC_INVOKED guard, or .rc files would not
// see it.
#define SIM_CLSID_GV_BUTTON_STR "{DC4F2D3D-CE4F-451C-94AF-82F1B71A15F4}"

#ifndef RC_INVOKED
#include <windows.h>

// A control for tests of the container: members of every argument type.
inline constexpr CLSID CLSID_SimTestControl = {
    0x4E1482B5, 0xED97, 0x48D1, {0x82, 0xA9, 0x5A, 0x33, 0xD9, 0x80, 0xCA, 0xB4}};
// The control-loop settings control.
inline constexpr CLSID CLSID_SimControlLoop = {
    0xFD01D830, 0xFEDF, 0x4D8C, {0x8E, 0x13, 0x97, 0xBE, 0x3B, 0x76, 0xFA, 0x1A}};
// The settings controls of the indexed pages.
inline constexpr CLSID CLSID_SimADCSettings = {
    0xB07E3E73, 0x7838, 0x4027, {0x84, 0x92, 0xF8, 0x2D, 0xBA, 0xDD, 0xED, 0x4C}};
// inline gives all source files that include this header one shared object, so no separate
// definition file or INITGUID is needed, and constexpr lets the id be used in constant tables.
inline constexpr CLSID CLSID_SimBPandHSCSettings = {
    0xAB575074, 0xE62E, 0x42ED, {0x87, 0xE5, 0x1A, 0xE8, 0xC8, 0x8C, 0x30, 0xFB}};
// The first three groups of the string become one integer each, and the last two are split into
// eight bytes in written order. Here 86B5-B8479131EC01 turns into 0x86, 0xB5, 0xB8, 0x47, 0x91,
// 0x31, 0xEC, 0x01.
inline constexpr CLSID CLSID_SimDigitalIOSettings = {
    0x9DDD6F97, 0x94E4, 0x4B79, {0x86, 0xB5, 0xB8, 0x47, 0x91, 0x31, 0xEC, 0x01}};
// On little-endian Windows the three integers lie in memory with their bytes reversed, so
// 0xC3A8334B is stored as 4B 33 A8 C3. The eight trailing bytes keep their order, so a raw dump
// does not read like the string.
inline constexpr CLSID CLSID_SimEncoderSettings = {
    0xC3A8334B, 0x703C, 0x4F59, {0xA8, 0x5A, 0x78, 0x41, 0x0D, 0xC0, 0xAF, 0xC3}};
inline constexpr CLSID CLSID_SimPWMSettings = {
    0x4D6FAD35, 0x6CAC, 0x4C85, {0x83, 0xF5, 0xFF, 0xEC, 0x11, 0x68, 0x1E, 0x30}};
inline constexpr CLSID CLSID_SimStictionSettings = {
    0x640F5E4B, 0x3423, 0x42B6, {0x8A, 0xFE, 0x97, 0xCF, 0xC4, 0x42, 0x58, 0x08}};
inline constexpr CLSID CLSID_SimTorqueSettings = {
    0xF32A9FF4, 0xD227, 0x4BE3, {0x9F, 0xF9, 0xDB, 0xEB, 0x02, 0xCD, 0x94, 0x1E}};
// The find-reference settings control, shared by the five find pages.
inline constexpr CLSID CLSID_SimFindReferenceSettings = {
    0x24494769, 0xD205, 0x4EAB, {0x9A, 0x89, 0x20, 0x12, 0x1C, 0xAF, 0x57, 0xB2}};
// The signal-routing control.
inline constexpr CLSID CLSID_SimSignalRouting = {
    0x55038AAD, 0x931B, 0x40DA, {0xB4, 0xA4, 0xC2, 0x1E, 0x19, 0xD6, 0x12, 0x67}};
// The coordinate-space control.
inline constexpr CLSID CLSID_SimCoordinateSpace = {
    0xA512E5CC, 0x2946, 0x479E, {0xB1, 0xB5, 0xDC, 0x2F, 0x2C, 0xBC, 0xF8, 0xAA}};
// The settings controls of the axis-configuration, stepper, sinusoidal-commutation
// and board-and-axis pages.
inline constexpr CLSID CLSID_SimAxisConfigurationSettings = {
    0xBEC79D5B, 0x56C6, 0x4E63, {0x82, 0xD9, 0x2F, 0x43, 0xB5, 0x70, 0xDD, 0x87}};
// The constants follow the order of the strings above, which makes it easy to check the pairs
// against each other.
inline constexpr CLSID CLSID_SimStepperSettings = {
    0xBD71229D, 0xBCAE, 0x47C3, {0x8A, 0xDF, 0xCA, 0x0F, 0xCA, 0xDB, 0xC2, 0xDE}};
inline constexpr CLSID CLSID_SimSinusoidalCommutationSettings = {
    0x5EEDFB38, 0xFEE1, 0x4BAB, {0x9D, 0xFC, 0x16, 0xC9, 0xE6, 0xC1, 0x4C, 0x25}};
inline constexpr CLSID CLSID_SimMotionIOSettings = {
    0x22762CCD, 0xA731, 0x4673, {0xA3, 0xF4, 0xD0, 0x01, 0x8F, 0xA6, 0x57, 0xDC}};
inline constexpr CLSID CLSID_SimGearingSettings = {
    0x18F6375E, 0xF30C, 0x473C, {0xA1, 0xEC, 0xD9, 0x4E, 0xC5, 0x4A, 0x9E, 0x26}};
inline constexpr CLSID CLSID_SimIOMappingSettings = {
    0x2C422253, 0x8EAF, 0x47BD, {0x83, 0x19, 0xB0, 0x71, 0x24, 0xF1, 0x35, 0xF4}};
inline constexpr CLSID CLSID_SimTrajectorySettings = {
    0x585C86B3, 0x4FDE, 0x4ECF, {0x81, 0xD6, 0x6C, 0x67, 0xC0, 0xCD, 0x5A, 0xF0}};
inline constexpr CLSID CLSID_SimMoveConstraintsSettings = {
    0xAB219922, 0xD7A9, 0x4600, {0x80, 0x1E, 0xBF, 0x45, 0x4A, 0xCB, 0x5A, 0xFC}};
// The GV button, which the communication status page shows as a lamp.
inline constexpr CLSID CLSID_SimGVButton = {
    0xDC4F2D3D, 0xCE4F, 0x451C, {0x94, 0xAF, 0x82, 0xF1, 0xB7, 0x1A, 0x15, 0xF4}};
#endif
