// Scripting API of the init-library stand-in (VOMCInit.dll) and of the
// configuration store it hands out, for tests and the demo. Link the DLL's
// import library; the four ordinals themselves (31, 29, 4, 30) are exported
// without names and are reached with GetProcAddress(h, MAKEINTRESOURCEA(n)).
//
// State after SimInit_Reset (also the state when the DLL loads):
//   store: no values of any kind (current, committed, source-2 defaults, the
//     settings types' defaults), no settings names on any board,
//     IsAttributeSupported answers 1 for every key, no unterminated strings.
//   ordinal 4: board 1 has attribute 284 = 1 (a real board); nothing else is
//     set, so every other board reads as failed (virtual).
//   attribute access closed; no fail rules; empty log; the reference count
//     and every counter 0.
//
// The store is one process-wide COM object that is never destroyed: ordinal
// 31 hands out the same pointer each time, AddRef'd for the caller.
// SimStore_RefCount() is the number of references handed out and not
// released since the last reset (AddRef + 1, Release - 1; it may go below 0
// when a reference from before the reset is released). A test checks that a
// page releases what it took by reading it before and after the page lives.
//
// Store values are keyed by (board, axis, index, attribute) and by kind: a
// 32-bit value, a double, a string and an array under the same coordinates
// are four separate values, and each read looks only at its own kind.
//   - SetAttribute, SetAttributeDouble, SetStringAttribute write pending
//     values. Reads (and source 5) see the pending value first, then the
//     committed one. Commit(board) moves the board's pending values into the
//     committed ones. A Commit failed by a rule (writeOutputs 0) changes
//     nothing: committed values stay, pending ones stay pending.
//   - The Seed functions below write committed values directly and drop a
//     pending value of the same key and kind: they set what is stored.
//   - Source 2 reads a separate set of defaults that only the test writes.
//   - LoadDefaultSettings(board, type) copies that type's scripted defaults
//     for the board into the pending values (it does not touch source 2).
//   - Named settings take effect at once, never pending. Names are compared
//     exactly (case-sensitive); a name is at most 255 characters and must be
//     NUL-terminated within 256 bytes. ApplySettings sets the committed string
//     138 at (board, 0, 0) to the name. Rename keeps the list position, create
//     and copy append, and none of them touches attribute 138.
//   - ListSettings writes at most 256 names and reports the real count. A
//     seeded name of 256 characters or more fills its whole 256-byte buffer
//     with its first 256 characters and no NUL.
//
// Store results (0 on success):
//   E_POINTER          a required pointer is null
//   E_INVALIDARG       size <= 0, an empty name, an unknown list operation
//   SIMSTORE_E_NOT_SET        no value of that kind under the key
//   SIMSTORE_E_BAD_SOURCE     a value source other than 2 and 5
//   SIMSTORE_E_BUFFER_TOO_SMALL  GetStringAttribute: *size below length + 1
//                             (*size = length, buffer untouched)
//   SIMSTORE_E_TOO_LONG       a text or name with no NUL within min(size, 256)
//   SIMSTORE_E_UNKNOWN_NAME   no settings of that name on the board
//   SIMSTORE_E_DUPLICATE_NAME the new name exists already
//   E_NOTIMPL          a placeholder slot
// GetStringAttribute writes the text and a NUL, *size = text length.
// GetArrayAttribute writes at most `capacity` values, *count = real count.
// IsAttributeSupported returns the scripted answer, any long.
//
// Ordinal results: 31 S_OK / E_POINTER; 4 returns 0 with the value, or
// SIMINIT_E_NOT_OPEN outside BeginAttributeAccess..EndAttributeAccess,
// SIMINIT_E_NOT_SET for an attribute not set for that board (the board as the
// whole 32-bit value: 257 is not board 1), E_POINTER for a null out pointer.
// 29 opens and 30 closes the access (nested opens count; 30 never goes below
// closed).
//
// Log: one ordered log for both parts, appended when a call returns (result =
// what it returned, thread = the caller's), source "init" for the ordinals
// and "store" for the store's methods. The text is "Name(args)" with the
// arguments copied when the call starts, in the order received:
//   - numbers in decimal, doubles in the shortest form that reads back equal:
//     SetAttribute(1,0,0,139,4), SetAttributeDouble(1,2,0,194,1.5)
//   - input strings in double quotes as received (no escaping), null if null:
//     SetStringAttribute(1,0,1,249,"abc",256), ApplySettings(1,"Default")
//   - pure out-parameters and caller buffers are left out; an in/out size
//     shows the value received (null for a null pointer):
//     GetStringAttribute(1,0,1,249,256), GetArrayAttribute(1,0,0,258,8),
//     ListSettings(1,0,1), GetConfigurationObject(), GetBoardAttribute(257,0,284)
//   - QueryInterface({26BE5B49-2096-4B15-89A1-92444F8B44B0}); a placeholder
//     slot as Reserved3(). AddRef and Release are only counted.
//   - BeginAttributeAccess(), EndAttributeAccess(), Commit(1),
//     LoadDefaultSettings(1,3), IsAttributeSupported(1,0,0,233)
#pragma once

