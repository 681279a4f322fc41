// The command-line host `torven`.
#include "torven.h"

int main() { return ITORVEN(TORVEN_HANDSHAKE_A, TORVEN_HANDSHAKE_B); }
