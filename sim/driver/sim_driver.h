// Scripting API of the motion-driver stand-in (Brisca32.dll), for tests and
// the demo. Link the DLL's import library; the driver functions themselves
// are reached through GetProcAddress like the module reaches them.
//
// State after SimDriver_Reset (also the state when the DLL loads):
//   board 1 present: name "Sim Board 1"; information 1100 = 0, 1120 (type) = 2,
//     1130 (bus) = 1, 1150 (closed loop) = 1, 2040 (serial) = 0x00C0FFEE,
//     2080 (class) = 4000, 3020 = 0x01020034, 3030 = 0x02010005,
//     3040 = 0x03000001; 3050 and every other id not set (the query fails);
//     csr 0x01, mcs 0, every axis status 0; last error (0, 0, 0);
//     brisca_verifyaddr answers the board's type (information 1120).
//   boards 2 to 32 absent: every call for them fails with SIMDRIVER_E_NO_BOARD
//     (board bytes 0 and 33 to 255 never name a board).
//   resource tables: I/O address 0, tables 2 and 3 0, IRQ 0xBAD for all 32.
//   address tables: 0, 0xBAD, 0xBAD for all 32.
//   error descriptions: a text for each SIMDRIVER_E_* code, no other code.
//   description limit 32 characters; no unterminated texts.
//   initialization: no steps, result 0, no hold, stop status
//     SIMDRIVER_E_INIT_STOPPED, no callback registered.
//   no fail rules, no scripted outputs, no Lumera files or axes, empty log.
// SimDriver_Reset also releases a blocked brisca_initialize_controller: it
// returns SIMDRIVER_E_INIT_ABORTED without calling back again, and the reset
// waits (at most 2 s) for it to return, so its log entry goes with the log.
// A held lumera_read_file is released the same way: it returns
// SIMDRIVER_E_READ_ABORTED without copying anything.
//
// Log: one entry per driver call, source "driver", appended when the call
// returns (result = the status returned), thread = the caller's. The text is
// "name(args)" with the arguments copied when the call starts, in order:
//   - numbers in decimal, the board byte as received: brisca_read_csr_rtn(1)
//   - a pure out-parameter (a pointer to one value or one record the call
//     only writes) is left out: brisca_get_last_error(1)
//   - caller buffers and tables: buf, or null
//   - in/out sizes: the value received, or null for a null pointer:
//     brisca_get_error_description(0,-70001,0,0,null,0), then
//     brisca_get_error_description(0,-70001,0,0,buf,33)
//   - input strings in double quotes, as received (no escaping), null if null:
//     brisca_initialize_controller(1,""), lumera_write_file(1,"p",1,"data",4)
//   - other pointers (callback, context): ptr, or null:
//     brisca_initialize_callback(1,ptr,ptr)
//   - axis records: brisca_add_lumera_device(1,[{1,3001,7,"X"},{2,3002,8,null}],2)
//     as {axisId,axisType,deviceId,"name" or null}
// Each progress callback the driver makes is logged too, after it returns,
// as "progress(board,step,total)" with the callback's result, on the thread
// that called it (brisca_initialize_controller's, or SimDriver_FireInitCallback's).
//
// The driver's own declarations are in brisca_api.h, which a test includes
// itself when it wants typed pointers to the exports; this header declares
// no driver type, so it can stand beside the module's declarations.
#pragma once

#include "sim_common.h"


#ifdef SIMDRIVER_BUILD
#define SIMDRIVER_API extern "C" __declspec(dllexport)
#else
#define SIMDRIVER_API extern "C" __declspec(dllimport)
#endif

