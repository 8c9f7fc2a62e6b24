/*
 * Numbers logged calls from one atomic counter, so callers need no lock.
 */
#define SIMCOMMON_BUILD
#include "sim_common.h"

static volatile LONG g_seq = 0;

SIMCOMMON_API unsigned long __cdecl SimCommon_NextSeq(void) {
  return static_cast<unsigned long>(InterlockedIncrement(&g_seq));
}
