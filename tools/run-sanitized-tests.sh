#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer in
# build-asan/ and runs it. Any report fails the run; the only leaks let through are the GL
# driver's own at unload, listed in tools/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
mkdir -p build-asan
cc -O2 -c tools/keep-gl-driver.c -o build-asan/keep-gl-driver.o
# The sanitizers make GCC warn about code it cannot see through; warnings are the plain build's
# business, so this one never stops on them.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_BUILD_BENCH=OFF -DZK_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_CXX_STANDARD_LIBRARIES="$PWD/build-asan/keep-gl-driver.o -ldl" >/dev/null
cmake --build build-asan -j"${JOBS:-$(nproc)}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software GL driver is kept loaded by tools/keep-gl-driver.c, so its leak at unload has a
# name the suppressions match. With no sound card ALSA's JACK plugin leaks and is unloaded the
# same way, so this run plays through SDL's dummy driver; the plain run covers the ALSA fallback.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd build-asan
ctest --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 1800
