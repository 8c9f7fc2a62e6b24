// Module calls for tests whose own files include the stand-ins' headers.
#include "BriscaDriver.h"

long ReadCsrThroughModule(unsigned long board) {
  unsigned short csr = 0;
  return brisca_read_csr_rtn(static_cast<unsigned char>(board), &csr);
}
