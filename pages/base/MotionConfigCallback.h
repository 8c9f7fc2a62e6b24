// The host's notification function. Caller-cleaned, no result.
//
// Code 4 carries the new feedback type as a number in the text argument
// itself: a host must read `(long)text` for it, never the pointed-to bytes.
#pragma once

typedef void(__cdecl* MotionConfigCallback)(char* text, long code, void* context);

enum MotionConfigCallbackCode : long {
  CALLBACK_NAME_CHANGED = 1,            // text: the name edit's text
  CALLBACK_AXIS_TYPE_CHANGED = 2,       // text: null
  CALLBACK_CONTEXT_HELP = 3,            // text: the help topic, never empty
  CALLBACK_FEEDBACK_TYPE_CHANGED = 4,   // text: the feedback type as a number
  CALLBACK_FEEDBACK_TYPE_COMMITTED = 5, // text: null
};

// The host's function and context as a page holds them; nothing is sent
// while no function is set.
class HostCallback {
public:
  void Set(void* function, void* context) {
    function_ = reinterpret_cast<MotionConfigCallback>(function);
    context_ = context;
  }
  bool IsSet() const { return function_ != nullptr; }
  void Send(long code, char* text) const {
    if (function_) function_(text, code, context_);
  }
  // Code 3, never for an empty topic.
  void SendTopic(const char* topic) const {
    if (topic && topic[0]) Send(CALLBACK_CONTEXT_HELP, const_cast<char*>(topic));
  }

private:
  MotionConfigCallback function_ = nullptr;
  void* context_ = nullptr;
};