#include "motion_configuration.h"
#include "sim_common.h"

// The scripting functions are exported by ordinal only (VOMCInit.def), like
// the library's own four, so the DLL exports no names at all; the import
// library links them by ordinal.
#ifdef SIMINIT_BUILD
#define SIMINIT_API extern "C"
#else
#define SIMINIT_API extern "C" __declspec(dllimport)
#endif

constexpr HRESULT SIMSTORE_E_NOT_SET = static_cast<HRESULT>(0x80040301UL);
constexpr HRESULT SIMSTORE_E_BAD_SOURCE = static_cast<HRESULT>(0x80040302UL);
constexpr HRESULT SIMSTORE_E_BUFFER_TOO_SMALL = static_cast<HRESULT>(0x80040303UL);
constexpr HRESULT SIMSTORE_E_TOO_LONG = static_cast<HRESULT>(0x80040304UL);
constexpr HRESULT SIMSTORE_E_UNKNOWN_NAME = static_cast<HRESULT>(0x80040305UL);
constexpr HRESULT SIMSTORE_E_DUPLICATE_NAME = static_cast<HRESULT>(0x80040306UL);
constexpr long SIMINIT_E_NOT_OPEN = static_cast<long>(0x80040311UL);
constexpr long SIMINIT_E_NOT_SET = static_cast<long>(0x80040312UL);

// Functions returning int give 1 on success, 0 for a bad argument (a null
// pointer, an unknown function name, a negative count).

SIMINIT_API void __cdecl SimInit_Reset(void);

// ---- log (init and store together)
SIMINIT_API int __cdecl SimInit_CallCount(void);
// 1 and the entry, or 0 when `index` is out of range.
SIMINIT_API int __cdecl SimInit_GetCall(int index, SimCall* out);
SIMINIT_API void __cdecl SimInit_ClearLog(void);
// Number of entries whose text starts with `prefix` ("Commit(1)",
// "GetStringAttribute(").
SIMINIT_API int __cdecl SimInit_CountCalls(const char* prefix);

// ---- the ordinals
// Makes "GetConfigurationObject" (31) or "GetBoardAttribute" (4, keyed by its
// board value; -1 any) return `status`, the next `count` calls or always with
// -1. The first matching rule is used. With `writeOutputs` 0 the call does
// nothing else (31 leaves the out pointer untouched, 4 the value); with 1 it
// works as usual and returns `status` anyway.
SIMINIT_API int __cdecl SimInit_FailCall(const char* function, long board, long status, int count,
                                         int writeOutputs);
// Ordinal 4's value of (board, attribute); Clear makes its read fail.
SIMINIT_API void __cdecl SimInit_SetBoardAttribute(unsigned long board, unsigned long attribute,
                                                   long value);
SIMINIT_API void __cdecl SimInit_ClearBoardAttribute(unsigned long board, unsigned long attribute);
// Opens (29) minus closes (30) since the reset; 0 when closed.
SIMINIT_API int __cdecl SimInit_AccessDepth(void);

// ---- the store object
SIMINIT_API long __cdecl SimStore_RefCount(void);
// AddRef and Release calls since the reset.
SIMINIT_API long __cdecl SimStore_AddRefCalls(void);
SIMINIT_API long __cdecl SimStore_ReleaseCalls(void);

// Makes the store method `operation` ("GetStringAttribute", "Commit",
// "QueryInterface", ...) return `status` for the matching calls: -1 in board,
// axis, index or attribute matches any value; a coordinate the method does
// not take is not compared (Commit has only a board, QueryInterface none).
// `count` next calls or always with -1; the first matching rule is used.
// With `writeOutputs` 0 the call does nothing else (no write, no commit, no
// out-values; QueryInterface sets its out pointer to null); with 1 it works
// as usual and returns `status` anyway, so a non-zero success (S_FALSE) can
// be scripted too.
SIMINIT_API int __cdecl SimStore_FailCall(const char* operation, long board, long axis, long index,
                                          long attribute, long status, int count,
                                          int writeOutputs);

