// Process-wide state of the stand-in controls: the live instances, the log,
// the fail rules and the scripted property values. Every function locks;
// none calls out while locked.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

#include "ControlKinds.h"
#include "sim_common.h"

namespace simctl {

class SimControl;

// The value a get returns.
struct Value {
  VARTYPE vt = VT_EMPTY;  // VT_I4, VT_BOOL or VT_BSTR
  long number = 0;        // VT_I4, VT_BOOL (0 or 1)
  std::string text;       // VT_BSTR (ANSI)
};

struct Failure {
  HRESULT hr;
  bool exception;  // DISP_E_EXCEPTION with this EXCEPINFO
  unsigned short wCode;
  long scode;
  std::string description;
};

int AddInstance(SimControl* control);  // its new id
void RemoveInstance(int id);
std::vector<std::pair<int, SimControl*>> Instances();
SimControl* FindInstance(int id);

void Log(int instance, const Kind& kind, long result, const std::string& text);
int LogCount(int instance);
bool LogGet(int instance, int index, SimCall* out);
int LogCountPrefix(int instance, const char* prefix);
void LogClear();

void AddFailRule(int instance, const char* kind, long dispid, const Failure& failure, int count);
// Consumes one use of the newest rule that matches.
bool MatchFailRule(int instance, const Kind& kind, long dispid, Failure* out);

void SetScripted(int instance, const char* kind, long dispid, const Value& value);
bool FindScripted(int instance, const Kind& kind, long dispid, Value* out);

// Fail rules and scripted values.
void ClearScripts();

}  // namespace simctl
