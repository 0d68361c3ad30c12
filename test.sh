#!/usr/bin/env bash
# Builds everything and runs every test (offscreen). Extra arguments go to ctest,
# e.g. ./test.sh -L platform
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
