#!/usr/bin/env bash
# Checks that every C and C++ source of the repository is formatted with its .clang-format.
# Names each file that is not and exits non-zero; `clang-format -i FILE` mends one.
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing" >&2; exit 2; }
bad=()
while IFS= read -r -d '' file; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h' '*.cc' '*.c')
if [ ${#bad[@]} -gt 0 ]; then
    echo "not formatted (clang-format -i to mend):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "formatting: all files follow .clang-format"
