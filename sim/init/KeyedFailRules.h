// Scripted failures of the store's methods, keyed by (board, axis, index,
// attribute) with -1 as "any". A coordinate the method does not take is
// passed as kNotTaken and matches every rule.
#pragma once

#include "sim_log.hpp"

#include <climits>
#include <mutex>
#include <string>
#include <vector>

namespace siminit {

struct Coordinates {
  long board, axis, index, attribute;
};

constexpr long kNotTaken = LONG_MIN;

class KeyedFailRules {
public:
  void add(const char* operation, const Coordinates& key, long status, int count,
           bool writeOutputs) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back(Rule{operation, key, status, count, writeOutputs});
  }

  // Consumes one use of the first rule that matches.
  bool match(const char* operation, const Coordinates& key, sim::FailRules::Hit* hit) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
      if (it->operation != operation || !Matches(it->key, key)) continue;
      *hit = sim::FailRules::Hit{it->status, it->writeOutputs};
      if (it->count > 0 && --it->count == 0) rules_.erase(it);
      return true;
    }
    return false;
  }

  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.clear();
  }

private:
  struct Rule {
    std::string operation;
    Coordinates key;
    long status;
    int count;  // -1 always
    bool writeOutputs;
  };

  static bool Field(long rule, long call) {
    return rule == -1 || call == kNotTaken || rule == call;
  }
  static bool Matches(const Coordinates& rule, const Coordinates& call) {
    return Field(rule.board, call.board) && Field(rule.axis, call.axis) &&
           Field(rule.index, call.index) && Field(rule.attribute, call.attribute);
  }

  std::mutex mutex_;
  std::vector<Rule> rules_;
};

}  // namespace siminit
