/*
 * Exposes the scripting side of the simulated driver as C functions through which a test sets
 * board state, steers calls that block and reads back what the driver received. Each function
 * checks its arguments, then goes to the shared model, fail rules or call log. Board settings run
 * as small lambdas under the model's lock, so a driver call on another thread sees a change
 * completely or not at all. Most functions return 1 on success and 0 for a refused argument.
 */
#include "DriverModel.h"

#include <algorithm>
#include <cstring>

using namespace simdrv;

namespace {

// Covers -1, the wildcard in output lookups, and the full range of an unsigned char. It is wider
// than the 32 simulated boards, so entries can also be stored for numbers that have no board.
bool validBoardKey(int board) { return board >= -1 && board <= 255; }

// The functions whose fail rules take a second key.
bool isKeyedFunction(const char* function) {
  if (!function) return false;
  for (const char* name : {"brisca_read_registry_rtn", "brisca_read_description_rtn",
                           "brisca_read_program_status_rtn", "brisca_check_buffer_rtn"})
    if (std::strcmp(function, name) == 0) return true;
  return false;
}

// Fixes the byte order whatever the host's: 0x01020304 becomes 04 03 02 01.
std::string le32(unsigned long v) {
  char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
               static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  return std::string(b, 4);
}

// Runs `f` with the model's lock held, so `f` must not call any locking method of the model.
// Absent boards are accepted; only numbers outside 1 to 32 give 0, and then `f` does not run.
template <class F>
int onBoard(int board, F&& f) {
  return model().withBoard(board, std::forward<F>(f)) ? 1 : 0;
}

}  // namespace

SIMDRIVER_API void __cdecl SimDriver_Reset(void) {
  // Must come before the log is cleared: it waits, for a limited time, until released calls have
  // written their last entries, which would otherwise turn up in the next test's log.
  model().reset();
  failRules().clear();
  callLog().clear();
}

SIMDRIVER_API int __cdecl SimDriver_CallCount(void) { return callLog().count(); }

SIMDRIVER_API int __cdecl SimDriver_GetCall(int index, SimCall* out) {
  return callLog().get(index, out) ? 1 : 0;
}

SIMDRIVER_API void __cdecl SimDriver_ClearLog(void) { callLog().clear(); }

SIMDRIVER_API int __cdecl SimDriver_FailCall(const char* function, int board, long status,
                                             int count, int writeOutputs) {
  // A count of 0 or below -1 is refused, and nothing is added then.
  if (!isDriverFunction(function) || !validBoardKey(board) || count == 0 || count < -1) return 0;
  failRules().add(function, board, status, count, writeOutputs != 0);
  return 1;
}

SIMDRIVER_API int __cdecl SimDriver_FailCallAt(const char* function, int board, long key,
                                               long status, int count, int writeOutputs) {
  // Takes only the four functions with a second key, and no wildcard for that key;
  // SimDriver_FailCall adds the rule without one.
  if (!isKeyedFunction(function) || !validBoardKey(board) || key < 0 || count == 0 || count < -1)
    return 0;
  failRules().add(function, board, status, count, writeOutputs != 0, key);
  return 1;
}

SIMDRIVER_API int __cdecl SimDriver_SetOutput(const char* function, int board, long key, int index,
                                              const void* data, unsigned long size) {
  // Null data is accepted only with size 0. A board or key of -1 makes the entry a fallback for
  // calls without a closer match.
  if (!isDriverFunction(function) || !validBoardKey(board) || index < 0 || (!data && size))
    return 0;
  model().setOutput(function, board, key, index,
                    std::string(static_cast<const char*>(data), size));
  return 1;
}

SIMDRIVER_API int __cdecl SimDriver_SetOutputValue(const char* function, int board, long key,
                                                   int index, unsigned long value) {
  // Low byte first, so a narrower output on a little-endian machine gets the low part: 0x12345678
  // read into 16 bits gives 0x5678.
  const std::string v = le32(value);
  return SimDriver_SetOutput(function, board, key, index, v.data(), 4);
}

SIMDRIVER_API int __cdecl SimDriver_SetUnterminated(const char* function, int on) {
  if (!isDriverFunction(function)) return 0;
  model().setUnterminated(function, on != 0);
  return 1;
}

