// Waits that keep a user-interface thread's messages moving while it waits
// for kernel objects. They wait for any one of the objects and return
// WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i or WAIT_FAILED, or 0xFFFFFFFF for a
// timeout (for PumpNonInputMessages: an empty queue) - the same value as
// WAIT_FAILED. They must run on a thread with a message queue: window
// procedures of the thread run inside them.
//
// A WM_QUIT met during a wait is taken off the queue and never dispatched;
// the function the caller called posts it again (the last exit code seen)
// just before it returns, so the thread's own loop still ends.
#pragma once

#include <windows.h>

// Waits until an object is signalled or `timeout` passes without a message
// that the wake mask (0x78 - posted, timer, paint, sent - when null) wakes
// for. Every message of the thread is dispatched once awake; each quiet
// stretch waits the full timeout again.
DWORD WaitWithMessageLoop(const HANDLE* handles, DWORD count, DWORD timeout,
                          const DWORD* wakeMask);

// One pass over the queue that never blocks. The objects are polled before
// each message; input (mouse, keyboard, non-client mouse), WM_CLOSE, WM_QUIT
// and WM_SYSCOMMAND are dropped, everything else is dispatched. A dropped
// message to the active window or one of its children shows the wait cursor
// and sets *waitCursorShown; when an object ends the pass after that, the
// arrow is set back.
DWORD PumpNonInputMessages(const HANDLE* handles, DWORD count, bool* waitCursorShown);

// Waits like WaitWithMessageLoop, woken by every kind of message, with the
// queue served by PumpNonInputMessages; the arrow is set back at the end
// when the wait cursor was shown.
DWORD WaitWithWaitCursor(const HANDLE* handles, DWORD count, DWORD timeout);
