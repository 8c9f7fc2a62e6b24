// The simulated boards behind the driver exports: one lock over all state,
// never held while a call waits for a release or calls back.
#pragma once

#include "brisca_api.h"
#include "sim_driver.h"
#include "sim_log.hpp"

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace simdrv {

constexpr int kBoards = 32;
constexpr int kTableSize = 32;

// A register read as a sequence: queued values first, then the last one.
class Sequence {
public:
  void set(unsigned short v) {
    queue_.clear();
    current_ = v;
  }
  void append(unsigned short v) { queue_.push_back(v); }
  unsigned short next() {
    if (!queue_.empty()) {
      current_ = queue_.front();
      queue_.pop_front();
    }
    return current_;
  }
  void apply(unsigned short clear, unsigned short set) {
    current_ = static_cast<unsigned short>((current_ & ~clear) | set);
    for (auto& v : queue_) v = static_cast<unsigned short>((v & ~clear) | set);
  }

private:
  std::deque<unsigned short> queue_;
  unsigned short current_ = 0;
};

struct LumeraAxis {
  LumeraAxisRecord record;  // name pointer null
  std::string name;
};

struct Board {
  bool present = false;
  std::map<unsigned long, unsigned long> info;
  bool presenceCleared = false;  // information 1100 cleared: its query fails
  std::string name;
  Sequence csr, mcs;
  std::map<unsigned char, unsigned short> axisStatus;
  unsigned short resetClear = 0x20, resetSet = 0;
  bool verifyScripted = false;
  long verifyResult = 0;
  unsigned short lastCommand = 0, lastResource = 0;
  bool lastErrorWide = false;  // the ids go out as 32 bits
  long lastCode = 0;
  std::vector<LumeraAxis> axes;
  std::map<std::string, std::string> files;

  // Initialization script and the state of a running call.
  std::vector<SimInitStep> steps;
  long initResult = 0;
  bool hold = false;
  long stopStatus = SIMDRIVER_E_INIT_STOPPED;
  BriscaProgressCallback callback = nullptr;
  void* context = nullptr;
  bool running = false;
  bool waiting = false;
  bool stop = false;
  size_t released = 0;

  // Held file reads: each read waits for a release of its own.
  bool readHold = false;
  bool readWaiting = false;
  size_t readReleases = 0;  // releases given
  size_t readsReleased = 0; // releases taken by reads
  long readCount = -1;      // the byte count reported; -1: the bytes copied
};

class Model {
public:
  Model();

  void reset();

  // Board calls: SIMDRIVER_E_NO_BOARD for an absent board.
  long boardInfo(unsigned char b, unsigned long info, unsigned long* value);
  long boardName(unsigned char b, char* buffer, unsigned long* length);
  long readCsr(unsigned char b, unsigned short* csr);
  long readMcs(unsigned char b, unsigned short* mcs);
  long axisStatus(unsigned char b, unsigned char resource, unsigned short* status);
  long present(unsigned char b);
  long resetBoard(unsigned char b);
  long verifyAddr(unsigned char b);
  long lastError(unsigned char b, unsigned short* command, unsigned short* resource, long* code);
  long registerCallback(unsigned char b, BriscaProgressCallback fn, void* ctx);
  // Blocks as the board's script says.
  long initialize(unsigned char b);
  // Bracket the whole export of a call that may block (its log entry
  // included), so a reset can wait for the calls it released.
  void enterBlockingCall();
  void leaveBlockingCall();
  // `logged` runs with the lock held, before a waiting call can wake.
  long stopInitialize(unsigned char b, const std::function<void(long)>& logged);
  long removeAxes(unsigned char b);
  long addAxes(unsigned char b, const LumeraAxisRecord* records, unsigned long count);
  long readFile(unsigned char b, const std::string& path, char* buffer, unsigned long capacity,
                unsigned long* bytesRead);
  long writeFile(unsigned char b, const std::string& path, std::string data);

  // Generic outputs of the functions not modelled yet.
  long readOutputs(const char* function, unsigned char b, long key,
                   std::initializer_list<std::pair<void*, size_t>> outs);
  long readDescription(unsigned char b, unsigned short object, char* buffer);
  long loadDescription(unsigned char b, unsigned short object, const char* text);

  long resourceInfo(unsigned long* tables[4], unsigned long count);
  long readAddr(unsigned short* tables[3], unsigned long count);
  long writeAddr(unsigned short* tables[3], unsigned long count);
  long errorDescription(long code, char* buffer, unsigned long* size);

  // Scripting.
  template <class F>
  bool withBoard(int board, F&& f) {
    if (board < 1 || board > kBoards) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    f(boards_[static_cast<size_t>(board - 1)]);
    return true;
  }
  void setOutput(const std::string& function, int board, long key, int index, std::string bytes);
  void setUnterminated(const std::string& function, bool on);
  bool setResourceInfo(int table, int index, unsigned long value);
  bool setAddrEntry(int table, int index, unsigned short value);
  long addrEntry(int table, int index);
  void setErrorDescription(long code, const char* text);
  void setDescriptionLimit(unsigned long limit);
  bool releaseStep(int board);
  bool waitWaiting(int board, unsigned long timeoutMs);
  bool fire(int board, long step, unsigned long total);
  bool releaseRead(int board);
  bool waitReadWaiting(int board, unsigned long timeoutMs);

private:
  void resetState();              // lock held
  Board* board(unsigned char b);  // present board, or null; lock held
  bool unterminated(const char* function) const;
  // Waits until the board's `flag` is set; false after `timeoutMs`.
  bool waitFlag(int board, unsigned long timeoutMs, bool Board::*flag);

  using OutputKey = std::tuple<std::string, int, long, int>;
  const std::string* output(const char* function, int b, long key, int index) const;

  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned long generation_ = 0;  // bumped by reset: releases waiting calls
  int blockingCalls_ = 0;
  std::array<Board, kBoards> boards_;
  std::array<std::array<unsigned long, kTableSize>, 4> resources_{};
  std::array<std::array<unsigned short, kTableSize>, 3> addresses_{};
  std::map<long, std::string> descriptions_;
  unsigned long descriptionLimit_ = 32;
  std::set<std::string> unterminated_;
  std::map<OutputKey, std::string> outputs_;
};

Model& model();
sim::CallLog& callLog();
sim::FailRules& failRules();

// Whether `function` is one of the driver's exports.
bool isDriverFunction(const char* function);

}  // namespace simdrv
