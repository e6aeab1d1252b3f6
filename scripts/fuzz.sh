#!/usr/bin/env bash
# Builds the libFuzzer programs of the file readers with clang, ASan and UBSan into build-fuzz/,
# and runs each over its seed corpus for a bounded time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET [SEED]]   (default 60 s, seed 1)
# The seed is printed: the same seed and time start every target from the same inputs again;
# timing steers the run after that, so a fault is replayed from its kept input.
# A crash, a leak, an input taking over 10 s, a single allocation over 1 GiB or a process over
# 2 GiB fails. Faulting inputs are kept in build-fuzz/crashes/<target>/; a fixed fault's input
# belongs in fuzz/corpus/<target>/ afterwards.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

seconds=${1:-60}
seed=${2:-1}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: the seconds must be a whole number above 0, not '$seconds'" >&2
  exit 2
fi
if ! [[ "$seed" =~ ^[1-9][0-9]{0,9}$ ]] || [ "$seed" -gt 4294967295 ]; then
  echo "fuzz.sh: the seed must be a whole number from 1 to 4294967295, not '$seed'" >&2
  exit 2
fi
ensure_packages "${FUZZ_PACKAGES[@]}"
dir="$ROOT/build-fuzz"
targets=()
for corpus in "$ROOT"/fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")")
done
RELEASE_FLAGS=$WITH_LINES
configure_tree "$dir" -DCMAKE_CXX_COMPILER=clang++ -DGORV_CORE_ONLY=ON -DGORV_FUZZ=ON -DGORV_BENCH=OFF
cmake --build "$dir" -j "$JOBS" --target "${targets[@]/#/fuzz_}"

# The sanitizer keeps freed memory a while to catch its later use; 64 MiB of it (not 256) holds
# many inputs' worth and keeps each fuzzer's resident size near its corpus's. A caller's own
# options come after, so they win.
export ASAN_OPTIONS="quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# Each target grows a scratch copy of its corpus, so the committed corpus changes only by hand.
# Targets run side by side, as many at a time as there are cores. An input's share of the
# mutations shrinks with its running time: a slow input (a 255-event file, a search set up on a
# large map) is still mutated, but the many fast ones get the time. In 30 s runs this doubled
# the events and template targets' inputs and multiplied the search set-up's sevenfold, for the
# same coverage or more.
run_target() {
  local target=$1 work="$dir/corpus-work/$1" crashes="$dir/crashes/$1"
  rm -rf "$work"
  mkdir -p "$work" "$crashes"
  cp "$ROOT/fuzz/corpus/$target"/* "$work"/
  if "$dir/fuzz/fuzz_$target" "$work" -seed="$seed" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=1048576 -entropic_scale_per_exec_time=1 \
       -print_final_stats=1 -artifact_prefix="$crashes/" >"$dir/fuzz_$target.log" 2>&1; then
    local inputs rss
    inputs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/fuzz_$target.log" | grep -o '[0-9]*$')
    rss=$(grep -m1 -o 'stat::peak_rss_mb: *[0-9]*' "$dir/fuzz_$target.log" | grep -o '[0-9]*$')
    echo "fuzz_$target: $inputs inputs ($((inputs / seconds)) a second, peak $rss MB), no fault"
  else
    echo "fuzz_$target: FAULT (log $dir/fuzz_$target.log, inputs in $crashes/)" >&2
    tail -n 40 "$dir/fuzz_$target.log" >&2
    return 1
  fi
}

echo "fuzzing each target for $seconds s with seed $seed"
failed=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] || { echo "fuzzing found faults" >&2; exit 1; }
