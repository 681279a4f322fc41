// The library's one exported function.
#include "common/engine.h"
#include "common/failures.h"
#include "run/failure_exit.h"
#include "run/walmain.h"
#include "torven.h"

extern "C" int32_t ITORVEN(int32_t a, int32_t b) {
  if (a != TORVEN_HANDSHAKE_A || b != TORVEN_HANDSHAKE_B) return 1;
  // The state of the engine for the life of the process: every call continues from what the last
  // one left.
  static torven::Engine engine;
  try {
    torven::WALMAIN(engine);
  } catch (const torven::NumberedStop& stop) {
    // WALMAIN's files are closed by now: the unwinding has closed them.
    torven::end_after(stop);
  } catch (const torven::FatalReadError& error) {
    torven::end_after(error);
  }
  return 0;
}
