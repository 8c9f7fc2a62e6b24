#include "MarkedHostStrings.h"

#include "ChildProcess.h"

const char kHostMark[] = "[ui] ";

MarkedHostStrings::MarkedHostStrings()
    : module_(LoadLibraryA((BinFolder() + "marked\\VOMotionUI.orx").c_str())) {}

MarkedHostStrings::~MarkedHostStrings() { Free(); }

void MarkedHostStrings::Free() {
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
}
