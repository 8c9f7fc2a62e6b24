#include "ControlKinds.h"

#include <cstring>

#include "sim_control_clsids.h"

namespace simctl {
namespace {

// Event interfaces, one per kind.
constexpr IID kTestEvents = {
    0x807818BD, 0xAA47, 0x481D, {0xBD, 0x7E, 0xF5, 0x13, 0xAC, 0x0F, 0xEE, 0x03}};
// From here on, each interface id is used by exactly one row of kKinds. A new kind needs an id of
// its own, because a sink asks for a connection point by this id.
constexpr IID kControlLoopEvents = {
    0xDE1B8EB3, 0xA657, 0x42EC, {0x85, 0x0E, 0x74, 0x51, 0x22, 0x86, 0xD2, 0x33}};
constexpr IID kADCEvents = {
    0xEDE0F19E, 0xDD44, 0x410D, {0xB4, 0x86, 0xDE, 0x03, 0x38, 0x87, 0x4D, 0x9B}};
constexpr IID kBPandHSCEvents = {
    0x0F41B561, 0x192A, 0x43EC, {0xA2, 0xE2, 0xAD, 0xB5, 0x70, 0x9C, 0xA9, 0xF5}};
constexpr IID kDigitalIOEvents = {
    0xE43DDBAE, 0x6987, 0x42D9, {0x90, 0x2D, 0x33, 0xBE, 0xF2, 0x82, 0xA3, 0x8B}};
constexpr IID kEncoderEvents = {
    0x64EF6F41, 0x91B9, 0x4E36, {0xBD, 0x84, 0x76, 0xD2, 0xFD, 0xCA, 0x73, 0xB0}};
constexpr IID kPWMEvents = {
    0xD2015250, 0x258D, 0x4595, {0x9A, 0xB5, 0x55, 0x5C, 0x94, 0x53, 0x0E, 0xA7}};
constexpr IID kStictionEvents = {
    0xC39DFEA8, 0x3B81, 0x46C7, {0xA5, 0x8B, 0xF2, 0x8C, 0x31, 0x41, 0xB1, 0x4A}};
constexpr IID kTorqueEvents = {
    0x5810EBBE, 0x4C21, 0x4DE3, {0xB1, 0x6B, 0x7A, 0xAB, 0x2E, 0xF1, 0xE9, 0x86}};
constexpr IID kFindReferenceEvents = {
    0x481D73B6, 0x2FAA, 0x4871, {0xB8, 0xF8, 0x28, 0x6C, 0x53, 0xA3, 0xFA, 0x9A}};
constexpr IID kAxisConfigurationEvents = {
    0xA6D096DD, 0xB451, 0x4BCF, {0xA8, 0x5C, 0x73, 0x2E, 0xF6, 0xA2, 0x44, 0x5F}};
constexpr IID kStepperEvents = {
    0x17837427, 0x769C, 0x48AA, {0x92, 0xFF, 0x8A, 0xFD, 0x8C, 0x32, 0xC2, 0x44}};
constexpr IID kSinusoidalCommutationEvents = {
    0xFC62DB4E, 0x3C20, 0x4230, {0x89, 0xA1, 0x25, 0xC0, 0xD1, 0x65, 0xD1, 0xF0}};
constexpr IID kMotionIOEvents = {
    0x12BE4370, 0x2B98, 0x44EB, {0xAF, 0x56, 0x77, 0xDC, 0x2C, 0xE7, 0x7B, 0x8D}};
constexpr IID kGearingEvents = {
    0xD9450C23, 0x16A8, 0x43EB, {0x9C, 0x1D, 0x1C, 0xA1, 0x51, 0x87, 0xF8, 0xAF}};
constexpr IID kIOMappingEvents = {
    0x354AFC7E, 0x4D40, 0x4DCD, {0xA0, 0x2D, 0x54, 0x46, 0x5E, 0x7B, 0x6C, 0xEE}};
constexpr IID kTrajectoryEvents = {
    0x4E7738F0, 0x781B, 0x4212, {0x9E, 0xA3, 0xED, 0x55, 0x1D, 0x93, 0xEF, 0xC5}};
constexpr IID kMoveConstraintsEvents = {
    0xD1E30B66, 0xE95F, 0x4B7C, {0xB6, 0x04, 0x7D, 0x47, 0xC9, 0x7A, 0xF7, 0xC5}};
// The signal-routing and coordinate-space controls fire no events; their
// connection points still need an interface to name.
constexpr IID kSignalRoutingEvents = {
    0x387EF45D, 0x239C, 0x445C, {0x99, 0xC2, 0x42, 0xC6, 0x67, 0xAA, 0x40, 0x27}};
constexpr IID kCoordinateSpaceEvents = {
    0x21A54FF7, 0x7A3A, 0x4F6E, {0x8F, 0x78, 0x0D, 0x2F, 0x9F, 0xEF, 0x26, 0x7B}};
constexpr IID kGVButtonEvents = {
    0x44DE0056, 0x539C, 0x4EEB, {0xAE, 0x45, 0x87, 0x69, 0xA4, 0x1C, 0x5D, 0xF2}};

// Every argument type the container passes; events 1 (I4), 2 (BSTR), 3 (none).
constexpr Member kTestMembers[] = {
    {1, "Long", Call::PutGet, VT_I4, 1},
    {2, "Flag", Call::PutGet, VT_BOOL, 1},
    {3, "Text", Call::PutGet, VT_BSTR, 1},
    {4, "Real", Call::PutGet, VT_R8, 1},
    {5, "ReadOnlyLong", Call::Get, VT_I4, 0},
    {6, "Run", Call::Method, VT_EMPTY, 0},
    {7, "Combine", Call::Method, VT_I4, 2},
    {8, "Describe", Call::Method, VT_BSTR, 1},
    {10, "BoardID", Call::Put, VT_I4, 1},
    {11, "AxisNumber", Call::Put, VT_I4, 1},
    {12, "IndexNumber", Call::Put, VT_I4, 1},
    {13, "ResourceNumber", Call::Put, VT_I4, 1},
};

// The coordinates are scattered: axis at 1, board at 10, index at 16. The row for "loop" in kKinds
// repeats these numbers as 10, 1, 16, so a dispid changed here must be changed there too.
constexpr Member kControlLoopMembers[] = {
    {1, "AxisNumber", Call::Put, VT_I4, 1},
    {10, "BoardID", Call::Put, VT_I4, 1},
    {12, "Apply", Call::Method, VT_EMPTY, 1},
    {13, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {14, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {15, "Mode", Call::Put, VT_I4, 1},
    {16, "IndexNumber", Call::Put, VT_I4, 1},
};

// The indexed pages' settings controls and the find-reference control.
constexpr Member kADCMembers[] = {
    {3, "IndexNumber", Call::Put, VT_I4, 1},
    {4, "BoardID", Call::Put, VT_I4, 1},
    {5, "Apply", Call::Method, VT_EMPTY, 1},
    {7, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {8, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {9, "Mode", Call::Put, VT_I4, 1},
    {10, "AxisNumber", Call::Put, VT_I4, 1},
};

// RefreshSettings comes before ResetSettings here (3, then 4), while the ADC table has them the
// other way round (7 is reset, 8 is refresh). Copying a run of dispids from one table to another
// can therefore swap the two without any compile error.
constexpr Member kBPandHSCMembers[] = {
    {1, "Apply", Call::Method, VT_EMPTY, 1},
    {3, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {4, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {5, "BoardID", Call::Put, VT_I4, 1},
    {6, "AxisNumber", Call::Put, VT_I4, 1},
    {7, "Mode", Call::Put, VT_I4, 1},
    {14, "IndexNumber", Call::Put, VT_I4, 1},
};

// IndexNumber sits alone at 1 and the other members start at 29, so the row in kKinds reads 29,
// 35, 1 for board, axis and index.
constexpr Member kDigitalIOMembers[] = {
    {1, "IndexNumber", Call::Put, VT_I4, 1},
    {29, "BoardID", Call::Put, VT_I4, 1},
    {30, "Apply", Call::Method, VT_EMPTY, 1},
    {32, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {33, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {34, "Mode", Call::Put, VT_I4, 1},
    {35, "AxisNumber", Call::Put, VT_I4, 1},
};

// Shares 4 and 7 to 10 with the ADC table but not the rest: Apply is 6 here and 5 there, and
// IndexNumber is 1 here and 3 there.
constexpr Member kEncoderMembers[] = {
    {1, "IndexNumber", Call::Put, VT_I4, 1},
    {4, "BoardID", Call::Put, VT_I4, 1},
    {6, "Apply", Call::Method, VT_EMPTY, 1},
    {7, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {8, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {9, "Mode", Call::Put, VT_I4, 1},
    {10, "AxisNumber", Call::Put, VT_I4, 1},
};

// Dispid 1 is the index here, not the axis as in the control-loop table; the axis is at 12. A put
// of 3 to dispid 1 therefore selects index 3.
constexpr Member kPWMMembers[] = {
    {1, "IndexNumber", Call::Put, VT_I4, 1},
    {6, "BoardID", Call::Put, VT_I4, 1},
    {8, "Apply", Call::Method, VT_EMPTY, 1},
    {9, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {10, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {11, "Mode", Call::Put, VT_I4, 1},
    {12, "AxisNumber", Call::Put, VT_I4, 1},
};

// Identical to the breakpoint table up to Mode at 7; only IndexNumber differs, at 20 instead of
// 14. The two kinds still need separate tables because of that one entry.
constexpr Member kStictionMembers[] = {
    {1, "Apply", Call::Method, VT_EMPTY, 1},
    {3, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {4, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {5, "BoardID", Call::Put, VT_I4, 1},
    {6, "AxisNumber", Call::Put, VT_I4, 1},
    {7, "Mode", Call::Put, VT_I4, 1},
    {20, "IndexNumber", Call::Put, VT_I4, 1},
};

// There is no IndexNumber member, so the index column of this kind's row is -1.
constexpr Member kTorqueMembers[] = {
    {1, "AxisNumber", Call::Put, VT_I4, 1},
    {11, "BoardID", Call::Put, VT_I4, 1},
    {13, "Apply", Call::Method, VT_EMPTY, 1},
    {14, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {15, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {16, "Mode", Call::Put, VT_I4, 1},
};

// FindType at 17 is specific to this kind. It is not one of the coordinates, so no column of the
// kKinds row refers to it. Apply is 11 here but 12 in the control-loop table, although 13 to 15
// agree in both.
constexpr Member kFindReferenceMembers[] = {
    {1, "AxisNumber", Call::Put, VT_I4, 1},
    {10, "BoardID", Call::Put, VT_I4, 1},
    {11, "Apply", Call::Method, VT_EMPTY, 1},
    {13, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {14, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {15, "Mode", Call::Put, VT_I4, 1},
    {17, "FindType", Call::Put, VT_I4, 1},
};

// The axis-configuration, stepper, sinusoidal-commutation and board-and-axis
// pages' settings controls. None is told an index or a resource number.
constexpr Member kAxisConfigurationMembers[] = {
    {1, "AxisNumber", Call::Put, VT_I4, 1},
    {3, "AxisInfo", Call::Get, VT_I4, 0},
    {14, "BoardID", Call::Put, VT_I4, 1},
    {16, "Apply", Call::Method, VT_EMPTY, 1},
    {17, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {18, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {19, "Mode", Call::Put, VT_I4, 1},
};

// Has no Mode member; a lookup of 7, which is Mode in the breakpoint table, finds nothing here.
// FeedbackType at 11 takes a long like the coordinates, but has no column in the kKinds row.
constexpr Member kStepperMembers[] = {
    {1, "Apply", Call::Method, VT_EMPTY, 1},
    {3, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {4, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {5, "BoardID", Call::Put, VT_I4, 1},
    {6, "AxisNumber", Call::Put, VT_I4, 1},
    {11, "FeedbackType", Call::Put, VT_I4, 1},
};

// Board is at 1 and axis at 6, the reverse of the kinds whose axis is at 1. A caller that assumed
// axis at 1 would set the board number instead, with no type error, as both are VT_I4 puts. There
// is no Mode member.
constexpr Member kSinusoidalCommutationMembers[] = {
    {1, "BoardID", Call::Put, VT_I4, 1},
    {2, "Apply", Call::Method, VT_EMPTY, 1},
    {4, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {5, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {6, "AxisNumber", Call::Put, VT_I4, 1},
};

// BoardID is 18 here, while 18 is Apply in the move-constraints table and Mode in the trajectory
// table. The row's board column must therefore come from this table and not from a neighbour.
constexpr Member kMotionIOMembers[] = {
    {1, "AxisNumber", Call::Put, VT_I4, 1},
    {18, "BoardID", Call::Put, VT_I4, 1},
    {20, "Apply", Call::Method, VT_EMPTY, 1},
    {21, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {22, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {23, "Mode", Call::Put, VT_I4, 1},
};

// Dispid 12 is Mode here but AxisNumber in the PWM table, and both are long puts, so only the kind
// tells the two apart.
constexpr Member kGearingMembers[] = {
    {1, "AxisNumber", Call::Put, VT_I4, 1},
    {7, "BoardID", Call::Put, VT_I4, 1},
    {9, "Apply", Call::Method, VT_EMPTY, 1},
    {10, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {11, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {12, "Mode", Call::Put, VT_I4, 1},
};

// Apply takes no argument here, unlike in the settings tables above, which give it one. The
// argCount of 0 records that difference; the dispids of the five members otherwise match the first
// five of the stepper table.
constexpr Member kIOMappingMembers[] = {
    {1, "Apply", Call::Method, VT_EMPTY, 0},
    {3, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {4, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {5, "BoardID", Call::Put, VT_I4, 1},
    {6, "AxisNumber", Call::Put, VT_I4, 1},
};

// Follows the stepper table up to AxisNumber at 6, then has Mode at 18 instead of FeedbackType at
// 11.
constexpr Member kTrajectoryMembers[] = {
    {1, "Apply", Call::Method, VT_EMPTY, 1},
    {3, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {4, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {5, "BoardID", Call::Put, VT_I4, 1},
    {6, "AxisNumber", Call::Put, VT_I4, 1},
    {18, "Mode", Call::Put, VT_I4, 1},
};

// The members after AxisNumber run from 16 to 21, with 17 unused. The gap matters: a lookup of 17
// returns null instead of a neighbouring member.
constexpr Member kMoveConstraintsMembers[] = {
    {1, "AxisNumber", Call::Put, VT_I4, 1},
    {16, "BoardID", Call::Put, VT_I4, 1},
    {18, "Apply", Call::Method, VT_EMPTY, 1},
    {19, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {20, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {21, "Mode", Call::Put, VT_I4, 1},
};

// Works on a whole board: there is no axis, index or mode, and Apply takes no argument. Dispid 6
// is a method, AddSignalRoute, where the I/O mapping table has the AxisNumber put, so the axis
// column of this kind's row has to be -1 and not 6.
constexpr Member kSignalRoutingMembers[] = {
    {1, "Apply", Call::Method, VT_EMPTY, 0},
    {3, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {4, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {5, "BoardID", Call::Put, VT_I4, 1},
    {6, "AddSignalRoute", Call::Method, VT_EMPTY, 0},
};

// Dispids 1, 2, 4 and 5 match the sinusoidal-commutation table, but 6 is the AddAxis method here
// and a put of AxisNumber there. Apply takes no argument, and the board is the only coordinate, so
// the row in kKinds reads 1, -1, -1, -1.
constexpr Member kCoordinateSpaceMembers[] = {
    {1, "BoardID", Call::Put, VT_I4, 1},
    {2, "Apply", Call::Method, VT_EMPTY, 0},
    {4, "RefreshSettings", Call::Method, VT_EMPTY, 0},
    {5, "ResetSettings", Call::Method, VT_EMPTY, 0},
    {6, "AddAxis", Call::Method, VT_EMPTY, 0},
};

// A status lamp: no timer of its own, so a page that purges its children's
// WM_TIMER messages takes nothing from it.
constexpr Member kGVButtonMembers[] = {
    {2, "Value", Call::Put, VT_BOOL, 1},
};

// Takes the length from the array's type, so a table can grow without a count to update. Passing a
// plain pointer does not compile, which rules out the wrong length that a sizeof division would
// give.
template <size_t N>
constexpr int Count(const Member (&)[N]) {
  return static_cast<int>(N);
}

// The four numbers after the member count are the dispids of board, axis, index and resource, in
// that order and not in table order. For "adc" they are 4, 10, 3, -1: board at 4, axis at 10,
// index at 3, no resource number. Only "lamp" gives the fifth number, 2, its Value member; the
// other rows leave it at the default of -1. Keys and class ids must be unique, since lookups stop
// at the first match. A key of 7 characters such as "stepper" just fits: "control:" adds 8, and
// the terminator fills the 16-byte log source.
const Kind kKinds[] = {
    {"test", "Test Control", &CLSID_SimTestControl, &kTestEvents, kTestMembers, Count(kTestMembers),
     10, 11, 12, 13},
    {"loop", "Control Loop Settings", &CLSID_SimControlLoop, &kControlLoopEvents,
     kControlLoopMembers, Count(kControlLoopMembers), 10, 1, 16, -1},
    {"adc", "ADC Settings", &CLSID_SimADCSettings, &kADCEvents, kADCMembers, Count(kADCMembers),
     4, 10, 3, -1},
    {"bphsc", "Breakpoint and High-Speed Capture Settings", &CLSID_SimBPandHSCSettings,
     &kBPandHSCEvents, kBPandHSCMembers, Count(kBPandHSCMembers), 5, 6, 14, -1},
    {"dio", "Digital I/O Settings", &CLSID_SimDigitalIOSettings, &kDigitalIOEvents,
     kDigitalIOMembers, Count(kDigitalIOMembers), 29, 35, 1, -1},
    {"encoder", "Encoder Settings", &CLSID_SimEncoderSettings, &kEncoderEvents, kEncoderMembers,
     Count(kEncoderMembers), 4, 10, 1, -1},
    {"pwm", "PWM Settings", &CLSID_SimPWMSettings, &kPWMEvents, kPWMMembers, Count(kPWMMembers),
     6, 12, 1, -1},
    {"stict", "Static Friction Compensation Settings", &CLSID_SimStictionSettings,
     &kStictionEvents, kStictionMembers, Count(kStictionMembers), 5, 6, 20, -1},
    {"torque", "Torque Settings", &CLSID_SimTorqueSettings, &kTorqueEvents, kTorqueMembers,
     Count(kTorqueMembers), 11, 1, -1, -1},
    {"find", "Find Reference Settings", &CLSID_SimFindReferenceSettings, &kFindReferenceEvents,
     kFindReferenceMembers, Count(kFindReferenceMembers), 10, 1, -1, -1},
    {"routing", "Signal Routing", &CLSID_SimSignalRouting, &kSignalRoutingEvents,
     kSignalRoutingMembers, Count(kSignalRoutingMembers), 5, -1, -1, -1},
    {"space", "Coordinate Space", &CLSID_SimCoordinateSpace, &kCoordinateSpaceEvents,
     kCoordinateSpaceMembers, Count(kCoordinateSpaceMembers), 1, -1, -1, -1},
    {"axiscfg", "Axis Configuration", &CLSID_SimAxisConfigurationSettings,
     &kAxisConfigurationEvents, kAxisConfigurationMembers, Count(kAxisConfigurationMembers), 14,
     1, -1, -1},
    {"stepper", "Stepper Settings", &CLSID_SimStepperSettings, &kStepperEvents, kStepperMembers,
     Count(kStepperMembers), 5, 6, -1, -1},
    {"sinus", "Sinusoidal Commutation Settings", &CLSID_SimSinusoidalCommutationSettings,
     &kSinusoidalCommutationEvents, kSinusoidalCommutationMembers,
     Count(kSinusoidalCommutationMembers), 1, 6, -1, -1},
    {"motion", "Motion I/O Settings", &CLSID_SimMotionIOSettings, &kMotionIOEvents,
     kMotionIOMembers, Count(kMotionIOMembers), 18, 1, -1, -1},
    {"gearing", "Gearing Settings", &CLSID_SimGearingSettings, &kGearingEvents, kGearingMembers,
     Count(kGearingMembers), 7, 1, -1, -1},
    {"iomap", "IO Mapping", &CLSID_SimIOMappingSettings, &kIOMappingEvents, kIOMappingMembers,
     Count(kIOMappingMembers), 5, 6, -1, -1},
    {"traj", "Trajectory Settings", &CLSID_SimTrajectorySettings, &kTrajectoryEvents,
     kTrajectoryMembers, Count(kTrajectoryMembers), 5, 6, -1, -1},
    {"move", "Move Constraints", &CLSID_SimMoveConstraintsSettings, &kMoveConstraintsEvents,
     kMoveConstraintsMembers, Count(kMoveConstraintsMembers), 16, 1, -1, -1},
    {"lamp", "GV Button", &CLSID_SimGVButton, &kGVButtonEvents, kGVButtonMembers,
     Count(kGVButtonMembers), -1, -1, -1, -1, 2},
};

}  // namespace

// Points at the first row. The array has no end marker, so callers must bound their index with
// KindCount().
const Kind* Kinds() { return kKinds; }
// Computed from the array itself, so a new row is counted without a further edit.
int KindCount() { return static_cast<int>(sizeof kKinds / sizeof kKinds[0]); }

// Compares the whole key and is case-sensitive: "adc" is found, "ADC" is not. A null or unknown
// key gives null.
const Kind* FindKind(const char* key) {
  if (key == nullptr) return nullptr;
  for (const Kind& k : kKinds)
    if (std::strcmp(k.key, key) == 0) return &k;
  return nullptr;
}

// Compares class ids by value, so a caller may pass its own copy of the id. An unknown class gives
// null.
const Kind* FindKind(REFCLSID clsid) {
  for (const Kind& k : kKinds)
    if (IsEqualCLSID(*k.clsid, clsid)) return &k;
  return nullptr;
}

// A linear search, so the tables need no particular order. No table holds a dispid of -1; a
// coordinate column that a kind leaves at -1 therefore yields null here and matches no member by
// accident.
const Member* FindMember(const Kind& kind, long dispid) {
  for (int i = 0; i < kind.memberCount; ++i)
    if (kind.members[i].dispid == dispid) return &kind.members[i];
  // Null means that this kind lacks the dispid, even if another kind has it.
  return nullptr;
}

}  // namespace simctl
