/*
 * Keeps the state of 32 simulated motion boards and answers driver calls from it. Most driver-side
 * methods take the mutex, look the board up with board(), check the caller's pointers and copy out
 * scripted values, while the scripting methods write that same state. initialize() and readFile()
 * can park on the shared condition variable until a release or a reset lets them go, and
 * initialize() also wakes on a stop. The wait methods let a test see that a call is parked. A
 * generation counter tells a woken call whether a reset has replaced the board state since it
 * began.
 */
#include "DriverModel.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace simdrv {

namespace {

// Names that isDriverFunction() accepts. A function left out here cannot be given an output or the
// unterminated flag through the script functions, because they refuse its name.
const char* const kFunctions[] = {
    "brisca_get_motion_board_info",
    "brisca_get_motion_board_name",
    "brisca_read_csr_rtn",
    "brisca_read_mcs_rtn",
    "brisca_read_axis_status_rtn",
    "brisca_self_test",
    "brisca_reset_2629",
    "brisca_get_resource_information",
    "brisca_verifyaddr",
    "brisca_read_addr_arrays",
    "brisca_write_addr_arrays",
    "brisca_read_registry_rtn",
    "brisca_read_description_rtn",
    "brisca_load_description",
    "brisca_read_program_status_rtn",
    "brisca_check_buffer_rtn",
    "brisca_object_mem_manage",
    "brisca_run_prog",
    "brisca_stop_prog",
    "brisca_pause_prog",
    "brisca_enable_auto_start",
    "brisca_getu32",
    "brisca_get_error_description",
    "brisca_get_last_error",
    "brisca_initialize_callback",
    "brisca_initialize_controller",
    "brisca_initialize_stop",
    "brisca_verify_ORRERY_resource",
    "brisca_remove_all_lumera_axes",
    "brisca_add_lumera_device",
    "lumera_read_file",
    "lumera_write_file",
};

struct DefaultDescription {
  long code;
  const char* text;
};

// Texts that resetState() loads again, so a description changed or removed by a test comes back
// after a reset.
const DefaultDescription kDescriptions[] = {
    {SIMDRIVER_E_NO_BOARD, "The board was not found."},
    {SIMDRIVER_E_NO_INFO, "The requested board information is not available."},
    {SIMDRIVER_E_BUFFER_TOO_SMALL, "The buffer is too small."},
    {SIMDRIVER_E_NULL_POINTER, "A required pointer is null."},
    {SIMDRIVER_E_NO_DESCRIPTION, "There is no description for this error."},
    {SIMDRIVER_E_NO_FILE, "The file was not found on the target."},
    {SIMDRIVER_E_INIT_STOPPED, "The initialization was stopped."},
    {SIMDRIVER_E_INIT_ABORTED, "The initialization was aborted."},
    {SIMDRIVER_E_INTERNAL, "Internal driver error."},
};

// The one board present after a reset; the other 31 stay absent until scripted. Its entry 1120,
// here 2, is also what verifyAddr() returns while no result has been scripted.
Board defaultBoard1() {
  Board b;
  b.present = true;
  b.name = "Sim Board 1";
  b.info = {{1100, 0},          {1120, 2},          {1130, 1},          {1150, 1},
            {2040, 0x00C0FFEE}, {2080, 4000},       {3020, 0x01020034}, {3030, 0x02010005},
            {3040, 0x03000001}};
  b.csr.set(0x01);
  return b;
}

// Copies a text into a caller's sized buffer (see sim_driver.h).
long copyText(const std::string& text, bool unterminated, char* buffer, unsigned long* size) {
  // Checked before the buffer, since the paths below read or write the size.
  if (!size) return SIMDRIVER_E_NULL_POINTER;
  // A null buffer is a size query. The length excludes the terminator, so "Sim Board 1" reports 11
  // while the copy needs 12 bytes.
  if (!buffer) {
    *size = static_cast<unsigned long>(text.size());
    return 0;
  }
  if (unterminated) {
    // Fills the whole buffer and writes no terminator: with a size of 14, "Sim Board 1" becomes
    // its 11 characters plus "###". The size is left as the caller passed it.
    for (unsigned long i = 0; i < *size; ++i) buffer[i] = i < text.size() ? text[i] : '#';
    return 0;
  }
  // The terminator must fit as well: a 24-character text fails with a size of 24 and passes with
  // 25. On failure the buffer is untouched and the size receives the text length, without the
  // terminator.
  if (*size < text.size() + 1) {
    *size = static_cast<unsigned long>(text.size());
    return SIMDRIVER_E_BUFFER_TOO_SMALL;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *size = static_cast<unsigned long>(text.size());
  return 0;
}

}  // namespace

bool isDriverFunction(const char* function) {
  // strcmp must not see a null, and the script functions pass their argument on without checking
  // it.
  if (!function) return false;
  for (const char* f : kFunctions)
    if (std::strcmp(f, function) == 0) return true;
  return false;
}

// Built on first use and shared by every caller; C++ makes the initialization of a function-local
// static thread-safe.
Model& model() {
  static Model m;
  return m;
}

sim::CallLog& callLog() {
  static sim::CallLog log("driver");
  return log;
}

sim::FailRules& failRules() {
  static sim::FailRules rules;
  return rules;
}

// Needs no lock, because no other thread can reach the object before it is constructed.
Model::Model() { resetState(); }

void Model::resetState() {
  // Must change under the lock together with the state below: parked calls compare it with the
  // value they saved and give up when it differs.
  ++generation_;
  // Assigns in place, so a Board pointer held by a parked call stays valid but now shows the fresh
  // state.
  for (auto& b : boards_) b = Board{};
  boards_[0] = defaultBoard1();
  for (auto& t : resources_) t.fill(0);
  // A nonzero fill, so an entry that nobody has set can be told from one that is 0.
  resources_[3].fill(0xBAD);
  addresses_[0].fill(0);
  addresses_[1].fill(0xBAD);
  addresses_[2].fill(0xBAD);
  descriptions_.clear();
  for (const auto& d : kDescriptions) descriptions_[d.code] = d.text;
  descriptionLimit_ = 32;
  unterminated_.clear();
  outputs_.clear();
  changed_.notify_all();
}

void Model::reset() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The state is replaced before the wait, because the new generation is what lets parked calls
  // finish. The wait gives up the mutex, so they can take it and leave.
  resetState();
  // Let released calls return (and log) before the caller clears the log; a
  // callback stuck elsewhere must not hang the reset.
  changed_.wait_for(lock, std::chrono::seconds(2), [this] { return blockingCalls_ == 0; });
}

