#!/usr/bin/env bash
# Checks the written rules a script can check (CONTRIBUTING.md), on the files
# git tracks:
#  - every C++ file is formatted as .clang-format says (clang-format 14 or later);
#  - no include reaches another folder by a relative path ("../"): a header is
#    reached as "<folder>/Header.h" through its library's include root, so that
#    the build refuses an include that goes up a layer.
# The others are checked by the build: the layers by the include roots, each
# test area's libraries by tests/CMakeLists.txt, warnings by -Werror
# (WARD_WERROR=ON, which .ci/run sets).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if [ ${#sources[@]} -eq 0 ]; then
  echo "check-rules: no C++ files tracked (not a git checkout?)" >&2
  exit 1
fi

if ! clang-format --dry-run -Werror "${sources[@]}"; then
  echo "check-rules: files above are not formatted; run clang-format -i on them" >&2
  status=1
fi

if relative=$(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' -- '*.cpp' '*.h'); then
  echo "$relative" >&2
  echo "check-rules: relative includes above; include \"<folder>/Header.h\" instead" >&2
  status=1
fi

[ $status -eq 0 ] && echo "check-rules: formatting and includes OK (${#sources[@]} files)"
exit $status
