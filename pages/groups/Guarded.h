// Calls into a hosted control stand in guards: a failed call (the class
// library's exception, or any other) is dropped and ends its group, and the
// page goes on after the guard.
#pragma once

#include <afx.h>

#include <utility>

// Runs `calls`; true when they all returned, false when one threw.
template <class F>
bool Guarded(F&& calls) noexcept {
  try {
    std::forward<F>(calls)();
    return true;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return false;
}
