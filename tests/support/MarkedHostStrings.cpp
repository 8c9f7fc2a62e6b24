/*
 * Loads a string module from the marked folder and owns its handle until it is freed.
 */
#include "MarkedHostStrings.h"

#include "ChildProcess.h"

const char kHostMark[] = "[ui] ";
const char kInteractiveMark[] = "[mci] ";

MarkedHostStrings::MarkedHostStrings(const char* file)
    : module_(LoadLibraryA((BinFolder() + "marked\\" + file).c_str())) {}

MarkedHostStrings::~MarkedHostStrings() { Free(); }

void MarkedHostStrings::Free() {
  if (module_) FreeLibrary(module_);
  // Lets the destructor call Free again without harm.
  module_ = nullptr;
}
