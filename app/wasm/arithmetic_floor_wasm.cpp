// The arithmetic floor (foundation/arithmetic_floor.h) as a WebAssembly
// module of its own, built with the core's flags, so the benchmarks in Node
// time it beside the core's calls without carrying it in the core.
#include "foundation/arithmetic_floor.h"

extern "C" double qv_arithmetic_floor(double seed) {
  return qv::arithmeticFloor(seed);
}
