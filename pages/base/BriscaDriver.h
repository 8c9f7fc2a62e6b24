// The outside libraries the module calls: the motion driver (Brisca32.dll),
// the init library (VOMCInit.dll, by ordinal), the firmware library
// (BriscaDown.dll) and the HTML help library (hhctrl.ocx). Each is loaded by
// file name on first use; a library or export that cannot be had turns into
// the function's failure result and leaves every out-parameter untouched.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstddef>

// Status of every driver function whose library or export is missing; outside
// the driver's own codes.
constexpr long BRISCA_NOT_LOADED = -80000;
// Result of ordinal 4 when the init library is missing.
constexpr long INIT_NOT_LOADED = -80000;
// Result of CheckFirmwareVersion when the firmware library is missing: not
// one of its answers (0 in order, 1 out of date, 2 missing).
constexpr long FIRMWARE_NOT_LOADED = 3;

// Driver information ids.
enum BoardInfo : unsigned long {
  BOARD_INFO_PRESENT = 1100,
  BOARD_INFO_TYPE = 1120,
  BOARD_INFO_BUS = 1130,
  BOARD_INFO_CLOSED_LOOP = 1150,
  BOARD_INFO_SERIAL = 2040,
  BOARD_INFO_CONTROLLER_CLASS = 2080,
  BOARD_INFO_FIRMWARE_FIRST = 3020,
  BOARD_INFO_FIRMWARE_LAST = 3050,
};

// Communication status register bits.
enum CsrBit : unsigned short {
  CSR_READY_TO_RECEIVE = 0x01,
  CSR_DATA_IN_RDB = 0x02,
  CSR_COMMAND_IN_PROCESS = 0x08,
  CSR_PACKET_ERROR = 0x10,
  CSR_POWER_UP_RESET = 0x20,
  CSR_MODAL_ERROR = 0x40,
  CSR_HARDWARE_FAILURE = 0x80,
};

constexpr int BRISCA_MAX_BOARDS = 32;
constexpr unsigned long BRISCA_NO_IRQ = 0xBAD;

#pragma pack(push, 1)
// One entry of a controller's onboard object registry.
struct BriscaObjectRecord {
  unsigned short number;
  unsigned short type;   // 0 empty slot, 1 program, 2 buffer
  unsigned long start;   // below 0x100000 in FLASH, from there up in RAM
  unsigned long size;    // in 16-bit words
};
#pragma pack(pop)
static_assert(sizeof(BriscaObjectRecord) == 12, "object record is 12 bytes");

// One axis of a Lumera target, as the driver registers it.
struct LumeraAxisRecord {
  unsigned char axisId;
  unsigned char reserved[3];
  unsigned long axisType;
  unsigned long deviceId;
  char* name;
};
static_assert(sizeof(LumeraAxisRecord) == 16, "axis record is 16 bytes");
static_assert(offsetof(LumeraAxisRecord, name) == 12, "name pointer at offset 12");

// The driver's progress callback: caller-cleaned.
typedef int(__cdecl* BriscaProgressCallback)(void* context, long step, unsigned long total);

// Motion driver, callee-cleaned; the board goes as one byte.
long __stdcall brisca_get_motion_board_info(unsigned char board, unsigned long info,
                                            unsigned long* value);
long __stdcall brisca_get_motion_board_name(unsigned char board, char* buffer,
                                            unsigned long* length);
long __stdcall brisca_read_csr_rtn(unsigned char board, unsigned short* csr);
long __stdcall brisca_read_mcs_rtn(unsigned char board, unsigned short* mcs);
long __stdcall brisca_read_axis_status_rtn(unsigned char board, unsigned char axisResource,
                                           unsigned short* status);
long __stdcall brisca_self_test(unsigned char board);
long __stdcall brisca_reset_2629(unsigned char board);
long __stdcall brisca_get_resource_information(unsigned long* ioAddresses, unsigned long* table2,
                                               unsigned long* table3, unsigned long* irqs,
                                               unsigned long count);
