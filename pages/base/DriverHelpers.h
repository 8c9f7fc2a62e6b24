// Small driver protocols that several pages share.
#pragma once

#include <string>

enum class DriverTextResult {
  Ok,           // the driver gave the text
  NoLength,     // the length query failed: the caller decides what to show
  TextFailed,   // the text call failed or the buffer could not be had: empty text
};

// The driver's description of (status, command id, resource id): the length
// with a null buffer and a size of 0, then the text in a buffer one longer.
DriverTextResult GetDriverErrorText(long status, unsigned short commandId,
                                    unsigned short resourceId, std::string& text);

// The board's name as the driver gives it into 50 bytes, or "Unknown Board"
// when the call fails.
std::string GetBoardNameOrUnknown(unsigned char board);

// True when the init library says the board is not real: the attribute-284
// read between the bracket calls fails or reads 0.
bool IsVirtualBoard(unsigned long board);
