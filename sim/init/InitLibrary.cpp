// The init library's four ordinals and the SimInit_* scripting functions.
#define SIMINIT_BUILD
#include "sim_init.h"

#include "SharedLog.h"
#include "Store.h"
#include "sim_log.hpp"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Ordinal 4's values and the attribute-access bracket.
class BoardAttributes {
public:
  BoardAttributes() { Reset(); }

  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.clear();
    // Board 1, attribute 284 is the one pair that answers at the start; other pairs give
    // SIMINIT_E_NOT_SET until they are set.
    values_[{1, 284}] = 1;
    depth_ = 0;
  }
  void Set(unsigned long board, unsigned long attribute, long value) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[{board, attribute}] = value;
  }
  void Clear(unsigned long board, unsigned long attribute) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.erase({board, attribute});
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++depth_;
  }
  void Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stopping at 0 keeps a surplus close from spoiling the next bracket: at -1, the following
    // Open would only reach 0 and reads would still be refused.
    if (depth_ > 0) --depth_;
  }
  int Depth() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return depth_;
  }
  // The bracket is tested before the lookup, so an unset pair read outside it gives
  // SIMINIT_E_NOT_OPEN. On either failure *value keeps its old content. The depth is shared by all
  // boards and nests: after two opens and one close it is 1, and reads still work.
  long Read(unsigned long board, unsigned long attribute, long* value) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (depth_ == 0) return SIMINIT_E_NOT_OPEN;
    auto it = values_.find({board, attribute});
    if (it == values_.end()) return SIMINIT_E_NOT_SET;
    *value = it->second;
    return 0;
  }

private:
  mutable std::mutex mutex_;
  std::map<std::pair<unsigned long, unsigned long>, long> values_;
  int depth_ = 0;
};

BoardAttributes& Attributes() {
  static BoardAttributes attributes;
  return attributes;
}

sim::FailRules& InitFailRules() {
  static sim::FailRules rules;
  return rules;
}

// A failure while adding the entry is dropped, so it cannot replace the result the caller has
// already worked out.
void LogInit(long result, const std::string& text) {
  try {
    siminit::Log().add("init", result, text);
  } catch (...) {
  }
}

}  // namespace

// ---- ordinals (exported by number only, through VOMCInit.def)

extern "C" HRESULT __stdcall GetConfigurationObject(IUnknown** object) {
  // Remains the result for a null object, unless a matching rule without outputs supplies its own
  // status first.
  HRESULT result = E_POINTER;
  try {
    sim::FailRules::Hit hit{};
    bool failed = InitFailRules().match("GetConfigurationObject", -1, &hit);
    if (failed && !hit.write_outputs) {
      result = hit.status;
    } else if (object) {
      auto& store = siminit::Store::Instance();
      // The reference belongs to the caller, who must release it, as COM requires for a returned
      // interface pointer.
      store.AddRef();
      *object = static_cast<sim::IMotionConfiguration*>(&store);
      // A rule with outputs still hands over the object, so even a scripted failure status comes
      // with a reference to release.
      result = failed ? hit.status : S_OK;
    }
  } catch (...) {
    result = E_UNEXPECTED;
  }
  LogInit(result, "GetConfigurationObject()");
  return result;
}

extern "C" void __stdcall BeginAttributeAccess() {
  try {
    Attributes().Open();
  } catch (...) {
  }
  LogInit(0, "BeginAttributeAccess()");
}

extern "C" long __stdcall GetBoardAttribute(unsigned long board, unsigned long zero,
                                            unsigned long attribute, long* value) {
  long result = E_POINTER;
  try {
    sim::FailRules::Hit hit{};
    bool failed = InitFailRules().match("GetBoardAttribute", static_cast<long>(board), &hit);
    if (failed && !hit.write_outputs) {
      result = hit.status;
    } else if (value) {
      result = Attributes().Read(board, attribute, value);
      // The read has already run, so *value may be filled although the scripted status is
      // returned. After a reset and one open, a rule with status 5 and outputs on makes board 1,
      // attribute 284 store 1 and return 5.
      if (failed) result = hit.status;
    }
  } catch (...) {
    result = E_UNEXPECTED;
  }
  // The longest text is 18 characters up to the bracket, three numbers of 10 digits, two commas,
  // the closing bracket and the NUL: 52 bytes, well within 96.
  char text[96];
  std::snprintf(text, sizeof text, "GetBoardAttribute(%lu,%lu,%lu)", board, zero, attribute);
  LogInit(result, text);
  return result;
}

extern "C" void __stdcall EndAttributeAccess() {
  try {
    Attributes().Close();
  } catch (...) {
  }
  LogInit(0, "EndAttributeAccess()");
}

// ---- scripting

SIMINIT_API void __cdecl SimInit_Reset(void) {
  siminit::Store::Instance().Reset();
  Attributes().Reset();
  InitFailRules().clear();
  // Cleared last, so any entry added during the steps above goes too.
  siminit::Log().clear();
}

SIMINIT_API int __cdecl SimInit_CallCount(void) { return siminit::Log().count(); }

SIMINIT_API int __cdecl SimInit_GetCall(int index, SimCall* out) {
  return siminit::Log().get(index, out) ? 1 : 0;
}

SIMINIT_API void __cdecl SimInit_ClearLog(void) { siminit::Log().clear(); }

SIMINIT_API int __cdecl SimInit_CountCalls(const char* prefix) {
  return siminit::Log().countPrefix(prefix);
}

SIMINIT_API int __cdecl SimInit_FailCall(const char* function, long board, long status, int count,
                                         int writeOutputs) {
  // Accepts -1 and positive counts; 0, -2 and below are refused, as is a null name.
  if (!function || count == 0 || count < -1) return 0;
  // Only these two functions look up rules, so a rule for BeginAttributeAccess, say, would never
  // be used; returning 0 tells the test so.
  if (std::strcmp(function, "GetConfigurationObject") != 0 &&
      std::strcmp(function, "GetBoardAttribute") != 0)
    return 0;
  try {
    InitFailRules().add(function, board, status, count, writeOutputs != 0);
  } catch (...) {
    return 0;
  }
  return 1;
}

SIMINIT_API void __cdecl SimInit_SetBoardAttribute(unsigned long board, unsigned long attribute,
                                                   long value) {
  // Needs no open bracket, since the depth is checked on reading alone.
  Attributes().Set(board, attribute, value);
}

SIMINIT_API void __cdecl SimInit_ClearBoardAttribute(unsigned long board,
                                                     unsigned long attribute) {
  Attributes().Clear(board, attribute);
}

// Shows a missing EndAttributeAccess as a depth above 0. A surplus one does not show here, because
// the depth stops at 0; look for it in the log.
SIMINIT_API int __cdecl SimInit_AccessDepth(void) { return Attributes().Depth(); }
