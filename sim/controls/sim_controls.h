// Scripting API of the stand-in controls (SimControls.dll): in-process COM
// controls, one generic class parameterised by a table of kinds
// (ControlKinds.cpp: name, class id, dispatch members, coordinates). Tests
// and the demo link the import library; the module never does.
//
// Each kind's object offers IDispatch (by dispatch id; GetIDsOfNames knows
// the member names), IConnectionPointContainer with one connection point
// for its events (IDispatch sinks; IProvideClassInfo2::GetGUID names the
// event interface), IPersistStreamInit (the start-up data), IOleObject
// (SetClientSite, DoVerb, Close) and IOleInPlaceObject (GetWindow,
// SetObjectRects, InPlaceDeactivate). DoVerb(OLEIVERB_INPLACEACTIVATE or
// OLEIVERB_SHOW) creates the control's window as a child of the given
// parent at the given rectangle; Close destroys it. The window paints the
// kind's name and the board, axis, index and resource it was given; the
// lamp kind ("lamp", the GV button) paints a lit or a dark lamp by the last
// value put to its member 2 "Value". No kind uses a timer.
//
// Dispatch: a dispid of the kind's table is accepted with its kind of call
// (put, get, method) and argument count; anything else is answered
// DISP_E_MEMBERNOTFOUND or DISP_E_BADPARAMCOUNT (a put without the named
// argument DISPID_PROPERTYPUT: DISP_E_PARAMNOTFOUND). A get returns the
// scripted value, else the value last put to that dispid, else 0 / FALSE /
// "" by the member's type. Fail rules are checked first.
//
// Log: one entry per call, appended when it returns (result = its HRESULT),
// in the process-wide sequence (sim_common.h), source "control:<kind key>",
// text:
//   put 10 BoardID(5)        method 12 Apply(1)       get 3 AxisInfo()
//   method 13 ResetSettings()                         put 99 ?(1)
//   (an unknown dispid has the name "?")
// The verb is put, putref, get, method, or "method|get" for both flags.
// Arguments in call order: VT_I4 in decimal, VT_BSTR in double quotes
// (ANSI), VT_BOOL as TRUE (VARIANT_TRUE) or FALSE (0) or BOOL(n) for another
// value, any other type as value:TYPE (5:I2, 1.5:R8, 7:UI1, 3:R4) or
// vt<n> when it has no text form. A put without the named argument
// DISPID_PROPERTYPUT ends in " unnamed".
// The control also logs its life: load(0,768,12277,10504) (the start-up data
// as little-endian DWORDs; load(<n> bytes) when n is not a multiple of 4),
// initnew(), activate(), close(), and each event it fires:
// event 2("::/x.html") with the result the sinks gave.
#pragma once

#include <windows.h>

#include "sim_common.h"
#include "sim_control_clsids.h"

#ifdef SIMCONTROLS_BUILD
#define SIMCONTROLS_API extern "C" __declspec(dllexport)
#else
#define SIMCONTROLS_API extern "C" __declspec(dllimport)
#endif

struct SimControlKindInfo {
  char key[8];    // the log's source is "control:<key>"
  char name[64];  // "Control Loop Settings"
  CLSID clsid;
};

struct SimControlInfo {
  int instance;  // > 0, never reused in the process
  char key[8];
  char name[64];
  CLSID clsid;
  HWND hwnd;    // the control's window; null before DoVerb and after Close
  HWND parent;  // its parent window
  int ctrlId;   // the window's id (GetDlgCtrlID), 0 without a window
  int loaded;   // 0 nothing yet, 1 Load, 2 InitNew
  unsigned long startupSize;       // bytes of the start-up data
  unsigned char startup[64];       // its first bytes
  unsigned long startupWords[4];   // its first four little-endian DWORDs (0 past the end)
  long board, axis, index, resource;  // last values put to the kind's coordinate dispids
  int boardSet, axisSet, indexSet, resourceSet;  // 1 once put
  int connections;  // event sinks advised now
};