// The stand-in's own statuses (inside the driver's range -79999 to -70000).
constexpr long SIMDRIVER_E_NO_BOARD = -70001;          // board absent or out of range
constexpr long SIMDRIVER_E_NO_INFO = -70002;           // information id not set
constexpr long SIMDRIVER_E_BUFFER_TOO_SMALL = -70003;  // size below text length + 1
constexpr long SIMDRIVER_E_NULL_POINTER = -70004;      // a required pointer is null
constexpr long SIMDRIVER_E_NO_DESCRIPTION = -70005;    // no text for that status code
constexpr long SIMDRIVER_E_NO_FILE = -70006;           // Lumera file not there
constexpr long SIMDRIVER_E_INIT_STOPPED = -70010;      // default stop status
constexpr long SIMDRIVER_E_INIT_ABORTED = -70011;      // released by SimDriver_Reset
constexpr long SIMDRIVER_E_READ_ABORTED = -70012;      // a held file read released by the reset
constexpr long SIMDRIVER_E_INTERNAL = -70099;          // the stand-in itself failed

// One scripted progress step: the callback gets (context, step, total).
struct SimInitStep {
  long step;
  unsigned long total;
};

// The driver's progress callback type, under a name of its own: this header
// goes with the module's declarations of the driver into one test.
typedef int(__cdecl* SimDriverProgressFn)(void* context, long step, unsigned long total);

// One axis as brisca_add_lumera_device received it.
struct SimLumeraAxis {
  unsigned char axisId;
  unsigned char reserved[3];
  unsigned long axisType;
  unsigned long deviceId;
  char name[64];  // cut to 63 characters; "" for a null name
};

// Functions taking `board` want 1..32 and return 0 for any other value (and
// for an unknown function name); 1 on success.

SIMDRIVER_API void __cdecl SimDriver_Reset(void);

// ---- log
SIMDRIVER_API int __cdecl SimDriver_CallCount(void);
// 1 and the entry, or 0 when `index` is out of range.
SIMDRIVER_API int __cdecl SimDriver_GetCall(int index, SimCall* out);
SIMDRIVER_API void __cdecl SimDriver_ClearLog(void);

// ---- generic scripting, for every driver function
// Makes `function` return `status` for the board byte `board` (-1: any;
// functions without a board are keyed 0, brisca_get_error_description by its
// first argument): `count` next calls, or always with -1. A later rule does
// not replace an earlier one: the first that matches is used. With
// `writeOutputs` 0 the call does nothing else (no outputs, no effects, the csr
// queue not consumed); with 1 it works as usual and returns `status` anyway.
// Any status can be scripted, 0 and positive ones too: this is also how the
// results of brisca_self_test, brisca_reset_2629 and
// brisca_verify_ORRERY_resource are set.
SIMDRIVER_API int __cdecl SimDriver_FailCall(const char* function, int board, long status,
                                             int count, int writeOutputs);

// SimDriver_FailCall for one key of the board: the registry slot of
// brisca_read_registry_rtn, the object of brisca_read_description_rtn, the
// program of brisca_read_program_status_rtn, the buffer of
// brisca_check_buffer_rtn (0 for any other function or a negative key). The
// other keys keep answering. Rules of both kinds are tried in the order added.
SIMDRIVER_API int __cdecl SimDriver_FailCallAt(const char* function, int board, long key,
                                               long status, int count, int writeOutputs);

// Out-values of the functions not modelled yet, keyed by (board byte or -1,
// key or -1; exact matches first), out-parameter `index` from 0:
//   brisca_read_registry_rtn     key index,   0: the 12-byte record
//   brisca_read_description_rtn  key object,  0: the text (cut to the limit)
//   brisca_read_program_status_rtn key program, 0: u16 state
//   brisca_check_buffer_rtn      key buffer,  0: u32, 1: u16 state, 2: u32
//   brisca_getu32                key address, 0: u32
// Unset outputs read as zeros (an empty slot, an empty text, state 0).
// SetOutputValue stores `value` as 4 little-endian bytes (a u16 out takes the
// low two). brisca_load_description sets the description output of its
// (board, object).
SIMDRIVER_API int __cdecl SimDriver_SetOutput(const char* function, int board, long key, int index,
                                              const void* data, unsigned long size);
