// Child process of the binder tests. Run from a folder that lacks one of the
// outside libraries (or holds a partial one), it calls every function of the
// given library with sentinel out-parameters and prints one line per call:
//   <name> <result> <touched|untouched>
// With "restore <source-file>" it then copies the library into its folder
// and prints the same lines again, so the parent sees the next call succeed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BriscaDriver.h"
#include "LazyLibrary.h"

namespace {

// Calls the functions of one library in a fixed order and reports each result, along with whether
// the call wrote to its outputs. Output cells are first filled with a known pattern, and a
// difference afterwards counts as touched. The first argument selects the probe list, which Run
// goes through and prints. With "restore" the missing file is copied in and the same list runs
// again in the same process, so a binder that remembered its first failure would show it. The exit
// code tells the parent whether the steps around the calls worked.
const unsigned long S = 0xA5A5A5A5;
// The 16-bit pattern repeats the same byte as the 32-bit one, as does the memset over the registry
// record, so any of them can be compared byte by byte or cell by cell.
const unsigned short S16 = 0xA5A5;

struct Probe {
  const char* name;
  // Returns the function's result and sets touched. Probes of functions without output parameters
  // set it to false, and functions that return nothing report 0.
  std::function<long(bool& touched)> call;
};

// Counts elements, not bytes, and stops at the first difference. T is deduced from the pointer and
// from the sentinel, so both must have the same type; this is why the record probe casts 0xA5 to
// unsigned char. A callee that writes the sentinel value itself goes unnoticed.
template <typename T>
bool Changed(const T* p, size_t n, T sentinel) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != sentinel) return true;
  return false;
}

// The names are the keys by which the parent looks up results, so they must match the ones used
// there. Lengths that are also inputs start at the real capacity: the board name probe passes 8
// and counts any other value, or a changed buffer, as touched.
std::vector<Probe> DriverProbes() {
  return {
      {"brisca_get_motion_board_info", [](bool& t) { unsigned long v = S; long r = brisca_get_motion_board_info(1, 1100, &v); t = v != S; return r; }},
      {"brisca_get_motion_board_name", [](bool& t) { char b[8]; memset(b, 'x', 8); unsigned long n = 8; long r = brisca_get_motion_board_name(1, b, &n); t = n != 8 || Changed(b, 8, 'x'); return r; }},
      {"brisca_read_csr_rtn", [](bool& t) { unsigned short v = S16; long r = brisca_read_csr_rtn(1, &v); t = v != S16; return r; }},
      {"brisca_read_mcs_rtn", [](bool& t) { unsigned short v = S16; long r = brisca_read_mcs_rtn(1, &v); t = v != S16; return r; }},
      {"brisca_read_axis_status_rtn", [](bool& t) { unsigned short v = S16; long r = brisca_read_axis_status_rtn(1, 1, &v); t = v != S16; return r; }},
      {"brisca_self_test", [](bool& t) { t = false; return brisca_self_test(1); }},
      {"brisca_reset_2629", [](bool& t) { t = false; return brisca_reset_2629(1); }},
      {"brisca_get_resource_information", [](bool& t) {
         unsigned long a[32], b[32], c[32], d[32];
         // The array names decay to pointers in the braced list, which lets one loop fill all
         // four.
         for (auto* p : {a, b, c, d}) for (int i = 0; i < 32; ++i) p[i] = S;
         long r = brisca_get_resource_information(a, b, c, d, 32);
         // A write to a single element of any one array is enough to count as touched.
         t = Changed(a, 32, S) || Changed(b, 32, S) || Changed(c, 32, S) || Changed(d, 32, S);
         return r; }},
      {"brisca_verifyaddr", [](bool& t) { t = false; return brisca_verifyaddr(1, 0x300, 2); }},
      {"brisca_read_addr_arrays", [](bool& t) {
         unsigned short a[32], b[32], c[32];
         for (auto* p : {a, b, c}) for (int i = 0; i < 32; ++i) p[i] = S16;
         long r = brisca_read_addr_arrays(a, b, c, 32);
         t = Changed(a, 32, S16) || Changed(b, 32, S16) || Changed(c, 32, S16);
         return r; }},
      {"brisca_write_addr_arrays", [](bool& t) {
         // These arrays are inputs, so they are zeroed to give the call defined values and are not
         // compared afterwards.
         unsigned short a[32] = {}, b[32] = {}, c[32] = {};
         t = false; return brisca_write_addr_arrays(a, b, c, 32); }},
      {"brisca_read_registry_rtn", [](bool& t) { BriscaObjectRecord rec; memset(&rec, 0xA5, sizeof rec); long r = brisca_read_registry_rtn(1, 0, &rec); t = Changed(reinterpret_cast<unsigned char*>(&rec), sizeof rec, (unsigned char)0xA5); return r; }},
      {"brisca_read_description_rtn", [](bool& t) { char b[36]; memset(b, 'x', 36); long r = brisca_read_description_rtn(1, 1, b); t = Changed(b, 36, 'x'); return r; }},
      {"brisca_load_description", [](bool& t) { t = false; return brisca_load_description(1, 1, "text"); }},
      {"brisca_read_program_status_rtn", [](bool& t) { unsigned short v = S16; long r = brisca_read_program_status_rtn(1, 1, &v); t = v != S16; return r; }},
      {"brisca_check_buffer_rtn", [](bool& t) { unsigned long a = S, c = S; unsigned short b = S16; long r = brisca_check_buffer_rtn(1, 1, &a, &b, &c); t = a != S || b != S16 || c != S; return r; }},
      {"brisca_object_mem_manage", [](bool& t) { t = false; return brisca_object_mem_manage(1, 1, 0); }},
      {"brisca_run_prog", [](bool& t) { t = false; return brisca_run_prog(1, 1); }},
      {"brisca_stop_prog", [](bool& t) { t = false; return brisca_stop_prog(1, 1); }},
      {"brisca_pause_prog", [](bool& t) { t = false; return brisca_pause_prog(1, 1); }},
      {"brisca_enable_auto_start", [](bool& t) { t = false; return brisca_enable_auto_start(1, 1, 1); }},
      {"brisca_getu32", [](bool& t) { unsigned long v = S; long r = brisca_getu32(1, 0, 0x300, &v); t = v != S; return r; }},
      {"brisca_get_error_description", [](bool& t) { unsigned long n = S; long r = brisca_get_error_description(0, -70001, 0, 0, nullptr, &n); t = n != S; return r; }},
      {"brisca_get_last_error", [](bool& t) { unsigned long a = S, b = S; long c = (long)S; long r = brisca_get_last_error(1, &a, &b, &c); t = a != S || b != S || c != (long)S; return r; }},
      {"brisca_initialize_callback", [](bool& t) { t = false; return brisca_initialize_callback(1, nullptr, nullptr); }},
      {"brisca_initialize_controller", [](bool& t) { t = false; return brisca_initialize_controller(1, ""); }},
      {"brisca_initialize_stop", [](bool& t) { t = false; return brisca_initialize_stop(1); }},
      {"brisca_verify_ORRERY_resource", [](bool& t) { t = false; return brisca_verify_ORRERY_resource(1); }},
      {"brisca_remove_all_lumera_axes", [](bool& t) { t = false; return brisca_remove_all_lumera_axes(1); }},
      {"brisca_add_lumera_device", [](bool& t) { t = false; return brisca_add_lumera_device(1, nullptr, 0); }},
      {"lumera_read_file", [](bool& t) { char b[16]; memset(b, 'x', 16); unsigned long n = S; long r = lumera_read_file(1, "c:\\f", 5, b, 16, &n); t = n != S || Changed(b, 16, 'x'); return r; }},
      {"lumera_write_file", [](bool& t) { t = false; return lumera_write_file(1, "c:\\f", 4, "ab", 2); }},
  };
}

