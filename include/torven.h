/* TORVEN: analysis of flexible retaining walls.
 *
 * The library has one entry. The host writes "NAMES.dat" and the input file it names into the
 * working directory, then calls ITORVEN with the agreed handshake pair. One call runs every
 * problem of the input file and returns 0; any other pair returns 1 and touches no file.
 * A numbered stop or a fatal read error ends the host process with its exit code instead. */
#ifndef TORVEN_H
#define TORVEN_H

#include <stdint.h>

#define TORVEN_HANDSHAKE_A 19720411
#define TORVEN_HANDSHAKE_B 4061

#if defined(TORVEN_BUILDING_LIBRARY)
#define TORVEN_EXPORT __attribute__((visibility("default")))
#else
#define TORVEN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

TORVEN_EXPORT int32_t ITORVEN(int32_t a, int32_t b);

#ifdef __cplusplus
}
#endif

#endif
