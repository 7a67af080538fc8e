// FuzzCheck: the one assertion fuzz targets use. A broken round trip is reported and aborts, so
// libFuzzer keeps the input and the replay test fails on it.
#pragma once
#include <cstdio>
#include <cstdlib>

#define ZK_FUZZ_CHECK(cond)                                                             \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "%s:%d: round trip broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)