// The order keeps the access brackets balanced. Ordinal 29 opens one, the ordinal 4 probe opens
// and closes its own inside it, and ordinal 30 closes the first, so the depth goes 1, 2, 1, 0. An
// object handed out by ordinal 31 is released at once, after its pointer has been noted as
// touched.
std::vector<Probe> InitProbes() {
  return {
      {"ordinal31", [](bool& t) { IUnknown* u = nullptr; long r = GetConfigurationObject(&u); t = u != nullptr; if (u) u->Release(); return r; }},
      {"ordinal29", [](bool& t) { t = false; BeginAttributeAccess(); return 0L; }},
      {"ordinal4", [](bool& t) { BeginAttributeAccess(); long v = (long)S; long r = GetBoardAttribute(1, 0, 284, &v); EndAttributeAccess(); t = v != (long)S; return r; }},
      {"ordinal30", [](bool& t) { t = false; EndAttributeAccess(); return 0L; }},
  };
}

// The function has no output parameter, so its result is all the parent can judge.
std::vector<Probe> FirmwareProbes() {
  return {{"CheckFirmwareVersion", [](bool& t) { t = false; return CheckFirmwareVersion(1); }}};
}

// Can be called repeatedly with one list, because each probe sets up its own output cells and no
// pattern is left over from the run before.
void Run(const std::vector<Probe>& probes) {
  for (const auto& p : probes) {
    bool touched = false;
    long r = p.call(touched);
    std::printf("%s %ld %s\n", p.name, r, touched ? "touched" : "untouched");
  }
  // Output to a pipe is buffered in full, so flushing here hands over the lines before the copy
  // and the second run; a crash there would not lose them.
  std::fflush(stdout);
}

}  // namespace

// Exit code 2 means a missing or unknown library name, 3 that the program's folder could not be
// found, and 4 that the copy failed. Results of the probed functions do not affect the code.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string which = argv[1];
  std::vector<Probe> probes = which == "driver"     ? DriverProbes()
                              : which == "init"     ? InitProbes()
                              : which == "firmware" ? FirmwareProbes()
                                                    : std::vector<Probe>();
  // An unknown name leads to an empty list, which is refused here instead of passing as a run
  // without failures.
  if (probes.empty()) return 2;
  Run(probes);
  // Needs the source path as a third argument; without it the program ends after the first run
  // with code 0.
  if (argc >= 4 && std::string(argv[2]) == "restore") {
    char folder[MAX_PATH];
    if (!GetOwnFolder(folder, sizeof folder)) return 3;
    // The file name is appended directly, so the folder has to end with a backslash.
    std::string target = std::string(folder) + (which == "driver" ? "Brisca32.dll"
                                                : which == "init" ? "VOMCInit.dll"
                                                                  : "BriscaDown.dll");
    // FALSE lets the copy replace a file of that name, such as a partial library.
    if (!CopyFileA(argv[3], target.c_str(), FALSE)) return 4;
    // This single word on its own line is the mark by which the parent tells the first run from
    // the second.
    std::printf("restored\n");
    Run(probes);
  }
  return 0;
}
