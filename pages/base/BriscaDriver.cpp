/*
 * Forwards calls for the motion driver, the init library, the firmware library and HTML help to
 * exports found at run time, so this code needs no load-time link to them. A call goes to the
 * library's LazyLibrary object, which loads the DLL when it is first needed, and then to the
 * export, looked up by name or, for the init library, by ordinal. The lookup is repeated on each
 * call; no function pointer is kept here. Attribute reads have an order: BeginAttributeAccess,
 * GetBoardAttribute, EndAttributeAccess.
 */
#include "BriscaDriver.h"

#include "LazyLibrary.h"

// Each wrapper looks up its export and forwards; a missing one gives the
// failure result without touching the arguments.
#define VO_FORWARD(lib, ret, conv, failure, name, params, args)       \
  ret conv name params {                                             \
    using Fn = ret(conv*) params;                                    \
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(lib().Find(#name))); \
    return fn ? fn args : (failure);                                 \
  }

// The name is both the wrapper's identifier and the text given to GetProcAddress, so renaming a
// wrapper changes the export it looks for. A missing library and a missing export give the same
// status: brisca_self_test(1) returns -80000 in both cases.
#define DRIVER(name, params, args) VO_FORWARD(DriverLibrary, long, __stdcall, BRISCA_NOT_LOADED, name, params, args)

// The parameter list also forms the type of the function pointer. It has to match the driver's
// export in order and widths: the cast in VO_FORWARD keeps the compiler from checking it, and a
// 32-bit __stdcall function pops its own arguments, so a wrong list would unbalance the stack.
DRIVER(brisca_get_motion_board_info, (unsigned char board, unsigned long info, unsigned long* value),
       (board, info, value))
DRIVER(brisca_get_motion_board_name, (unsigned char board, char* buffer, unsigned long* length),
       (board, buffer, length))
DRIVER(brisca_read_csr_rtn, (unsigned char board, unsigned short* csr), (board, csr))
DRIVER(brisca_read_mcs_rtn, (unsigned char board, unsigned short* mcs), (board, mcs))
DRIVER(brisca_read_axis_status_rtn,
       (unsigned char board, unsigned char axisResource, unsigned short* status),
       (board, axisResource, status))
DRIVER(brisca_self_test, (unsigned char board), (board))
DRIVER(brisca_reset_2629, (unsigned char board), (board))
DRIVER(brisca_get_resource_information,
       (unsigned long* ioAddresses, unsigned long* table2, unsigned long* table3,
        unsigned long* irqs, unsigned long count),
       (ioAddresses, table2, table3, irqs, count))
DRIVER(brisca_verifyaddr, (unsigned char board, unsigned short ioAddress, unsigned short boardType),
       (board, ioAddress, boardType))
DRIVER(brisca_read_addr_arrays,
       (unsigned short* table1, unsigned short* table2, unsigned short* table3, unsigned long count),
       (table1, table2, table3, count))
DRIVER(brisca_write_addr_arrays,
       (unsigned short* table1, unsigned short* table2, unsigned short* table3, unsigned long count),
       (table1, table2, table3, count))
DRIVER(brisca_read_registry_rtn,
       (unsigned char board, unsigned short index, BriscaObjectRecord* record),
       (board, index, record))
DRIVER(brisca_read_description_rtn, (unsigned char board, unsigned short object, char* buffer),
       (board, object, buffer))
DRIVER(brisca_load_description, (unsigned char board, unsigned short object, const char* text),
       (board, object, text))
DRIVER(brisca_read_program_status_rtn,
       (unsigned char board, unsigned short program, unsigned short* state),
       (board, program, state))
DRIVER(brisca_check_buffer_rtn,
       (unsigned char board, unsigned short buffer, unsigned long* out1, unsigned short* state,
        unsigned long* out2),
       (board, buffer, out1, state, out2))
DRIVER(brisca_object_mem_manage,
       (unsigned char board, unsigned short object, unsigned short operation),
       (board, object, operation))
DRIVER(brisca_run_prog, (unsigned char board, unsigned short program), (board, program))
DRIVER(brisca_stop_prog, (unsigned char board, unsigned short program), (board, program))
DRIVER(brisca_pause_prog, (unsigned char board, unsigned short program), (board, program))
DRIVER(brisca_enable_auto_start,
       (unsigned char board, unsigned char enable, unsigned short program),
       (board, enable, program))
DRIVER(brisca_getu32,
       (unsigned char board, unsigned char space, unsigned long address, unsigned long* value),
       (board, space, address, value))
DRIVER(brisca_get_error_description,
       (unsigned char zero, long status, unsigned short commandId, unsigned short resourceId,
        char* buffer, unsigned long* size),
       (zero, status, commandId, resourceId, buffer, size))
DRIVER(brisca_get_last_error,
       (unsigned char board, unsigned long* commandId, unsigned long* resourceId,
        long* errorCode),
       (board, commandId, resourceId, errorCode))
DRIVER(brisca_initialize_callback,
       (unsigned char board, BriscaProgressCallback callback, void* context),
       (board, callback, context))
DRIVER(brisca_initialize_controller, (unsigned char board, const char* settingsName),
       (board, settingsName))
DRIVER(brisca_initialize_stop, (unsigned char board), (board))
DRIVER(brisca_verify_ORRERY_resource, (unsigned char board), (board))
DRIVER(brisca_remove_all_lumera_axes, (unsigned char board), (board))
DRIVER(brisca_add_lumera_device,
       (unsigned char board, LumeraAxisRecord* records, unsigned long count),
       (board, records, count))
DRIVER(lumera_read_file,
       (unsigned char board, const char* path, unsigned long pathLength, char* buffer,
        unsigned long capacity, unsigned long* bytesRead),
       (board, path, pathLength, buffer, capacity, bytesRead))
DRIVER(lumera_write_file,
       (unsigned char board, const char* path, unsigned long pathLength, const char* data,
        unsigned long dataLength),
       (board, path, pathLength, data, dataLength))

bool GetDriverFilePath(char* path, unsigned long size) {
  if (!path || size == 0) return false;
  path[0] = 0;
  // Asking for the handle loads the driver if no earlier call did, so this may run before any
  // other driver function.
  HMODULE h = DriverLibrary().Handle();
  if (!h) return false;
  DWORD n = GetModuleFileNameA(h, path, size);
  // A path that is cut short makes GetModuleFileNameA return the buffer size, so n equal to size
  // is a failure. With a size of 20, a path of 19 characters fits with its NUL and one of 20 does
  // not.
  if (n == 0 || n >= size) {
    path[0] = 0;
    return false;
  }
  return true;
}

// Init library: ordinals only.
HRESULT __stdcall GetConfigurationObject(IUnknown** object) {
  using Fn = HRESULT(__stdcall*)(IUnknown**);
  // MAKEINTRESOURCEA puts the ordinal where a name pointer would go, and GetProcAddress takes such
  // a small value as a number. When nothing is found the result is 0x8007007E and object is not
  // written, so test the result before using it.
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(InitLibrary().Find(MAKEINTRESOURCEA(31))));
  return fn ? fn(object) : HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
}

// Has no result, so a missing export passes silently here; the caller learns of a missing library
// from the status of GetBoardAttribute.
void __stdcall BeginAttributeAccess() {
  using Fn = void(__stdcall*)();
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(InitLibrary().Find(MAKEINTRESOURCEA(29))));
  if (fn) fn();
}

long __stdcall GetBoardAttribute(unsigned long board, unsigned long zero, unsigned long attribute,
                                 long* value) {
  using Fn = long(__stdcall*)(unsigned long, unsigned long, unsigned long, long*);
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(InitLibrary().Find(MAKEINTRESOURCEA(4))));
  return fn ? fn(board, zero, attribute, value) : INIT_NOT_LOADED;
}

void __stdcall EndAttributeAccess() {
  using Fn = void(__stdcall*)();
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(InitLibrary().Find(MAKEINTRESOURCEA(30))));
  if (fn) fn();
}

// Unlike the driver's functions this one is __cdecl: the caller clears the stack, and the
// convention given here must stay that of the export.
VO_FORWARD(FirmwareLibrary, long, __cdecl, FIRMWARE_NOT_LOADED, CheckFirmwareVersion,
           (unsigned char board), (board))

VO_FORWARD(HelpLibrary, HWND, __stdcall, nullptr, HtmlHelpA,
           (HWND caller, LPCSTR file, UINT command, DWORD_PTR data), (caller, file, command, data))
