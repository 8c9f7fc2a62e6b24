// The table of stand-in control kinds. A page that hosts another control
// adds one row to kKinds (ControlKinds.cpp) and its class id to
// sim_control_clsids.h.
#pragma once

#include <windows.h>

namespace simctl {

enum class Call { Put, Get, PutGet, Method };

struct Member {
  long dispid;
  const char* name;
  Call call;
  VARTYPE type;  // of a property; of a method's result (VT_EMPTY: none)
  int argCount;  // a method's arguments (properties: 1 for a put, 0 for a get)
};

struct Kind {
  const char* key;  // at most 7 characters: the log source is "control:<key>"
  const char* name;
  const CLSID* clsid;
  const IID* events;  // the outgoing (source) dispatch interface
  const Member* members;
  int memberCount;
  // dispids whose puts the window shows (-1: the kind has none)
  long boardDispid, axisDispid, indexDispid, resourceDispid;
  // A lamp: the window paints lit or dark by the last boolean put to this
  // dispid, in place of the kind's name and coordinates (-1: not a lamp).
  long lampDispid = -1;
};

const Kind* Kinds();
int KindCount();
const Kind* FindKind(const char* key);
const Kind* FindKind(REFCLSID clsid);
const Member* FindMember(const Kind& kind, long dispid);

}  // namespace simctl