// Turns the 1-based number into an index. Out of range and absent both give null, so callers
// report SIMDRIVER_E_NO_BOARD for either. The pointer goes into the fixed array and may be kept
// across a wait, but its contents may be used only under the lock.
Board* Model::board(unsigned char b) {
  if (b < 1 || b > kBoards) return nullptr;
  Board& bd = boards_[b - 1];
  return bd.present ? &bd : nullptr;
}

bool Model::unterminated(const char* function) const { return unterminated_.count(function) != 0; }

long Model::boardInfo(unsigned char b, unsigned long info, unsigned long* value) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  if (!value) return SIMDRIVER_E_NULL_POINTER;
  auto it = bd->info.find(info);
  if (it == bd->info.end()) {
    // Entry 1100 has a default: when it was never set the query succeeds with 0, and it fails only
    // after it was cleared explicitly. Other missing entries fail.
    if (info != 1100 || bd->presenceCleared) return SIMDRIVER_E_NO_INFO;
    *value = 0;
    return 0;
  }
  *value = it->second;
  return 0;
}

long Model::boardName(unsigned char b, char* buffer, unsigned long* length) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  return copyText(bd->name, unterminated("brisca_get_motion_board_name"), buffer, length);
}

// Reading consumes the script: with 1 set and 2, 3 queued, successive reads give 2, 3, 3. The
// pointer is checked first, so a failed call uses up no value.
long Model::readCsr(unsigned char b, unsigned short* csr) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  if (!csr) return SIMDRIVER_E_NULL_POINTER;
  *csr = bd->csr.next();
  return 0;
}

