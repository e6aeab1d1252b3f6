#!/usr/bin/env bash
# Runs every search over the example maps with two builds of gorv-cli and compares every
# solutions and report file byte for byte. A change to a search, its set-up, a file writer or
# the number formats must leave them identical.
#   scripts/compare_runs.sh REFERENCE_CLI NEW_CLI [SCRATCH_DIR] [PARALLEL_RUNS]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
reference=$(realpath "$1")
candidate=$(realpath "$2")
scratch=${3:-$(mktemp -d)}
parallel_runs=${4:-$(nproc)}
seeds=${SEEDS:-1:4}

# The searches that make series, as a build's command line lists them.
searches_of() {
  "$1" run --help | sed -n 's/.*ALGORITHM TEXT:{\([^}]*\)}.*/\1/p' | tr ',' '\n'
}
# Those both builds know; a search only one of them has is named and left out.
algorithms=$(comm -12 <(searches_of "$reference" | sort) <(searches_of "$candidate" | sort))
only=$(comm -3 <(searches_of "$reference" | sort) <(searches_of "$candidate" | sort) | tr -d '\t')
[[ -z $only ]] || echo "not compared, known to one build only: $(echo $only)" >&2
# In the candidate's order.
algorithms=$(searches_of "$candidate" | grep -Fx "$algorithms" | tr '\n' ' ')

configurations() {
  local map algorithm rule lambda extra
  for map in hills30 open15 large45; do
    for algorithm in $algorithms; do
      for rule in RT RD; do
        for lambda in "" --variable-lambda; do
          for extra in "" "--balance 20" "--balance 80 --local-search --ls-rounds 3" \
            "--no-refine --stats --iterations 120 --ants 7"; do
            echo "$map $algorithm --rule $rule $lambda $extra"
          done
        done
      done
    done
  done
}

# run_one CLI SIDE MAP ALGORITHM OPTIONS...: a seed series and one single run in a folder of
# their own, since report files land in the current folder.
run_one() {
  local cli=$1 side=$2 map=$3 algorithm=$4
  shift 4
  local dir="$scratch/$side/$map-$algorithm$(echo "$*" | tr -d ' -')"
  mkdir -p "$dir"
  cp "$ROOT/examples/$map.mpc" "$dir/"
  cd "$dir"
  "$cli" run "$algorithm" "$map.mpc" "$@" --seeds "$seeds" --jobs 1 >series.out 2>&1 || true
  "$cli" run "$algorithm" "$map.mpc" "$@" --seed 4242 --solutions single.sol >single.out 2>&1 ||
    true
}
export -f run_one
export scratch seeds ROOT algorithms

configurations | while read -r line; do
  echo "$reference reference $line"
  echo "$candidate candidate $line"
done | xargs -P "$parallel_runs" -L 1 bash -c 'run_one "$@"' _

if diff -r "$scratch/reference" "$scratch/candidate" >"$scratch/differences.txt"; then
  echo "identical: $(find "$scratch/reference" -type f | wc -l) files in $scratch"
else
  echo "DIFFERENT: see $scratch/differences.txt" >&2
  head -40 "$scratch/differences.txt" >&2
  exit 1
fi