long __stdcall brisca_verifyaddr(unsigned char board, unsigned short ioAddress,
                                 unsigned short boardType);
long __stdcall brisca_read_addr_arrays(unsigned short* table1, unsigned short* table2,
                                       unsigned short* table3, unsigned long count);
long __stdcall brisca_write_addr_arrays(unsigned short* table1, unsigned short* table2,
                                        unsigned short* table3, unsigned long count);
long __stdcall brisca_read_registry_rtn(unsigned char board, unsigned short index,
                                        BriscaObjectRecord* record);
long __stdcall brisca_read_description_rtn(unsigned char board, unsigned short object,
                                           char* buffer);
long __stdcall brisca_load_description(unsigned char board, unsigned short object,
                                       const char* text);
long __stdcall brisca_read_program_status_rtn(unsigned char board, unsigned short program,
                                              unsigned short* state);
long __stdcall brisca_check_buffer_rtn(unsigned char board, unsigned short buffer,
                                       unsigned long* out1, unsigned short* state,
                                       unsigned long* out2);
long __stdcall brisca_object_mem_manage(unsigned char board, unsigned short object,
                                        unsigned short operation);
long __stdcall brisca_run_prog(unsigned char board, unsigned short program);
long __stdcall brisca_stop_prog(unsigned char board, unsigned short program);
long __stdcall brisca_pause_prog(unsigned char board, unsigned short program);
long __stdcall brisca_enable_auto_start(unsigned char board, unsigned char enable,
                                        unsigned short program);
long __stdcall brisca_getu32(unsigned char board, unsigned char space, unsigned long address,
                             unsigned long* value);
long __stdcall brisca_get_error_description(unsigned char zero, long status,
                                            unsigned short commandId, unsigned short resourceId,
                                            char* buffer, unsigned long* size);
// The outputs' widths are not documented: each is taken as 32 bits, so a
// driver that writes 32 bits writes only into its own output. Zero them
// before the call and use the low 16 bits of the two ids.
long __stdcall brisca_get_last_error(unsigned char board, unsigned long* commandId,
                                     unsigned long* resourceId, long* errorCode);
long __stdcall brisca_initialize_callback(unsigned char board, BriscaProgressCallback callback,
                                          void* context);
long __stdcall brisca_initialize_controller(unsigned char board, const char* settingsName);
long __stdcall brisca_initialize_stop(unsigned char board);
long __stdcall brisca_verify_ORRERY_resource(unsigned char board);
long __stdcall brisca_remove_all_lumera_axes(unsigned char board);
long __stdcall brisca_add_lumera_device(unsigned char board, LumeraAxisRecord* records,
                                        unsigned long count);
long __stdcall lumera_read_file(unsigned char board, const char* path, unsigned long pathLength,
                                char* buffer, unsigned long capacity, unsigned long* bytesRead);
long __stdcall lumera_write_file(unsigned char board, const char* path, unsigned long pathLength,
                                 const char* data, unsigned long dataLength);

// Full path of the driver file the binder loads (or would load), for its
// version; empty when it cannot be found.
bool GetDriverFilePath(char* path, unsigned long size);

// Init library, by ordinal.
HRESULT __stdcall GetConfigurationObject(IUnknown** object);   // 31
void __stdcall BeginAttributeAccess();                         // 29
long __stdcall GetBoardAttribute(unsigned long board, unsigned long zero, unsigned long attribute,
                                 long* value);                 // 4
void __stdcall EndAttributeAccess();                           // 30

// Firmware library, caller-cleaned.
long __cdecl CheckFirmwareVersion(unsigned char board);

// HTML help, callee-cleaned: the help window, or null (also when the library
// is missing).
constexpr UINT HH_HELP_CONTEXT = 0x000F;
HWND __stdcall HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
