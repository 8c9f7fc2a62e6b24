// Shared by the settings-group page tests: COM and the stand-in controls set
// up once for the process as a host does (OleInitialize, the controls' class
// objects, AfxEnableControlContainer), the stand-in controls reset around
// every test, and from tests/support the timeline with its entries, window
// texts and a count of their writes, and the thread locale.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "PageText.h"
#include "Timeline.h"
