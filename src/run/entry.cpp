#include "torven.h"

extern "C" int32_t ITORVEN(int32_t a, int32_t b) {
  if (a != TORVEN_HANDSHAKE_A || b != TORVEN_HANDSHAKE_B) return 1;
  return 0;
}
