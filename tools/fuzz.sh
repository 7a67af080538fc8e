#!/usr/bin/env bash
# Builds every libFuzzer target under fuzz/ with clang, ASan and UBSan in build-fuzz/ and runs
# each for SECONDS (default 60), starting from its corpus in fuzz/corpus/<name>/. Prints the
# executions per target; a crash leaves its input in build-fuzz/crashes/<name>/ and fails.
#   bash tools/fuzz.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash tools/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRKALO_FUZZ=ON \
  -DZK_BUILD_TESTS=OFF -DZK_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_all -j"${JOBS:-4}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in build-fuzz/fuzz/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi

failed=0
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t" crashes="build-fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  log="build-fuzz/fuzz-$t.log"
  if build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED failed=1
  fi
  runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
  echo "$t: $status, $runs executions in ${seconds}s ($(ls "$work" | wc -l) inputs in corpus; log $log)"
  if [ "$status" = FAILED ]; then
    grep -m5 -E 'ERROR|round trip broken|SUMMARY' "$log" || true
    ls "$crashes"
  fi
done
exit "$failed"
