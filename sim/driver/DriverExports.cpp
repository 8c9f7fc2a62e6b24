// The driver's exports: each copies its arguments into the log text, applies
// the fail rules, asks the model and logs its result. Nothing escapes to the
// caller but a status.
#include "DriverModel.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

using namespace simdrv;

namespace {

// The attribute stands on a separate declaration because GCC does not accept it in this position
// on a definition. It makes the compiler check the arguments, from the second on, against the
// format string, so a std::string has to be passed as c_str().
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char text[1024];
  va_list ap;
  va_start(ap, fmt);
  // Output beyond 1023 characters is cut, so a long path, data block or axis list shortens the log
  // text instead of overrunning the array.
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  return text;
}

// A byte passed through "..." would be promoted to int; this makes it the unsigned that %u
// expects.
unsigned u(unsigned char b) { return b; }

// Only the presence of a pointer is logged, since addresses differ from run to run and would make
// log texts impossible to compare.
const char* buf(const void* p) { return p ? "buf" : "null"; }
const char* ptr(const void* p) { return p ? "ptr" : "null"; }

// Runs while the log text is built, before the model is asked, so the log shows the value the
// caller passed in and not the one written back.
std::string inout(const unsigned long* p) { return p ? std::to_string(*p) : "null"; }

// length is an upper limit: reading stops at the first zero byte or after length characters, so
// the string need not be terminated. "abc", a zero byte and "zz" with length 6 give "abc" in
// quotes.
std::string text(const char* s, unsigned long length) {
  if (!s) return "null";
  return "\"" + std::string(s, strnlen(s, length)) + "\"";
}

// Here length is exact: unlike text(), this reads all length bytes, so the caller has to supply
// that many.
std::string bytes(const char* s, unsigned long length) {
  if (!s) return "null";
  return "\"" + std::string(s, length) + "\"";
}

// `subkey`: the second key of a keyed fail rule (SimDriver_FailCallAt).
template <class Body>
long call(const char* name, long key, const std::string& args, Body&& body, long subkey = -1) {
  try {
    sim::FailRules::Hit hit{};
    // The rules are asked before the model, so a scripted failure can keep the call from having
    // any effect on it.
    const bool scripted = failRules().match(name, key, &hit, subkey);
    long status = scripted ? hit.status : 0;
    // Without a rule the body runs and its status counts. A rule without write_outputs skips the
    // body and leaves the caller's outputs untouched. A rule with it runs the body for its effects
    // but keeps the scripted status: if the rule says -5 and the body returns 0, both the log and
    // the caller get -5.
    if (!scripted || hit.write_outputs) {
      const long s = body();
      if (!scripted) status = s;
    }
    // Logged after the body, so the entry carries the final status. The arguments go in through
    // %s, so a percent sign in a path is not taken for a conversion.
    callLog().add(status, "%s(%s)", name, args.c_str());
    return status;
  } catch (...) {
    // An exception from the rules, the model or the log becomes a status here, as it must not
    // unwind into a C caller. If the body throws, no entry is logged.
    return SIMDRIVER_E_INTERNAL;
  }
}

}  // namespace

