// Dispatch support: the OLE exceptions are declared in afx.h.
#pragma once

#include <ole2.h>
#include <oleauto.h>

#include "afxwin.h"
