/*
 * Turns a host callback into an event appended to the recorder given as context, and prints events
 * for failed expectations.
 */
#include "CallbackRecorder.h"

#include <ostream>

void __cdecl CallbackRecorder::Callback(char* text, long code, void* context) {
  auto* self = static_cast<CallbackRecorder*>(context);
  if (!self) return;
  CallbackEvent e{code, text == nullptr, "", 0, context};
  // Code 4 carries a number in the pointer itself, so it must not be read as a string.
  if (code == 4)
    e.number = static_cast<long>(reinterpret_cast<intptr_t>(text));
  else if (text)
    e.text = text;
  self->events_.push_back(e);
}

void PrintTo(const CallbackEvent& e, std::ostream* os) {
  *os << "{code " << e.code;
  if (e.code == 4)
    *os << ", number " << e.number;
  else if (e.textIsNull)
    *os << ", null";
  else
    *os << ", \"" << e.text << "\"";
  *os << ", ctx " << e.context << "}";
}
