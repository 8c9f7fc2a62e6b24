// Common controls. The controls of the first pages (CProgressCtrl among
// them) are declared with the core in afxwin.h.
#pragma once

#include "afxwin.h"
