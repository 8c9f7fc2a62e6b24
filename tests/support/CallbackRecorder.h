// Records what a page sends through the host callback. Pass `Callback` as
// the function and the recorder itself as the context.
#pragma once

#include <string>
#include <vector>

struct CallbackEvent {
  long code;
  bool textIsNull;
  std::string text;  // copied during the call, for codes 1 and 3
  long number;       // the text pointer's value, for code 4
  void* context;

  bool operator==(const CallbackEvent& o) const {
    return code == o.code && textIsNull == o.textIsNull && text == o.text && number == o.number &&
           context == o.context;
  }
};

class CallbackRecorder {
public:
  static void __cdecl Callback(char* text, long code, void* context);

  void* context() { return this; }
  const std::vector<CallbackEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

  // Convenience for expectations.
  CallbackEvent Text(long code, const std::string& text) { return {code, false, text, 0, this}; }
  CallbackEvent Null(long code) { return {code, true, "", 0, this}; }
  CallbackEvent Number(long code, long value) { return {code, false, "", value, this}; }

private:
  std::vector<CallbackEvent> events_;
};

// Printed by gtest when an expectation fails.
void PrintTo(const CallbackEvent& e, std::ostream* os);