SIMDRIVER_API int __cdecl SimDriver_SetOutputValue(const char* function, int board, long key,
                                                   int index, unsigned long value);

// Texts returned into a sized buffer (brisca_get_motion_board_name,
// brisca_get_error_description) then fill the whole buffer without a NUL:
// the text's characters, then '#' up to the size received, which stays as it
// was; status 0. The length query (null buffer) still answers the length.
SIMDRIVER_API int __cdecl SimDriver_SetUnterminated(const char* function, int on);

// ---- boards
// Present, with type (1120), controller class (2080) and name.
SIMDRIVER_API int __cdecl SimDriver_SetBoard(int board, unsigned long type,
                                             unsigned long controllerClass, const char* name);
// Presence alone; an absent board keeps its state for when it comes back.
SIMDRIVER_API int __cdecl SimDriver_SetBoardPresent(int board, int present);
// Information 1100 answers on a present board (value 0 unless set) until it
// is cleared; setting it again brings it back.
SIMDRIVER_API int __cdecl SimDriver_SetBoardInfo(int board, unsigned long info,
                                                 unsigned long value);
SIMDRIVER_API int __cdecl SimDriver_ClearBoardInfo(int board, unsigned long info);
// brisca_get_motion_board_name: *length in = buffer size; the name and a NUL
// when it fits (out = name length), else SIMDRIVER_E_BUFFER_TOO_SMALL with
// out = name length and the buffer untouched; a null buffer asks the length.
SIMDRIVER_API int __cdecl SimDriver_SetBoardName(int board, const char* name);

// The register and the move-complete word are sequences: each read takes the
// next queued value; the last value read sticks once the queue is empty.
// Set empties the queue and makes `value` the sticking one; Queue appends.
SIMDRIVER_API int __cdecl SimDriver_SetCsr(int board, unsigned short value);
SIMDRIVER_API int __cdecl SimDriver_QueueCsr(int board, const unsigned short* values, int count);
SIMDRIVER_API int __cdecl SimDriver_SetMcs(int board, unsigned short value);
SIMDRIVER_API int __cdecl SimDriver_QueueMcs(int board, const unsigned short* values, int count);
SIMDRIVER_API int __cdecl SimDriver_SetAxisStatus(int board, int axisResource,
                                                  unsigned short status);
// What a successful brisca_reset_2629 does to the register (the sticking value
// and every queued one): v = (v & ~clearMask) | setMask. Default: clear 0x20.
SIMDRIVER_API int __cdecl SimDriver_SetResetEffect(int board, unsigned short clearMask,
                                                   unsigned short setMask);
// brisca_verifyaddr's answer for the board (whatever address and type it
// gets), in place of the board's type.
SIMDRIVER_API int __cdecl SimDriver_SetVerifyAddrResult(int board, long result);
SIMDRIVER_API int __cdecl SimDriver_SetLastError(int board, unsigned short commandId,
                                                 unsigned short resourceId, long code);
// With `wide` 1, brisca_get_last_error writes each id as 32 bits, 0x5A5A in
// the high half (a driver that declares them 32-bit); 0 (default) 16 bits.
SIMDRIVER_API int __cdecl SimDriver_SetLastErrorWide(int board, int wide);

// ---- tables (index = board id - 1, 0..31)
// Table 0 I/O addresses, 1 and 2 the other two, 3 IRQs.
SIMDRIVER_API int __cdecl SimDriver_SetResourceInfo(int table, int index, unsigned long value);
// Tables 0..2, as read and written by brisca_read/write_addr_arrays.
SIMDRIVER_API int __cdecl SimDriver_SetAddrEntry(int table, int index, unsigned short value);
// The entry, or -1 when out of range.
SIMDRIVER_API long __cdecl SimDriver_GetAddrEntry(int table, int index);