extern "C" {

long __stdcall brisca_get_motion_board_info(unsigned char board, unsigned long info,
                                            unsigned long* value) {
  // __func__ is evaluated in the export itself and so gives the name used for both the rules and
  // the log: board 2 with info 7 is logged as brisca_get_motion_board_info(2,7). The lambda may
  // capture by reference because call() runs it before returning.
  return call(__func__, board, format("%u,%lu", u(board), info),
              [&] { return model().boardInfo(board, info, value); });
}

long __stdcall brisca_get_motion_board_name(unsigned char board, char* buffer,
                                            unsigned long* length) {
  return call(__func__, board, format("%u,%s,%s", u(board), buf(buffer), inout(length).c_str()),
              [&] { return model().boardName(board, buffer, length); });
}

long __stdcall brisca_read_csr_rtn(unsigned char board, unsigned short* csr) {
  return call(__func__, board, format("%u", u(board)),
              [&] { return model().readCsr(board, csr); });
}

long __stdcall brisca_read_mcs_rtn(unsigned char board, unsigned short* mcs) {
  return call(__func__, board, format("%u", u(board)),
              [&] { return model().readMcs(board, mcs); });
}

long __stdcall brisca_read_axis_status_rtn(unsigned char board, unsigned char axisResource,
                                           unsigned short* status) {
  // The axis appears in the text but is not passed to the fail rules, so a rule cannot single out
  // one axis of a board.
  return call(__func__, board, format("%u,%u", u(board), u(axisResource)),
              [&] { return model().axisStatus(board, axisResource, status); });
}

long __stdcall brisca_self_test(unsigned char board) {
  return call(__func__, board, format("%u", u(board)), [&] { return model().present(board); });
}

long __stdcall brisca_reset_2629(unsigned char board) {
  return call(__func__, board, format("%u", u(board)),
              [&] { return model().resetBoard(board); });
}

long __stdcall brisca_get_resource_information(unsigned long* ioAddresses, unsigned long* table2,
                                               unsigned long* table3, unsigned long* irqs,
                                               unsigned long count) {
  // There is no board argument, so rules for this export have to use key 0.
  return call(__func__, 0,
              format("%s,%s,%s,%s,%lu", buf(ioAddresses), buf(table2), buf(table3), buf(irqs),
                     count),
              [&] {
                // Gathers the pointers in parameter order so that the model can treat them as one
                // array. They are not checked here; null ones are passed on as they are.
                unsigned long* tables[4] = {ioAddresses, table2, table3, irqs};
                return model().resourceInfo(tables, count);
              });
}

long __stdcall brisca_verifyaddr(unsigned char board, unsigned short ioAddress,
                                 unsigned short boardType) {
  // The model gets the board alone; the address and board type are only logged.
  return call(__func__, board, format("%u,%u,%u", u(board), ioAddress, boardType),
              [&] { return model().verifyAddr(board); });
}

long __stdcall brisca_read_addr_arrays(unsigned short* table1, unsigned short* table2,
                                       unsigned short* table3, unsigned long count) {
  return call(__func__, 0, format("%s,%s,%s,%lu", buf(table1), buf(table2), buf(table3), count),
              [&] {
                unsigned short* tables[3] = {table1, table2, table3};
                return model().readAddr(tables, count);
              });
}

long __stdcall brisca_write_addr_arrays(unsigned short* table1, unsigned short* table2,
                                        unsigned short* table3, unsigned long count) {
  return call(__func__, 0, format("%s,%s,%s,%lu", buf(table1), buf(table2), buf(table3), count),
              [&] {
                unsigned short* tables[3] = {table1, table2, table3};
                return model().writeAddr(tables, count);
              });
}

long __stdcall brisca_read_registry_rtn(unsigned char board, unsigned short index,
                                        BriscaObjectRecord* record) {
  return call(__func__, board, format("%u,%u", u(board), index), [&] {
    // Inside the lambda __func__ would name the lambda's own operator, so the export's name is
    // written out and has to be changed along with it. sizeof does not evaluate its operand, so a
    // null record is not dereferenced here. The index is also the subkey, which lets a rule fail
    // one record of a board.
    return model().readOutputs("brisca_read_registry_rtn", board, index, {{record, sizeof *record}});
  }, index);
}

long __stdcall brisca_read_description_rtn(unsigned char board, unsigned short object,
                                           char* buffer) {
  return call(__func__, board, format("%u,%u,%s", u(board), object, buf(buffer)),
              [&] { return model().readDescription(board, object, buffer); }, object);
}

long __stdcall brisca_load_description(unsigned char board, unsigned short object,
                                       const char* text) {
  // No subkey is passed, unlike in the matching read, so a rule here is chosen by board and not by
  // object.
  return call(__func__, board, format("%u,%u,%s", u(board), object, sim::quote(text).c_str()),
              [&] { return model().loadDescription(board, object, text); });
}

long __stdcall brisca_read_program_status_rtn(unsigned char board, unsigned short program,
                                              unsigned short* state) {
  return call(__func__, board, format("%u,%u", u(board), program), [&] {
    return model().readOutputs("brisca_read_program_status_rtn", board, program, {{state, sizeof *state}});
  }, program);
}

long __stdcall brisca_check_buffer_rtn(unsigned char board, unsigned short buffer,
                                       unsigned long* out1, unsigned short* state,
                                       unsigned long* out2) {
  return call(__func__, board, format("%u,%u", u(board), buffer), [&] {
    // Each output travels with its own size, because the widths differ: 4, 2 and 4 bytes on
    // Windows.
    return model().readOutputs("brisca_check_buffer_rtn", board, buffer,
                               {{out1, sizeof *out1}, {state, sizeof *state}, {out2, sizeof *out2}});
  }, buffer);
}

long __stdcall brisca_object_mem_manage(unsigned char board, unsigned short object,
                                        unsigned short operation) {
  // Object and operation are only logged, and the model is asked about nothing but the board. The
  // program run, stop, pause and auto-start exports below work the same way.
  return call(__func__, board, format("%u,%u,%u", u(board), object, operation),
              [&] { return model().present(board); });
}

long __stdcall brisca_run_prog(unsigned char board, unsigned short program) {
  return call(__func__, board, format("%u,%u", u(board), program),
              [&] { return model().present(board); });
}

long __stdcall brisca_stop_prog(unsigned char board, unsigned short program) {
  return call(__func__, board, format("%u,%u", u(board), program),
              [&] { return model().present(board); });
}

long __stdcall brisca_pause_prog(unsigned char board, unsigned short program) {
  return call(__func__, board, format("%u,%u", u(board), program),
              [&] { return model().present(board); });
}

long __stdcall brisca_enable_auto_start(unsigned char board, unsigned char enable,
                                        unsigned short program) {
  return call(__func__, board, format("%u,%u,%u", u(board), u(enable), program),
              [&] { return model().present(board); });
}

long __stdcall brisca_getu32(unsigned char board, unsigned char space, unsigned long address,
                             unsigned long* value) {
  return call(__func__, board, format("%u,%u,%lu", u(board), u(space), address), [&] {
    // The model looks values up by a signed index, so with Windows' 32-bit long an address from
    // 0x80000000 up arrives negative, and 0xFFFFFFFF as -1. The space is logged but not passed on.
    return model().readOutputs("brisca_getu32", board, static_cast<long>(address),
                               {{value, sizeof *value}});
  });
}

long __stdcall brisca_get_error_description(unsigned char zero, long status,
                                            unsigned short commandId, unsigned short resourceId,
                                            char* buffer, unsigned long* size) {
  // The first argument serves as the rule key. The status to be described is an input and is
  // separate from the status this call returns; the command and resource ids are only logged.
  return call(__func__, zero,
              format("%u,%ld,%u,%u,%s,%s", u(zero), status, commandId, resourceId, buf(buffer),
                     inout(size).c_str()),
              [&] { return model().errorDescription(status, buffer, size); });
}

long __stdcall brisca_get_last_error(unsigned char board, unsigned short* commandId,
                                     unsigned short* resourceId, long* errorCode) {
  return call(__func__, board, format("%u", u(board)),
              [&] { return model().lastError(board, commandId, resourceId, errorCode); });
}

long __stdcall brisca_initialize_callback(unsigned char board, BriscaProgressCallback callback,
                                          void* context) {
  // A function pointer does not convert to void* implicitly, hence the cast, which serves only the
  // null test in ptr().
  return call(__func__, board,
              format("%u,%s,%s", u(board), ptr(reinterpret_cast<void*>(callback)), ptr(context)),
              [&] { return model().registerCallback(board, callback, context); });
}

long __stdcall brisca_initialize_controller(unsigned char board, const char* settingsName) {
  // The bracket spans the rule check and the logging too, so a scripted failure also passes
  // through it. call() turns an exception from the model into a status, so leaveBlockingCall() is
  // still reached then.
  model().enterBlockingCall();
  const long status = call(__func__, board,
                           format("%u,%s", u(board), sim::quote(settingsName).c_str()),
                           [&] { return model().initialize(board); });
  model().leaveBlockingCall();
  return status;
}

long __stdcall brisca_initialize_stop(unsigned char board) {
  try {
    // This export does not use call(), which logs only after the body has returned; here the entry
    // has to be written from within the model's stop. The text is built beforehand so that the
    // callback only has to add it.
    const std::string text = format("%s(%u)", __func__, u(board));
    sim::FailRules::Hit hit{};
    const bool scripted = failRules().match(__func__, board, &hit);
    // A rule without write_outputs returns before the model is asked, so a running initialisation
    // is not stopped.
    if (scripted && !hit.write_outputs) {
      callLog().add_text(hit.status, text);
      return hit.status;
    }
    // Logged before the stopped call wakes, so the log shows the stop first.
    const long status = model().stopInitialize(
        board, [&](long s) { callLog().add_text(scripted ? hit.status : s, text); });
    // The same choice as in the callback, so the log and the caller see the same status.
    return scripted ? hit.status : status;
  } catch (...) {
    return SIMDRIVER_E_INTERNAL;
  }
}

long __stdcall brisca_verify_ORRERY_resource(unsigned char board) {
  return call(__func__, board, format("%u", u(board)), [&] { return model().present(board); });
}

long __stdcall brisca_remove_all_lumera_axes(unsigned char board) {
  return call(__func__, board, format("%u", u(board)),
              [&] { return model().removeAxes(board); });
}

long __stdcall brisca_add_lumera_device(unsigned char board, LumeraAxisRecord* records,
                                        unsigned long count) {
  // Null, an empty array and a filled one stay distinct in the log: null, [] and [{...},{...}].
  // The records are read here, before the rules and the model's own checks, so a non-null pointer
  // must have count records behind it.
  std::string list = "null";
  if (records) {
    list = "[";
    for (unsigned long i = 0; i < count; ++i) {
      const LumeraAxisRecord& r = records[i];
      list += format("%s{%u,%lu,%lu,%s}", i ? "," : "", u(r.axisId), r.axisType, r.deviceId,
                     sim::quote(r.name).c_str());
    }
    list += "]";
  }
  return call(__func__, board, format("%u,%s,%lu", u(board), list.c_str(), count),
              [&] { return model().addAxes(board, records, count); });
}

long __stdcall lumera_read_file(unsigned char board, const char* path, unsigned long pathLength,
                                char* buffer, unsigned long capacity, unsigned long* bytesRead) {
  // A null path becomes an empty string only so that p can be built; the body refuses the null
  // itself.
  const std::string p = path ? std::string(path, strnlen(path, pathLength)) : std::string();
  model().enterBlockingCall();
  const long status =
      call(__func__, board,
           format("%u,%s,%lu,%s,%lu", u(board), text(path, pathLength).c_str(), pathLength,
                  buf(buffer), capacity),
           [&] {
             // Checked inside the body so that the refusal is logged and a fail rule still comes
             // first. Both returns need the same type, as the lambda's return type is deduced.
             if (!path) return SIMDRIVER_E_NULL_POINTER;
             return model().readFile(board, p, buffer, capacity, bytesRead);
           });
  model().leaveBlockingCall();
  return status;
}

long __stdcall lumera_write_file(unsigned char board, const char* path, unsigned long pathLength,
                                 const char* data, unsigned long dataLength) {
  const std::string p = path ? std::string(path, strnlen(path, pathLength)) : std::string();
  return call(__func__, board,
              format("%u,%s,%lu,%s,%lu", u(board), text(path, pathLength).c_str(), pathLength,
                     bytes(data, dataLength).c_str(), dataLength),
              [&] {
                // Null data is accepted with length 0 and writes an empty string; null data with
                // length 5 is refused.
                if (!path || (!data && dataLength)) return SIMDRIVER_E_NULL_POINTER;
                // The string is built with its length, so zero bytes in the data reach the model,
                // though the log text ends at the first one.
                return model().writeFile(board, p,
                                         data ? std::string(data, dataLength) : std::string());
              });
}

}  // extern "C"