long Model::readMcs(unsigned char b, unsigned short* mcs) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  if (!mcs) return SIMDRIVER_E_NULL_POINTER;
  *mcs = bd->mcs.next();
  return 0;
}

long Model::axisStatus(unsigned char b, unsigned char resource, unsigned short* status) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  if (!status) return SIMDRIVER_E_NULL_POINTER;
  // A resource without a scripted status reads as 0 and still succeeds.
  auto it = bd->axisStatus.find(resource);
  *status = it == bd->axisStatus.end() ? 0 : it->second;
  return 0;
}

long Model::present(unsigned char b) {
  std::lock_guard<std::mutex> lock(mutex_);
  return board(b) ? 0 : SIMDRIVER_E_NO_BOARD;
}

long Model::resetBoard(unsigned char b) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  // Changes the queued values too, so values queued before the reset also read as if it had
  // happened. With the default masks 0x21 becomes 0x01.
  bd->csr.apply(bd->resetClear, bd->resetSet);
  return 0;
}

long Model::verifyAddr(unsigned char b) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  // A scripted result wins, even when it is 0; otherwise the value comes from information entry
  // 1120.
  if (bd->verifyScripted) return bd->verifyResult;
  auto it = bd->info.find(1120);
  return it == bd->info.end() ? SIMDRIVER_E_NO_INFO : static_cast<long>(it->second);
}

long Model::lastError(unsigned char b, unsigned short* command, unsigned short* resource,
                      long* code) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  if (!command || !resource || !code) return SIMDRIVER_E_NULL_POINTER;
  // Writes sizeof(unsigned long) bytes through each pointer, which is 4 on Windows, so the caller
  // must provide that much room behind both. The nonzero upper half shows up in a caller that
  // reads all 32 bits.
  if (bd->lastErrorWide) {
    const unsigned long wideCommand = 0x5A5A0000UL | bd->lastCommand;
    const unsigned long wideResource = 0x5A5A0000UL | bd->lastResource;
    std::memcpy(command, &wideCommand, sizeof wideCommand);
    std::memcpy(resource, &wideResource, sizeof wideResource);
  } else {
    *command = bd->lastCommand;
    *resource = bd->lastResource;
  }
  *code = bd->lastCode;
  return 0;
}

// Replaces the previous callback; a null one unregisters it. The context is kept as a raw pointer
// and must stay usable for as long as the callback can run.
long Model::registerCallback(unsigned char b, BriscaProgressCallback fn, void* ctx) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  bd->callback = fn;
  bd->context = ctx;
  return 0;
}

void Model::enterBlockingCall() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++blockingCalls_;
}

// The notification wakes a reset() that waits for the count to reach 0. Each enterBlockingCall()
// needs exactly one call of this, or later resets run into their two-second limit.
void Model::leaveBlockingCall() {
  std::lock_guard<std::mutex> lock(mutex_);
  --blockingCalls_;
  changed_.notify_all();
}

namespace {

// Must be called without the model's lock, since the callback may call back into the driver and
// the mutex is not recursive. An exception is logged as -1 instead of leaving through the driver.
// The result only reaches the log; neither caller acts on it.
int callBack(BriscaProgressCallback fn, void* ctx, unsigned char b, const SimInitStep& s) {
  int r = 0;
  try {
    r = fn(ctx, s.step, s.total);
  } catch (...) {
    r = -1;
  }
  callLog().add(r, "progress(%u,%ld,%lu)", static_cast<unsigned>(b), s.step, s.total);
  return r;
}

}  // namespace