// ---- error texts
// brisca_get_error_description, keyed by the status code alone. Null buffer:
// *size = text length (no NUL), status 0. Buffer: *size in must be at least
// length + 1; then text and NUL, *size = length; else
// SIMDRIVER_E_BUFFER_TOO_SMALL, *size = length, buffer untouched. A code
// without a text: SIMDRIVER_E_NO_DESCRIPTION, nothing written. A null `text`
// removes the code's text.
SIMDRIVER_API void __cdecl SimDriver_SetErrorDescription(long code, const char* text);
// brisca_read_description_rtn writes at most `maxChars` characters and a NUL.
SIMDRIVER_API void __cdecl SimDriver_SetDescriptionLimit(unsigned long maxChars);

// ---- initialization
// brisca_initialize_controller(board) waits before each step until the test
// releases it, then calls the registered callback with it on the calling
// thread (no lock held); after the last step it returns `result`. With
// `hold` it waits for one more release after the last step (or for a stop),
// so a script without steps blocks too; without steps and hold it returns at
// once. brisca_initialize_stop ends a waiting call with the stop status. One
// call per board at a time.
SIMDRIVER_API int __cdecl SimDriver_SetInitScript(int board, const SimInitStep* steps, int count,
                                                  long result, int hold);
SIMDRIVER_API int __cdecl SimDriver_SetInitStopStatus(int board, long status);
// Releases the next wait (a release ahead of the wait is kept).
SIMDRIVER_API int __cdecl SimDriver_ReleaseInitStep(int board);
// 1 once the board's initialize is waiting for a release, 0 after `timeoutMs`.
SIMDRIVER_API int __cdecl SimDriver_WaitInitWaiting(int board, unsigned long timeoutMs);
// 1 while a brisca_initialize_controller for the board has not returned.
SIMDRIVER_API int __cdecl SimDriver_InitRunning(int board);
// The callback and context last registered (null when none): 1, or 0 when none.
SIMDRIVER_API int __cdecl SimDriver_GetInitCallback(int board, SimDriverProgressFn* callback,
                                                    void** context);
// Calls the kept callback from the caller's thread: 1 when there was one.
SIMDRIVER_API int __cdecl SimDriver_FireInitCallback(int board, long step, unsigned long total);

// ---- Lumera targets
// lumera_read_file copies at most its capacity and reports the bytes copied
// (no NUL added); a missing path gives SIMDRIVER_E_NO_FILE. lumera_write_file
// stores the data bytes under the path. Either takes the path up to its first
// NUL within the path length it gets.
SIMDRIVER_API int __cdecl SimDriver_SetLumeraFile(int board, const char* path, const void* data,
                                                  unsigned long size);
// The file's size (at most `capacity` bytes copied), or -1 when missing.
SIMDRIVER_API long __cdecl SimDriver_GetLumeraFile(int board, const char* path, void* buffer,
                                                   unsigned long capacity);
// With `hold`, each lumera_read_file of the board waits, before it copies
// anything, until the test releases it (a release ahead of the wait is kept).
SIMDRIVER_API int __cdecl SimDriver_HoldLumeraRead(int board, int hold);
SIMDRIVER_API int __cdecl SimDriver_ReleaseLumeraRead(int board);
// 1 once a read of the board is waiting for a release, 0 after `timeoutMs`.
SIMDRIVER_API int __cdecl SimDriver_WaitLumeraReadWaiting(int board, unsigned long timeoutMs);
// The byte count lumera_read_file reports, whatever it copied (the copy
// itself is unchanged: at most the capacity); -1 (the default) reports the
// bytes copied.
SIMDRIVER_API int __cdecl SimDriver_SetLumeraReadCount(int board, long count);
// Axes added since the last brisca_remove_all_lumera_axes.
SIMDRIVER_API int __cdecl SimDriver_LumeraAxisCount(int board);
// Axis `index` (from 0) in the order added: 1, or 0 when there is none.
SIMDRIVER_API int __cdecl SimDriver_GetLumeraAxis(int board, int index, SimLumeraAxis* axis);
