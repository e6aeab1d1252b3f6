# Shared by the set-up scripts: install the missing Debian packages, configure and build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)
# fonts-liberation2: the windows' font (Liberation Sans), which their controls are sized for.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev fonts-liberation2 libtomlplusplus-dev libboost-math-dev nlohmann-json3-dev libssl-dev parallel r-cran-eaf qt6-svg-dev r-cran-irace texlive-latex-base texlive-latex-recommended poppler-utils libpagmo-dev r-cran-emoa libgdal-dev r-cran-terra)
# libtomlplusplus-dev, libboost-math-dev: the study files and their statistics; nlohmann-json3-dev,
# libssl-dev: a study run's record (run.json) and the SHA-256 digests of its files and map; parallel: a
# study's jobs spread by GNU parallel in the tests; r-cran-eaf: R's attainment surfaces, which
# the tests check ours against; qt6-svg-dev: the study's pictures as SVG; r-cran-irace: the
# tuning (scripts/tune.sh), which a test runs briefly; texlive-latex-base, texlive-latex-recommended:
# pdflatex and booktabs, which a test compiles summary.tex with; poppler-utils: pdfinfo, which tests
# check the PDF pictures with; libpagmo-dev: the exact hypervolume in four objectives; r-cran-emoa:
# R's hypervolume, which the tests check ours against; libgdal-dev: the rasters import-terrain reads;
# r-cran-terra: its elevation raster of Luxembourg, which the tests and an example map import.
CORE_PACKAGES=(g++ cmake ninja-build libgtest-dev libgmock-dev libcli11-dev libtomlplusplus-dev libboost-math-dev nlohmann-json3-dev libssl-dev parallel r-cran-eaf r-cran-irace texlive-latex-base texlive-latex-recommended poppler-utils libpagmo-dev r-cran-emoa libgdal-dev r-cran-terra)
FUZZ_PACKAGES=("${CORE_PACKAGES[@]}" clang libclang-rt-14-dev)
# A one-node Slurm for scripts/slurm_study.sh: the daemons, their clients, and munge for their
# credentials.
SLURM_PACKAGES=(slurm-wlm munge)

ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "error: this set-up installs Debian packages with apt-get; install by hand: $*" >&2
    exit 1
  fi
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "error: missing packages need root or sudo to install: ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing missing packages: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The scripts' trees carry no full debug info: -g changes no instruction, and the 2.5 GB it adds
# to build/ alone has filled a CI disk. Trees whose reports name lines (sanitizers, fuzzing) keep
# line tables: RELEASE_FLAGS="$WITH_LINES".
RELEASE_FLAGS="-O2 -DNDEBUG"
WITH_LINES="-O2 -g1 -DNDEBUG"

# configure_tree DIR [cmake options...]
configure_tree() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=$RELEASE_FLAGS" "$@" >/dev/null
}

# build_tree DIR [cmake options...]: configures once, then builds incrementally.
build_tree() {
  configure_tree "$@"
  cmake --build "$1" -j "$JOBS"
}
