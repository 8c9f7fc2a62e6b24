#include "RawCall.h"

// esi, edi and ebx are callee-saved, so they survive the call.
asm(R"(
  .text
  .globl _RawCall
_RawCall:
  push %ebp
  mov %esp, %ebp
  push %esi
  push %edi
  push %ebx
  mov 12(%ebp), %esi
  mov 16(%ebp), %ecx
  mov %esp, %edi
1:
  test %ecx, %ecx
  jz 2f
  dec %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  call *8(%ebp)
  mov %edi, %ecx
  sub %esp, %ecx
  mov 16(%ebp), %edx
  shl $2, %edx
  sub %ecx, %edx
  mov 20(%ebp), %ebx
  test %ebx, %ebx
  jz 3f
  mov %edx, (%ebx)
3:
  mov %edi, %esp
  pop %ebx
  pop %edi
  pop %esi
  pop %ebp
  ret
)");
