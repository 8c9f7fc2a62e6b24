/*
 * Answers firmware version checks from a table indexed by the board byte and logs each one. The
 * scripting functions work on the same object, which is built on first use. Its mutex covers the
 * table alone, and the log is used after that lock is released. A reset clears table and log in
 * two separate steps, so run it while no check is in progress.
 */
#include "sim_firmware.h"

#include "sim_log.hpp"

#include <array>
#include <mutex>

namespace {

struct Firmware {
  std::mutex mutex;
  std::array<long, 256> answers{};
  sim::CallLog log{"firmware"};
};

Firmware& firmware() {
  static Firmware f;
  return f;
}

}  // namespace

// The firmware library's one function: caller-cleaned, exported undecorated
// through BriscaDown.def.
extern "C" long __cdecl CheckFirmwareVersion(unsigned char board);

extern "C" long __cdecl CheckFirmwareVersion(unsigned char board) {
  try {
    Firmware& f = firmware();
    long answer;
    {
      std::lock_guard<std::mutex> lock(f.mutex);
      // An unsigned char index cannot leave the 256 entries, so no range check is needed here.
      answer = f.answers[board];
    }
    f.log.add(answer, "CheckFirmwareVersion(%u)", static_cast<unsigned>(board));
    return answer;
  } catch (...) {
    // Stands in for the answer when locking or logging throws, because an exception must not cross
    // this C interface.
    return -1;
  }
}

SIMFIRMWARE_API void __cdecl SimFirmware_Reset(void) {
  Firmware& f = firmware();
  {
    std::lock_guard<std::mutex> lock(f.mutex);
    f.answers.fill(0);
  }
  f.log.clear();
}

SIMFIRMWARE_API int __cdecl SimFirmware_SetAnswer(int board, long value) {
  if (board < 0 || board > 255) return 0;
  Firmware& f = firmware();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.answers[static_cast<size_t>(board)] = value;
  return 1;
}

SIMFIRMWARE_API int __cdecl SimFirmware_CallCount(void) { return firmware().log.count(); }

SIMFIRMWARE_API int __cdecl SimFirmware_GetCall(int index, SimCall* out) {
  return firmware().log.get(index, out) ? 1 : 0;
}

SIMFIRMWARE_API void __cdecl SimFirmware_ClearLog(void) { firmware().log.clear(); }