// Seeds committed values (see above).
SIMINIT_API void __cdecl SimStore_SetInt(long board, long axis, long index, long attribute,
                                         long value);
SIMINIT_API void __cdecl SimStore_SetDouble(long board, long axis, long index, long attribute,
                                            double value);
// Any length: a text of 256 characters or more makes GetStringAttribute with
// size 256 fail with SIMSTORE_E_BUFFER_TOO_SMALL.
SIMINIT_API int __cdecl SimStore_SetString(long board, long axis, long index, long attribute,
                                           const char* text);
SIMINIT_API int __cdecl SimStore_SetArray(long board, long axis, long index, long attribute,
                                          const long* values, int count);
// Removes every kind under the key, pending and committed: reads fail again.
SIMINIT_API void __cdecl SimStore_Clear(long board, long axis, long index, long attribute);

// Source 2 values.
SIMINIT_API void __cdecl SimStore_SetDefaultInt(long board, long axis, long index, long attribute,
                                                long value);
SIMINIT_API void __cdecl SimStore_SetDefaultDouble(long board, long axis, long index,
                                                   long attribute, double value);

// What LoadDefaultSettings(board, settingsType) copies into the pending values.
SIMINIT_API void __cdecl SimStore_SetTypeDefaultInt(long settingsType, long board, long axis,
                                                    long index, long attribute, long value);
SIMINIT_API void __cdecl SimStore_SetTypeDefaultDouble(long settingsType, long board, long axis,
                                                       long index, long attribute, double value);
SIMINIT_API int __cdecl SimStore_SetTypeDefaultString(long settingsType, long board, long axis,
                                                      long index, long attribute,
                                                      const char* text);

// Readers: the current value (pending, else committed) or the committed one.
// 1 and the value, 0 when there is none of that kind.
SIMINIT_API int __cdecl SimStore_GetInt(long board, long axis, long index, long attribute,
                                        long* value);
SIMINIT_API int __cdecl SimStore_GetIntCommitted(long board, long axis, long index,
                                                 long attribute, long* value);
SIMINIT_API int __cdecl SimStore_GetDouble(long board, long axis, long index, long attribute,
                                           double* value);
SIMINIT_API int __cdecl SimStore_GetDoubleCommitted(long board, long axis, long index,
                                                    long attribute, double* value);
// The text's length, with at most size - 1 characters and a NUL copied; -1
// when there is none.
SIMINIT_API int __cdecl SimStore_GetString(long board, long axis, long index, long attribute,
                                           char* buffer, int size);
SIMINIT_API int __cdecl SimStore_GetStringCommitted(long board, long axis, long index,
                                                    long attribute, char* buffer, int size);
// The array's length, with at most `capacity` values copied; -1 when none.
SIMINIT_API int __cdecl SimStore_GetArray(long board, long axis, long index, long attribute,
                                          long* values, int capacity);
// Values still pending for the board (-1: all boards).
SIMINIT_API int __cdecl SimStore_PendingCount(long board);
// Commits that took effect for the board (-1: all boards); a Commit failed by
// a rule with writeOutputs 0 is not counted.
SIMINIT_API int __cdecl SimStore_CommitCount(long board);

// IsAttributeSupported's answer for the calls that match (-1 matches any):
// the rule with the most coordinates given wins, among equals the latest;
// setting the same pattern again replaces its answer. Without a match the
// default answers (1 after a reset).
SIMINIT_API void __cdecl SimStore_SetSupported(long board, long axis, long index, long attribute,
                                               long answer);
SIMINIT_API void __cdecl SimStore_SetSupportedDefault(long answer);

// GetStringAttribute for the matching keys (-1 matches any) then fills the
// whole buffer (*size bytes as received) without a NUL: the text's
// characters, then '#' to the end; *size unchanged; result 0.
SIMINIT_API void __cdecl SimStore_SetUnterminated(long board, long axis, long index,
                                                  long attribute, int on);

// Named settings of a board, in list order; replaces the board's list.
SIMINIT_API int __cdecl SimStore_SetSettingsNames(long board, const char* const* names, int count);
SIMINIT_API int __cdecl SimStore_SettingsCount(long board);
// 1 and the name (at most size - 1 characters and a NUL), 0 out of range.
SIMINIT_API int __cdecl SimStore_GetSettingsName(long board, int index, char* buffer, int size);