// Plays the board's script: for each step it waits for a release, then reports the step to the
// callback, and with `hold` it waits once more at the end. Three steps with hold therefore take
// four releases. The return value is the scripted result unless a stop or a reset ends the call.
long Model::initialize(unsigned char b) {
  std::unique_lock<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  const unsigned long gen = generation_;
  // Copied, because the lock is given up during waits and callbacks; a script set meanwhile
  // applies to the next call.
  const std::vector<SimInitStep> steps = bd->steps;
  const bool hold = bd->hold;
  long status = bd->initResult;
  bd->running = true;
  bd->waiting = false;
  bd->stop = false;
  // Releases given before the call began do not count. Those given during it add up, so two early
  // ones let steps 0 and 1 pass without stopping.
  bd->released = 0;
  changed_.notify_all();

  // Waits for release n; false (and `status` set) when a stop or a reset ends
  // the call instead. After a reset the board belongs to the next test.
  auto await = [&](size_t n) {
    // A reset may have come while the callback ran without the lock. Checked before anything is
    // written, so the new board state is not marked as waiting.
    if (generation_ != gen) {
      status = SIMDRIVER_E_INIT_ABORTED;
      return false;
    }
    bd->waiting = true;
    changed_.notify_all();
    // `released` is a count and n starts at 0, so step 0 needs one release and step 1 needs two.
    changed_.wait(lock, [&] { return generation_ != gen || bd->stop || bd->released > n; });
    if (generation_ != gen) {
      status = SIMDRIVER_E_INIT_ABORTED;
      return false;
    }
    bd->waiting = false;
    // A stop is checked before success, so it wins over a release that arrived with it. The status
    // is read here and not at the start, so a test may still change it while the call waits.
    if (bd->stop) {
      status = bd->stopStatus;
      return false;
    }
    return true;
  };

  bool go = true;
  for (size_t i = 0; go && i < steps.size(); ++i) {
    go = await(i);
    if (!go) break;
    // Read after the wait and under the lock, so a callback registered while the step was parked
    // is the one called. Without a callback the step still uses up its release.
    BriscaProgressCallback fn = bd->callback;
    void* ctx = bd->context;
    if (fn) {
      lock.unlock();
      callBack(fn, ctx, b, steps[i]);
      lock.lock();
    }
  }
  if (go && hold) await(steps.size());
  // After a reset these flags belong to the new state and must not be touched.
  if (generation_ == gen) {
    bd->running = false;
    bd->waiting = false;
    changed_.notify_all();
  }
  return status;
}

long Model::stopInitialize(unsigned char b, const std::function<void(long)>& logged) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  // Logging before `stop` is set puts the stop's entry ahead of that of the call it ends. The
  // function must not call into the model, whose mutex is already locked here.
  logged(bd ? 0 : SIMDRIVER_E_NO_BOARD);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  // With no call running the stop succeeds without effect and is not remembered for a later call.
  if (bd->running) {
    bd->stop = true;
    changed_.notify_all();
  }
  return 0;
}

bool Model::releaseStep(int board) {
  if (board < 1 || board > kBoards) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  Board& bd = boards_[static_cast<size_t>(board - 1)];
  ++bd.released;
  // Cleared here and not only by the woken thread, so a waitWaiting() right after the release
  // cannot mistake the old wait for the next one.
  bd.waiting = false;
  changed_.notify_all();
  return true;
}

// The member pointer lets one loop serve both flags. Returns at once if the flag is already set,
// and works on absent boards, since it does not go through board().
bool Model::waitFlag(int board, unsigned long timeoutMs, bool Board::*flag) {
  if (board < 1 || board > kBoards) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  Board& bd = boards_[static_cast<size_t>(board - 1)];
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return bd.*flag; });
}

bool Model::waitWaiting(int board, unsigned long timeoutMs) {
  return waitFlag(board, timeoutMs, &Board::waiting);
}

bool Model::fire(int board, long step, unsigned long total) {
  if (board < 1 || board > kBoards) return false;
  BriscaProgressCallback fn;
  void* ctx;
  {
    // Copies the callback and its context as a pair, then gives up the lock before the call.
    std::lock_guard<std::mutex> lock(mutex_);
    fn = boards_[static_cast<size_t>(board - 1)].callback;
    ctx = boards_[static_cast<size_t>(board - 1)].context;
  }
  if (!fn) return false;
  callBack(fn, ctx, static_cast<unsigned char>(board), SimInitStep{step, total});
  return true;
}

long Model::removeAxes(unsigned char b) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  bd->axes.clear();
  return 0;
}

long Model::addAxes(unsigned char b, const LumeraAxisRecord* records, unsigned long count) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  // Null records are fine when the count is 0.
  if (!records && count) return SIMDRIVER_E_NULL_POINTER;
  for (unsigned long i = 0; i < count; ++i) {
    LumeraAxis a{records[i], records[i].name ? records[i].name : ""};
    // The name was copied above; the caller's pointer may not outlive the call, so it is dropped.
    a.record.name = nullptr;
    bd->axes.push_back(a);
  }
  return 0;
}

