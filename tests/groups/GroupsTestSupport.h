// Shared by the settings-group page tests: the timeline of the store's and
// the controls' logs with its entries, sequence comparison, window texts and
// the thread locale, all from tests/support. COM and the stand-in controls
// are set up once for the process by the control host
// (tests/support/ControlHost.cpp).
#pragma once

#include "PageText.h"
#include "Sequences.h"
#include "Timeline.h"
