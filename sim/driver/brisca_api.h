// The motion driver's interface as the stand-in implements it: callee-cleaned
// functions, the board id as one byte, a 32-bit status (0 = success, failures
// negative). Exported undecorated through Brisca32.def, which names each
// function's stdcall symbol, so a wrong argument size fails the link.
#pragma once

#include <cstddef>

#pragma pack(push, 1)
// One entry of a controller's onboard object registry.
struct BriscaObjectRecord {
  // The four fields sit at offsets 0, 2, 4 and 8, each already on its natural boundary, so the
  // packing moves nothing today but keeps a later field from bringing in padding.
  unsigned short number;
  unsigned short type;   // 0 empty slot, 1 program, 2 buffer
  unsigned long start;
  unsigned long size;    // in 16-bit words
};
#pragma pack(pop)
// 2 + 2 + 4 + 4 = 12, with unsigned long at 32 bits. A record scripted for
// brisca_read_registry_rtn is these same 12 raw bytes, so a resized or reordered field would
// change what stored records mean.
static_assert(sizeof(BriscaObjectRecord) == 12, "object record is 12 bytes");

// One axis of a Lumera target.
struct LumeraAxisRecord {
  unsigned char axisId;
  // Names the gap that alignment would leave between the one-byte axisId and the 32-bit axisType
  // at offset 4.
  unsigned char reserved[3];
  unsigned long axisType;
  unsigned long deviceId;
  char* name;
};
static_assert(sizeof(LumeraAxisRecord) == 16, "axis record is 16 bytes");
// Holds only with 4-byte pointers. In a 64-bit build the pointer would move to offset 16 and the
// record would grow to 24 bytes, so both checks stop such a build.
static_assert(offsetof(LumeraAxisRecord, name) == 12, "name pointer at offset 12");

// Progress callback: caller-cleaned.
typedef int(__cdecl* BriscaProgressCallback)(void* context, long step, unsigned long total);

extern "C" {

// Each argument takes a four-byte stack slot, even the one-byte board, so this stdcall symbol ends
// in @12. The link therefore catches an added or dropped argument, but not a type change that
// keeps the slot, such as unsigned short to unsigned long.
long __stdcall brisca_get_motion_board_info(unsigned char board, unsigned long info,
                                            unsigned long* value);
// length goes in as the buffer size and comes out as the text length without the NUL. For "Sim
// Board 1" a null buffer gives 11, and the second call must then pass at least 12.
long __stdcall brisca_get_motion_board_name(unsigned char board, char* buffer,
                                            unsigned long* length);
// A read can use up a queued value, so reading twice may give two different words; keep the first
// result when several bits must be tested together.
long __stdcall brisca_read_csr_rtn(unsigned char board, unsigned short* csr);
long __stdcall brisca_read_mcs_rtn(unsigned char board, unsigned short* mcs);
long __stdcall brisca_read_axis_status_rtn(unsigned char board, unsigned char axisResource,
                                           unsigned short* status);
long __stdcall brisca_self_test(unsigned char board);
long __stdcall brisca_reset_2629(unsigned char board);
// Entry i of each table belongs to board i + 1, so board 3 is found at index 2.
long __stdcall brisca_get_resource_information(unsigned long* ioAddresses, unsigned long* table2,
                                               unsigned long* table3, unsigned long* irqs,
                                               unsigned long count);
long __stdcall brisca_verifyaddr(unsigned char board, unsigned short ioAddress,
                                 unsigned short boardType);
// Entries are 16 bits here, so a table of 32 takes 64 bytes, against 128 for each table of
// brisca_get_resource_information; the two kinds cannot share a buffer layout.
long __stdcall brisca_read_addr_arrays(unsigned short* table1, unsigned short* table2,
                                       unsigned short* table3, unsigned long count);
long __stdcall brisca_write_addr_arrays(unsigned short* table1, unsigned short* table2,
                                        unsigned short* table3, unsigned long count);
long __stdcall brisca_read_registry_rtn(unsigned char board, unsigned short index,
                                        BriscaObjectRecord* record);
// No buffer size is passed, so the caller must have room for the longest description and its NUL:
// 33 bytes at the default limit of 32 characters.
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
// After SimDriver_SetLastErrorWide(board, 1) each id is written as 32 bits, so both id pointers
// then need four bytes of storage behind them, not the two their type suggests.
long __stdcall brisca_get_last_error(unsigned char board, unsigned short* commandId,
                                     unsigned short* resourceId, long* errorCode);
// The callback must be __cdecl, since the driver removes the arguments after each call; a stdcall
// function would remove them a second time. The context comes back as its first argument, so what
// it points to must outlive the registration.
long __stdcall brisca_initialize_callback(unsigned char board, BriscaProgressCallback callback,
                                          void* context);
long __stdcall brisca_initialize_controller(unsigned char board, const char* settingsName);
// brisca_initialize_controller keeps its own thread while it waits, so a stop for a waiting call
// has to come from another thread.
long __stdcall brisca_initialize_stop(unsigned char board);
long __stdcall brisca_verify_ORRERY_resource(unsigned char board);
long __stdcall brisca_remove_all_lumera_axes(unsigned char board);
long __stdcall brisca_add_lumera_device(unsigned char board, LumeraAxisRecord* records,
                                        unsigned long count);
// The result has no NUL, so the caller must go by bytesRead, or keep one byte beyond the capacity
// it passes to add its own.
long __stdcall lumera_read_file(unsigned char board, const char* path, unsigned long pathLength,
                                char* buffer, unsigned long capacity, unsigned long* bytesRead);
long __stdcall lumera_write_file(unsigned char board, const char* path, unsigned long pathLength,
                                 const char* data, unsigned long dataLength);

}  // extern "C"
