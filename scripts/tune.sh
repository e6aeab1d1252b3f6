#!/usr/bin/env bash
# Tunes a search's parameters with irace over the training maps of examples/tuning, and prints
# the best configurations found as gorv-cli run options, as settings files and as study
# [[search]] blocks. Installs R and irace (and the build's packages) when missing.
#   scripts/tune.sh [SEARCH] [BUDGET]     SEARCH: gorv (default) or any of run's; BUDGET: the
#                                         number of runs irace may make (default 1000)
# The environment may choose:
#   GORV_TUNE_DIR       the folder irace works and keeps its log in (default build/tuning/SEARCH;
#                       emptied first)
#   GORV_TUNE_PARALLEL  runs side by side (default: all cores)
#   GORV_TUNE_MAPS      a list of map files instead of examples/tuning/training-maps.txt, one a
#                       line, relative to the list's folder
#   GORV_TUNE_IRACE     more irace options, e.g. "--nb-iterations 2"
#   GORV_ITERATIONS     iterations of every run (default 500, as gorv-cli run's)
#   GORV_CLI            a gorv-cli already built (default: build/cli/gorv-cli, built first)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

search=${1:-gorv}
budget=${2:-1000}
[[ $budget =~ ^[0-9]+$ ]] || {
  echo "error: BUDGET must be a number of runs, not '$budget'" >&2
  exit 2
}
tuning=$ROOT/examples/tuning
if [ -n "${GORV_CLI:-}" ]; then
  ensure_packages r-cran-irace
else
  ensure_packages "${BUILD_PACKAGES[@]}" r-cran-irace
  build_tree "$ROOT/build" >/dev/null
  GORV_CLI=$ROOT/build/cli/gorv-cli
fi
GORV_CLI=$(cd "$(dirname "$GORV_CLI")" && pwd)/$(basename "$GORV_CLI")
"$GORV_CLI" run --help | grep -q "^ *ALGORITHM" || {
  echo "error: $GORV_CLI does not run" >&2
  exit 2
}
export GORV_CLI GORV_SEARCH=$search GORV_ITERATIONS=${GORV_ITERATIONS:-500}

dir=${GORV_TUNE_DIR:-$ROOT/build/tuning/$search}
rm -rf "$dir"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
maps=()
if [ -n "${GORV_TUNE_MAPS:-}" ]; then
  list=$(cd "$(dirname "$GORV_TUNE_MAPS")" && pwd)/$(basename "$GORV_TUNE_MAPS")
  maps=(--train-instances-dir "$(dirname "$list")" --train-instances-file "$list")
fi
irace=$(Rscript -e 'cat(system.file("bin", "irace", package = "irace"))')
# shellcheck disable=SC2086  # GORV_TUNE_IRACE holds options of their own
"$irace" --scenario "$tuning/scenario.txt" --exec-dir "$dir" --max-experiments "$budget" \
  --parallel "${GORV_TUNE_PARALLEL:-$JOBS}" "${maps[@]}" ${GORV_TUNE_IRACE:-} >"$dir/irace.log" 2>&1 || {
  tail -n 20 "$dir/irace.log" >&2
  echo "error: irace failed; its output is in $dir/irace.log" >&2
  exit 1
}

# The final elites, best first: irace's id, then the switches target-runner reads.
elites=$(Rscript - "$dir/irace.Rdata" <<'R'
suppressMessages(library(irace))
load(commandArgs(trailingOnly = TRUE)[1])
# The last iteration's elites by rank (getFinalElites gives them in the order of their ids).
ids <- iraceResults$allElites[[length(iraceResults$allElites)]]
all <- iraceResults$allConfigurations
elites <- all[match(ids, all$.ID.), , drop = FALSE]
switches <- iraceResults$parameters$switches
for (i in seq_len(nrow(elites)))
  cat(elites$.ID.[i], " ", buildCommandLine(elites[i, names(switches)], switches), "\n", sep = "")
R
)
[ -n "$elites" ] || {
  echo "error: irace found no configuration; see $dir/irace.log" >&2
  exit 1
}

source "$tuning/switches.sh"
echo "irace made its runs of $search ($GORV_ITERATIONS iterations each) in $dir"
rank=0
while read -r id line; do
  rank=$((rank + 1))
  # shellcheck disable=SC2086  # the switches are words of their own
  ReadSwitches $line
  settings=$dir/tuned-$rank.ini
  # Whole or not at all, as gorv-cli writes its files.
  SettingsFile >"$settings.partial" && sync "$settings.partial" && mv -f "$settings.partial" "$settings"
  echo
  echo "== Configuration $rank (irace's id $id)"
  echo "gorv-cli run $search MAPFILE --iterations $GORV_ITERATIONS $(RunOptions) --settings $settings"
  echo "-- $settings:"
  cat "$settings"
  echo "-- a study's search:"
  SearchBlock "$search-tuned-$rank" "$search" "$GORV_ITERATIONS"
done <<<"$elites"