// Functions returning int give 1 on success and 0 for a bad argument (an
// unknown instance or kind, a null pointer), unless said otherwise.
// `kind` arguments are kind keys ("loop", "test"); null means every kind.

// ---- class objects for this process (CoRegisterClassObject,
// CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE) on the calling thread, which has
// initialised COM. Registering twice is harmless. 0 when one failed.
SIMCONTROLS_API int __cdecl SimControls_RegisterAll(void);
SIMCONTROLS_API void __cdecl SimControls_RevokeAll(void);

// Clears the log, the fail rules and the scripted property values; live
// instances keep living with their windows, coordinates and start-up data.
SIMCONTROLS_API void __cdecl SimControls_Reset(void);

// ---- kinds
SIMCONTROLS_API int __cdecl SimControls_KindCount(void);
SIMCONTROLS_API int __cdecl SimControls_GetKind(int index, SimControlKindInfo* out);
SIMCONTROLS_API int __cdecl SimControls_FindKind(const char* key, SimControlKindInfo* out);

// ---- instances
SIMCONTROLS_API int __cdecl SimControls_LiveCount(void);
// Writes up to `capacity` instance ids (oldest first); returns the number live.
SIMCONTROLS_API int __cdecl SimControls_ListInstances(int* ids, int capacity);
// The live instance whose window is the child `ctrlId` of `parent`, or 0.
SIMCONTROLS_API int __cdecl SimControls_FindInstance(HWND parent, int ctrlId);
// The live instance with this window, or 0.
SIMCONTROLS_API int __cdecl SimControls_FromWindow(HWND hwnd);
SIMCONTROLS_API int __cdecl SimControls_GetInfo(int instance, SimControlInfo* out);

// ---- log; instance 0 means every instance's entries, in sequence order
SIMCONTROLS_API int __cdecl SimControls_CallCount(int instance);
SIMCONTROLS_API int __cdecl SimControls_GetCall(int instance, int index, SimCall* out);
// Number of entries whose text starts with `prefix`.
SIMCONTROLS_API int __cdecl SimControls_CountCalls(int instance, const char* prefix);
SIMCONTROLS_API void __cdecl SimControls_ClearLog(void);

// ---- scripted failures: the next `count` calls (-1: always) of `dispid`
// (-1: any) on `instance` (0: every instance of `kind`) fail with `hr`
// (returned from Invoke; for DISP_E_EXCEPTION the EXCEPINFO has wCode 0,
// scode E_FAIL and a description naming the dispid). The newest rule that
// matches is used.
SIMCONTROLS_API int __cdecl SimControls_FailDispid(int instance, const char* kind, long dispid,
                                                   long hr, int count);
// The same with DISP_E_EXCEPTION and this EXCEPINFO (source "SimControls").
SIMCONTROLS_API int __cdecl SimControls_FailDispidException(int instance, const char* kind,
                                                            long dispid, unsigned short wCode,
                                                            long scode, const char* description,
                                                            int count);

// ---- scripted property gets (instance 0: every instance of `kind`; an
// instance's own value wins over its kind's)
SIMCONTROLS_API int __cdecl SimControls_SetPropertyLong(int instance, const char* kind, long dispid,
                                                        long value);
SIMCONTROLS_API int __cdecl SimControls_SetPropertyBool(int instance, const char* kind, long dispid,
                                                        int value);
SIMCONTROLS_API int __cdecl SimControls_SetPropertyText(int instance, const char* kind, long dispid,
                                                        const char* text);

// ---- events: fires `dispid` to every connected sink, synchronously on the
// calling thread. `argTypes` lists the arguments that follow, in call order:
// 's' const char* (sent as VT_BSTR), 'l' long (VT_I4), 'b' BOOL (VT_BOOL),
// 'd' double (VT_R8). Returns the first failed result of a sink, else S_OK;
// S_FALSE when no sink is connected; E_INVALIDARG for an unknown instance or
// type letter.
SIMCONTROLS_API long __cdecl SimControls_FireEvent(int instance, long dispid, const char* argTypes,
                                                   ...);