// Copies at most `capacity` bytes and succeeds even when that cuts the file short. With a hold
// set, the read parks first, and its pointers and path are checked only after the release.
long Model::readFile(unsigned char b, const std::string& path, char* buffer,
                     unsigned long capacity, unsigned long* bytesRead) {
  std::unique_lock<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  if (bd->readHold) {
    const unsigned long gen = generation_;
    bd->readWaiting = true;
    changed_.notify_all();
    // Counts instead of a flag, so a release given early is kept: with 1 given and 0 taken the
    // read passes at once, and the next one waits for a second release.
    changed_.wait(lock, [&] { return generation_ != gen || bd->readReleases > bd->readsReleased; });
    // After a reset the board belongs to the next test.
    if (generation_ != gen) return SIMDRIVER_E_READ_ABORTED;
    ++bd->readsReleased;
    bd->readWaiting = false;
  }
  if (!buffer || !bytesRead) return SIMDRIVER_E_NULL_POINTER;
  auto it = bd->files.find(path);
  if (it == bd->files.end()) return SIMDRIVER_E_NO_FILE;
  const size_t n = std::min<size_t>(it->second.size(), capacity);
  std::memcpy(buffer, it->second.data(), n);
  *bytesRead = bd->readCount >= 0 ? static_cast<unsigned long>(bd->readCount)
                                  : static_cast<unsigned long>(n);
  return 0;
}

// Does not need a parked read, nor a present board.
bool Model::releaseRead(int board) {
  if (board < 1 || board > kBoards) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  ++boards_[static_cast<size_t>(board - 1)].readReleases;
  changed_.notify_all();
  return true;
}

bool Model::waitReadWaiting(int board, unsigned long timeoutMs) {
  return waitFlag(board, timeoutMs, &Board::readWaiting);
}

long Model::writeFile(unsigned char b, const std::string& path, std::string data) {
  std::lock_guard<std::mutex> lock(mutex_);
  Board* bd = board(b);
  if (!bd) return SIMDRIVER_E_NO_BOARD;
  // Creates the file or replaces its whole content; nothing is appended.
  bd->files[path] = std::move(data);
  return 0;
}

// Looks from the most specific entry to the most general, with -1 as the wildcard: board and key,
// board only, key only, then neither. An entry for board 2 with any key thus beats one for key 5
// on any board. The pointer holds only while the lock is kept.
const std::string* Model::output(const char* function, int b, long key, int index) const {
  const OutputKey tries[] = {
      {function, b, key, index}, {function, b, -1, index},
      {function, -1, key, index}, {function, -1, -1, index}};
  for (const auto& k : tries) {
    auto it = outputs_.find(k);
    if (it != outputs_.end()) return &it->second;
  }
  return nullptr;
}

long Model::readOutputs(const char* function, unsigned char b, long key,
                        std::initializer_list<std::pair<void*, size_t>> outs) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!board(b)) return SIMDRIVER_E_NO_BOARD;
  // All pointers are checked before the first write, so a failing call leaves the outputs
  // untouched.
  for (const auto& o : outs)
    if (!o.first) return SIMDRIVER_E_NULL_POINTER;
  int index = 0;
  for (const auto& o : outs) {
    // Zeroing first gives defined bytes when nothing is scripted or the script is shorter than the
    // output. Longer scripts are cut to the output's size.
    std::memset(o.first, 0, o.second);
    if (const std::string* bytes = output(function, b, key, index))
      std::memcpy(o.first, bytes->data(), std::min(o.second, bytes->size()));
    ++index;
  }
  return 0;
}

