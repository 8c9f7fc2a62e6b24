/*
 * Wraps driver and init library calls that take more than one step, so that callers get a plain
 * string or flag. A missing library arrives as a nonzero status and takes the same path as a
 * failed call.
 */
#include "DriverHelpers.h"

#include "BriscaDriver.h"

#include <climits>
#include <memory>
#include <new>

DriverTextResult GetDriverErrorText(long status, unsigned short commandId,
                                    unsigned short resourceId, std::string& text) {
  text.clear();
  unsigned long size = 0;
  if (brisca_get_error_description(0, status, commandId, resourceId, nullptr, &size) != 0)
    return DriverTextResult::NoLength;
  const unsigned long length = size;
  // Keeps length + 1 from wrapping; a reported length of 40 gives a buffer and a size of 41.
  if (length >= static_cast<unsigned long>(INT_MAX)) return DriverTextResult::TextFailed;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]);
  if (!buffer) return DriverTextResult::TextFailed;
  buffer[0] = 0;
  size = length + 1;
  if (brisca_get_error_description(0, status, commandId, resourceId, buffer.get(), &size) != 0)
    return DriverTextResult::TextFailed;
  buffer[length] = 0;
  text = buffer.get();
  return DriverTextResult::Ok;
}

bool IsVirtualBoard(unsigned long board) {
  long value = 0;
  BeginAttributeAccess();
  const long status = GetBoardAttribute(board, 0, 284, &value);
  EndAttributeAccess();
  // A missing init library also counts as virtual, since its status is INIT_NOT_LOADED.
  return status != 0 || value == 0;
}

std::string GetBoardNameOrUnknown(unsigned char board) {
  // The name need not end in a NUL within its 50 bytes: the 51st ends it.
  char name[51] = {};
  unsigned long length = 50;
  if (brisca_get_motion_board_name(board, name, &length) != 0) return "Unknown Board";
  name[50] = 0;
  return name;
}
