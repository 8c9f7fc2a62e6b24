// Calls a function through its raw address with 32-bit arguments pushed
// right to left, and reports how many argument bytes the callee popped:
// 4 x n for a callee-cleaned (stdcall) function, 0 for a caller-cleaned one.
// The stack pointer is restored whatever the callee did.
#pragma once

extern "C" long __cdecl RawCall(const void* fn, const unsigned long* args, int count,
                                int* bytesPopped);