long Model::readDescription(unsigned char b, unsigned short object, char* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!board(b)) return SIMDRIVER_E_NO_BOARD;
  if (!buffer) return SIMDRIVER_E_NULL_POINTER;
  const std::string* text = output("brisca_read_description_rtn", b, object, 0);
  // Ends at the first zero byte, or at the end of the stored bytes when there is none.
  size_t n = text ? strnlen(text->c_str(), text->size()) : 0;
  n = std::min<size_t>(n, descriptionLimit_);
  if (n) std::memcpy(buffer, text->data(), n);
  // The caller passes no size, so its buffer must hold the limit plus the terminator: 33 bytes
  // with the default of 32.
  buffer[n] = 0;
  return 0;
}

long Model::loadDescription(unsigned char b, unsigned short object, const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!board(b)) return SIMDRIVER_E_NO_BOARD;
  if (!text) return SIMDRIVER_E_NULL_POINTER;
  // Stored under the exact board and object, the first key output() tries, so a loaded text hides
  // one scripted with a wildcard.
  outputs_[OutputKey{"brisca_read_description_rtn", b, object, 0}] = text;
  return 0;
}

long Model::resourceInfo(unsigned long* tables[4], unsigned long count) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (int t = 0; t < 4; ++t)
    if (!tables[t]) return SIMDRIVER_E_NULL_POINTER;
  // A count above 32 copies 32 entries and leaves the rest of the caller's tables as they were.
  const size_t n = std::min<size_t>(count, kTableSize);
  for (size_t t = 0; t < 4; ++t) std::copy_n(resources_[t].begin(), n, tables[t]);
  return 0;
}

long Model::readAddr(unsigned short* tables[3], unsigned long count) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (int t = 0; t < 3; ++t)
    if (!tables[t]) return SIMDRIVER_E_NULL_POINTER;
  const size_t n = std::min<size_t>(count, kTableSize);
  for (size_t t = 0; t < 3; ++t) std::copy_n(addresses_[t].begin(), n, tables[t]);
  return 0;
}

long Model::writeAddr(unsigned short* tables[3], unsigned long count) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (int t = 0; t < 3; ++t)
    if (!tables[t]) return SIMDRIVER_E_NULL_POINTER;
  // Entries at or beyond the count keep their old values in the model.
  const size_t n = std::min<size_t>(count, kTableSize);
  for (size_t t = 0; t < 3; ++t) std::copy_n(tables[t], n, addresses_[t].begin());
  return 0;
}

long Model::errorDescription(long code, char* buffer, unsigned long* size) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!size) return SIMDRIVER_E_NULL_POINTER;
  auto it = descriptions_.find(code);
  // An unknown code fails without changing the size.
  if (it == descriptions_.end()) return SIMDRIVER_E_NO_DESCRIPTION;
  return copyText(it->second, unterminated("brisca_get_error_description"), buffer, size);
}

void Model::setOutput(const std::string& function, int board, long key, int index,
                      std::string bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  outputs_[OutputKey{function, board, key, index}] = std::move(bytes);
}

void Model::setUnterminated(const std::string& function, bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Looked up only for the board name and the error description; the flag has no effect on other
  // functions.
  if (on)
    unterminated_.insert(function);
  else
    unterminated_.erase(function);
}

bool Model::setResourceInfo(int table, int index, unsigned long value) {
  if (table < 0 || table >= 4 || index < 0 || index >= kTableSize) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  resources_[static_cast<size_t>(table)][static_cast<size_t>(index)] = value;
  return true;
}

bool Model::setAddrEntry(int table, int index, unsigned short value) {
  if (table < 0 || table >= 3 || index < 0 || index >= kTableSize) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  addresses_[static_cast<size_t>(table)][static_cast<size_t>(index)] = value;
  return true;
}

long Model::addrEntry(int table, int index) {
  // -1 cannot be mistaken for an entry, since those are unsigned 16-bit values.
  if (table < 0 || table >= 3 || index < 0 || index >= kTableSize) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  return addresses_[static_cast<size_t>(table)][static_cast<size_t>(index)];
}

void Model::setErrorDescription(long code, const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A null text removes the entry, so the code then reports SIMDRIVER_E_NO_DESCRIPTION.
  if (text)
    descriptions_[code] = text;
  else
    descriptions_.erase(code);
}

void Model::setDescriptionLimit(unsigned long limit) {
  std::lock_guard<std::mutex> lock(mutex_);
  descriptionLimit_ = limit;
}

}  // namespace simdrv
