#!/usr/bin/env bash
# Builds the libFuzzer programs of the file readers with clang, ASan and UBSan into build-fuzz/,
# and runs each over its seed corpus for a bounded time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET [SEED]]   (default 60 s, seed 1)
# The seed is printed: the same seed and time start every target from the same inputs again.
# A crash, a leak, an input taking over 10 s, a single allocation over 1 GiB or a process over
# 2 GiB fails. Faulting inputs are kept in build-fuzz/crashes/<target>/; a fixed fault's input
# belongs in fuzz/corpus/<target>/ afterwards.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

seconds=${1:-60}
seed=${2:-1}
[[ "$seed" =~ ^[0-9]+$ ]] && [ "$seed" -ge 1 ] && [ "$seed" -le 4294967295 ] ||
  { echo "fuzz.sh: the seed must be a whole number from 1 to 4294967295, not '$seed'" >&2; exit 2; }
ensure_packages "${FUZZ_PACKAGES[@]}"
dir="$ROOT/build-fuzz"
targets=()
for corpus in "$ROOT"/fuzz/corpus/*/; do
  targets+=("$(basename "$corpus")")
done
cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DGORV_CORE_ONLY=ON -DGORV_FUZZ=ON -DGORV_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$JOBS" --target "${targets[@]/#/fuzz_}"

# Each target grows a scratch copy of its corpus, so the committed corpus changes only by hand.
# Targets run side by side, as many at a time as there are cores.
run_target() {
  local target=$1 work="$dir/corpus-work/$1" crashes="$dir/crashes/$1"
  rm -rf "$work"
  mkdir -p "$work" "$crashes"
  cp "$ROOT/fuzz/corpus/$target"/* "$work"/
  if "$dir/fuzz/fuzz_$target" "$work" -seed="$seed" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=1048576 -print_final_stats=1 \
       -artifact_prefix="$crashes/" >"$dir/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/fuzz_$target.log" | grep -o '[0-9]*$') inputs, no fault"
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
