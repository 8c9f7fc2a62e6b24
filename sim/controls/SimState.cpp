/*
 * Keeps the process-wide state of the controls behind one mutex: the registry of live controls,
 * the call log, the fail rules and the scripted values. Each public function takes the lock
 * itself, so none of them may be called by code that already holds it. Ids start at 1, which
 * leaves 0 free to mean any instance in log queries, rules and scripts. Control pointers are
 * stored without ownership, while log entries, failures and values leave as copies.
 */
#include "SimState.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace simctl {
namespace {

// The instance sits beside the public record so that the log can be filtered by control.
struct LogEntry {
  int instance;
  SimCall call;
};

struct FailRule {
  int instance;      // 0: any
  std::string kind;  // "": any
  long dispid;       // -1: any
  Failure failure;
  int count;  // -1: always
};

struct ScriptKey {
  int instance;
  std::string kind;
  long dispid;
  // Orders by instance, then kind, then dispid, as the map needs: {0,"loop",3} < {0,"loop",5} <
  // {1,"",0}.
  bool operator<(const ScriptKey& o) const {
    if (instance != o.instance) return instance < o.instance;
    if (kind != o.kind) return kind < o.kind;
    return dispid < o.dispid;
  }
};

struct State {
  std::mutex mutex;
  int nextId = 1;
  std::map<int, SimControl*> instances;
  std::vector<LogEntry> log;
  std::vector<FailRule> rules;
  std::map<ScriptKey, Value> scripted;
};

State& GetState() {
  // The static is initialised once even when threads race, and the object is not deleted, so calls
  // made during process exit still find it.
  static State* s = new State;  // used until the process ends
  return *s;
}

bool MatchesKind(const std::string& ruleKind, const Kind& kind) {
  return ruleKind.empty() || ruleKind == kind.key;
}

}  // namespace

int AddInstance(SimControl* control) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  // An id is not handed out again after RemoveInstance, so a stale id finds nothing rather than a
  // newer control.
  int id = s.nextId++;
  s.instances[id] = control;
  return id;
}

void RemoveInstance(int id) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.instances.erase(id);
}

std::vector<std::pair<int, SimControl*>> Instances() {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A copy in id order, oldest first, lets the caller walk the list and call back in here without
  // deadlocking on the mutex.
  return {s.instances.begin(), s.instances.end()};
}

// The lock ends on return, so the caller has to keep the control alive while it uses the pointer.
SimControl* FindInstance(int id) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.instances.find(id);
  return it == s.instances.end() ? nullptr : it->second;
}

void Log(int instance, const Kind& kind, long result, const std::string& text) {
  LogEntry e{};
  e.instance = instance;
  e.call.seq = SimCommon_NextSeq();
  e.call.thread = GetCurrentThreadId();
  e.call.result = result;
  std::snprintf(e.call.source, sizeof e.call.source, "control:%s", kind.key);
  // Text longer than the field is cut and still terminated.
  std::snprintf(e.call.text, sizeof e.call.text, "%s", text.c_str());
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.log.push_back(e);
}

int LogCount(int instance) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (instance == 0) return static_cast<int>(s.log.size());
  int n = 0;
  for (const LogEntry& e : s.log)
    if (e.instance == instance) ++n;
  return n;
}

bool LogGet(int instance, int index, SimCall* out) {
  if (out == nullptr || index < 0) return false;
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  int n = 0;
  for (const LogEntry& e : s.log) {
    if (instance != 0 && e.instance != instance) continue;
    // The index counts matching entries only. With entries of instances 1, 2, 1, LogGet(1, 1)
    // skips the second and returns the third.
    if (n++ == index) {
      *out = e.call;
      return true;
    }
  }
  return false;
}

// An empty prefix matches every entry. "put 10" also counts "put 100 ...", which a trailing space
// in the prefix prevents.
int LogCountPrefix(int instance, const char* prefix) {
  if (prefix == nullptr) return 0;
  size_t len = std::strlen(prefix);
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  int n = 0;
  for (const LogEntry& e : s.log)
    if ((instance == 0 || e.instance == instance) && std::strncmp(e.call.text, prefix, len) == 0) ++n;
  return n;
}

void LogClear() {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.log.clear();
}

void AddFailRule(int instance, const char* kind, long dispid, const Failure& failure, int count) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.rules.push_back(FailRule{instance, kind ? kind : "", dispid, failure, count});
}

bool MatchFailRule(int instance, const Kind& kind, long dispid, Failure* out) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Rules are appended, so walking backwards meets the newest first.
  for (auto it = s.rules.rbegin(); it != s.rules.rend(); ++it) {
    if (it->instance != 0 && it->instance != instance) continue;
    if (!MatchesKind(it->kind, kind)) continue;
    if (it->dispid != -1 && it->dispid != dispid) continue;
    *out = it->failure;
    // A count of 2 drops to 1 on the first match and is erased on the second; only positive counts
    // are lowered. A reverse iterator's base() lies one element further on, hence std::next to
    // erase this very rule.
    if (it->count > 0 && --it->count == 0) s.rules.erase(std::next(it).base());
    return true;
  }
  return false;
}

void SetScripted(int instance, const char* kind, long dispid, const Value& value) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  // FindScripted looks up an instance's own value under an empty kind, so such a value must be
  // stored with a null or empty kind.
  s.scripted[ScriptKey{instance, kind ? kind : "", dispid}] = value;
}

bool FindScripted(int instance, const Kind& kind, long dispid, Value* out) {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The instance's own value, then its kind's, then one for every kind.
  const ScriptKey keys[] = {{instance, "", dispid}, {0, kind.key, dispid}, {0, "", dispid}};
  for (const ScriptKey& k : keys) {
    auto it = s.scripted.find(k);
    if (it != s.scripted.end()) {
      *out = it->second;
      return true;
    }
  }
  return false;
}

void ClearScripts() {
  State& s = GetState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.rules.clear();
  s.scripted.clear();
}

}  // namespace simctl
