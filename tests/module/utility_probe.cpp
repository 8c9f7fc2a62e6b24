// Child process of the OS-type tests, run under a Windows version that the
// test sets for this executable. Prints what it sees as "key=value" lines:
// GetOSType's result, and with "delete <board>" also DeleteDevice's message
// boxes (answered by the watcher), its result and the driver's log.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DialogWatcher.h"
#include "MotionUtilities.h"
#include "ProbeSupport.h"
#include "sim_driver.h"

int main(int argc, char** argv) {
  std::printf("os_type=%lu\n", GetOSType());
  if (argc >= 3 && std::strcmp(argv[1], "delete") == 0) {
    SimDriver_ClearLog();
    DialogWatcher watcher;
    const long result = DeleteDevice(static_cast<unsigned char>(std::atoi(argv[2])));
    std::printf("boxes=%u\n", static_cast<unsigned>(watcher.seen().size()));
    if (!watcher.seen().empty()) {
      const SeenDialog& box = watcher.seen().front();
      std::printf("text=%s\ncaption=%s\nicon=%s\n", box.text.c_str(), box.caption.c_str(),
                  box.icon.c_str());
    }
    std::printf("result=%ld\ncalls=%s\n", result, probe::DriverCallLine().c_str());
  }
  std::fflush(stdout);
  return 0;
}