SIMDRIVER_API int __cdecl SimDriver_SetBoard(int board, unsigned long type,
                                             unsigned long controllerClass, const char* name) {
  // Changes only these fields and leaves the registers, files and other information of the board
  // alone.
  return onBoard(board, [&](Board& b) {
    b.present = true;
    b.info[1120] = type;
    b.info[2080] = controllerClass;
    b.name = name ? name : "";
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetBoardPresent(int board, int present) {
  // Hiding a board keeps its settings, so they are back when it is made present again.
  return onBoard(board, [&](Board& b) { b.present = present != 0; });
}

SIMDRIVER_API int __cdecl SimDriver_SetBoardInfo(int board, unsigned long info,
                                                 unsigned long value) {
  return onBoard(board, [&](Board& b) {
    b.info[info] = value;
    // Undoes an earlier clear, which would otherwise make the query fail again if the entry went
    // missing.
    if (info == 1100) b.presenceCleared = false;
  });
}

SIMDRIVER_API int __cdecl SimDriver_ClearBoardInfo(int board, unsigned long info) {
  return onBoard(board, [&](Board& b) {
    // Erasing alone would make entry 1100 read as 0 with success; the flag below turns that into a
    // failure.
    b.info.erase(info);
    if (info == 1100) b.presenceCleared = true;
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetBoardName(int board, const char* name) {
  return onBoard(board, [&](Board& b) { b.name = name ? name : ""; });
}

SIMDRIVER_API int __cdecl SimDriver_SetCsr(int board, unsigned short value) {
  // Also drops values still queued, so the next read returns this one.
  return onBoard(board, [&](Board& b) { b.csr.set(value); });
}

SIMDRIVER_API int __cdecl SimDriver_QueueCsr(int board, const unsigned short* values, int count) {
  if (count < 0 || (!values && count)) return 0;
  // Appends the values under one lock, so a concurrent read cannot find the queue half filled.
  return onBoard(board, [&](Board& b) {
    for (int i = 0; i < count; ++i) b.csr.append(values[i]);
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetMcs(int board, unsigned short value) {
  return onBoard(board, [&](Board& b) { b.mcs.set(value); });
}

SIMDRIVER_API int __cdecl SimDriver_QueueMcs(int board, const unsigned short* values, int count) {
  if (count < 0 || (!values && count)) return 0;
  return onBoard(board, [&](Board& b) {
    for (int i = 0; i < count; ++i) b.mcs.append(values[i]);
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetAxisStatus(int board, int axisResource,
                                                  unsigned short status) {
  // The map's key is an unsigned char; without the check 256 would land on resource 0.
  if (axisResource < 0 || axisResource > 255) return 0;
  return onBoard(board, [&](Board& b) {
    b.axisStatus[static_cast<unsigned char>(axisResource)] = status;
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetResetEffect(int board, unsigned short clearMask,
                                                   unsigned short setMask) {
  return onBoard(board, [&](Board& b) {
    // Clearing happens before setting, so a bit in both masks ends up set: 0x60 with clear 0x20
    // and set 0x01 gives 0x41.
    b.resetClear = clearMask;
    b.resetSet = setMask;
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetVerifyAddrResult(int board, long result) {
  return onBoard(board, [&](Board& b) {
    // Stays in force until a reset; even a result of 0 hides information entry 1120.
    b.verifyScripted = true;
    b.verifyResult = result;
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetLastError(int board, unsigned short commandId,
                                                 unsigned short resourceId, long code) {
  return onBoard(board, [&](Board& b) {
    b.lastCommand = commandId;
    b.lastResource = resourceId;
    b.lastCode = code;
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetLastErrorWide(int board, int wide) {
  return onBoard(board, [&](Board& b) { b.lastErrorWide = wide != 0; });
}

SIMDRIVER_API int __cdecl SimDriver_SetResourceInfo(int table, int index, unsigned long value) {
  return model().setResourceInfo(table, index, value) ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_SetAddrEntry(int table, int index, unsigned short value) {
  return model().setAddrEntry(table, index, value) ? 1 : 0;
}

SIMDRIVER_API long __cdecl SimDriver_GetAddrEntry(int table, int index) {
  return model().addrEntry(table, index);
}

SIMDRIVER_API void __cdecl SimDriver_SetErrorDescription(long code, const char* text) {
  model().setErrorDescription(code, text);
}

SIMDRIVER_API void __cdecl SimDriver_SetDescriptionLimit(unsigned long maxChars) {
  model().setDescriptionLimit(maxChars);
}

SIMDRIVER_API int __cdecl SimDriver_SetInitScript(int board, const SimInitStep* steps, int count,
                                                  long result, int hold) {
  if (count < 0 || (!steps && count)) return 0;
  return onBoard(board, [&](Board& b) {
    // Copies the steps, so the caller's array may go away. A call already running keeps the script
    // it started with.
    b.steps.assign(steps, steps + count);
    b.initResult = result;
    b.hold = hold != 0;
  });
}

SIMDRIVER_API int __cdecl SimDriver_SetInitStopStatus(int board, long status) {
  // Takes effect even for a call already parked, which reads the status only when it notices the
  // stop.
  return onBoard(board, [&](Board& b) { b.stopStatus = status; });
}

SIMDRIVER_API int __cdecl SimDriver_ReleaseInitStep(int board) {
  return model().releaseStep(board) ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_WaitInitWaiting(int board, unsigned long timeoutMs) {
  return model().waitWaiting(board, timeoutMs) ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_InitRunning(int board) {
  // Stays false for a board number out of range, because the lambda does not run then.
  bool running = false;
  model().withBoard(board, [&](Board& b) { running = b.running; });
  return running ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_GetInitCallback(int board, SimDriverProgressFn* callback,
                                                    void** context) {
  SimDriverProgressFn fn = nullptr;
  void* ctx = nullptr;
  model().withBoard(board, [&](Board& b) {
    fn = b.callback;
    ctx = b.context;
  });
  // Written even when no callback is registered or the number is out of range; the caller then
  // gets nulls.
  if (callback) *callback = fn;
  if (context) *context = ctx;
  return fn ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_FireInitCallback(int board, long step, unsigned long total) {
  // Runs the callback on the calling thread, with no initialization needed, and gives 0 when none
  // is registered.
  return model().fire(board, step, total) ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_SetLumeraFile(int board, const char* path, const void* data,
                                                  unsigned long size) {
  if (!path || (!data && size)) return 0;
  return onBoard(board, [&](Board& b) {
    // Uses the same map as the driver's own writes, so either side can replace the other's file.
    b.files[path] = std::string(static_cast<const char*>(data), size);
  });
}

SIMDRIVER_API long __cdecl SimDriver_GetLumeraFile(int board, const char* path, void* buffer,
                                                   unsigned long capacity) {
  long size = -1;
  if (!path) return -1;
  model().withBoard(board, [&](Board& b) {
    auto it = b.files.find(path);
    if (it == b.files.end()) return;
    // Reports the full size even when `capacity` cuts the copy short, so a null buffer serves to
    // ask for the size. An empty file gives 0, a missing one -1.
    size = static_cast<long>(it->second.size());
    if (buffer) std::memcpy(buffer, it->second.data(), std::min<size_t>(capacity, it->second.size()));
  });
  return size;
}

SIMDRIVER_API int __cdecl SimDriver_HoldLumeraRead(int board, int hold) {
  // Affects reads that start afterwards; one already parked still needs a release or a reset.
  return onBoard(board, [&](Board& b) { b.readHold = hold != 0; });
}

SIMDRIVER_API int __cdecl SimDriver_ReleaseLumeraRead(int board) {
  return model().releaseRead(board) ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_WaitLumeraReadWaiting(int board, unsigned long timeoutMs) {
  return model().waitReadWaiting(board, timeoutMs) ? 1 : 0;
}

SIMDRIVER_API int __cdecl SimDriver_SetLumeraReadCount(int board, long count) {
  // Changes only the count reported: with 10 set, a 4-byte file still copies 4 bytes but reports
  // 10. A negative value restores the real count.
  return onBoard(board, [&](Board& b) { b.readCount = count < 0 ? -1 : count; });
}

SIMDRIVER_API int __cdecl SimDriver_LumeraAxisCount(int board) {
  int n = 0;
  model().withBoard(board, [&](Board& b) { n = static_cast<int>(b.axes.size()); });
  return n;
}

SIMDRIVER_API int __cdecl SimDriver_GetLumeraAxis(int board, int index, SimLumeraAxis* axis) {
  int found = 0;
  model().withBoard(board, [&](Board& b) {
    // Leaves the caller's struct untouched when the index is out of range.
    if (!axis || index < 0 || index >= static_cast<int>(b.axes.size())) return;
    const LumeraAxis& a = b.axes[static_cast<size_t>(index)];
    *axis = SimLumeraAxis{};
    axis->axisId = a.record.axisId;
    std::memcpy(axis->reserved, a.record.reserved, sizeof axis->reserved);
    axis->axisType = a.record.axisType;
    axis->deviceId = a.record.deviceId;
    // Copies one byte less than the array holds; the struct was zeroed above, so a name that is
    // cut short still ends in a terminator.
    std::strncpy(axis->name, a.name.c_str(), sizeof axis->name - 1);
    found = 1;
  });
  return found;
}
