#!/usr/bin/env bash
# Configures and builds everything into build/. WARD_WERROR=ON in the
# environment turns warnings into errors (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARD_WERROR="${WARD_WERROR:-OFF}" >/dev/null
cmake --build build
