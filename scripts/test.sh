#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh              the whole program, into build/
#   scripts/test.sh --sanitize   the Qt-free core once more under AddressSanitizer and
#                                UndefinedBehaviorSanitizer, into build-sanitize/
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [ "${1:-}" = "--sanitize" ]; then
  ensure_packages "${CORE_PACKAGES[@]}"
  dir="$ROOT/build-sanitize"
  RELEASE_FLAGS=$WITH_LINES
  build_tree "$dir" -DGORV_CORE_ONLY=ON -DGORV_SANITIZE=ON -DGORV_BENCH=OFF
else
  ensure_packages "${BUILD_PACKAGES[@]}"
  dir="$ROOT/build"
  build_tree "$dir"
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
