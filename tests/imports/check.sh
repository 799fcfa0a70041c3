#!/usr/bin/env bash
# Fails when an executable imports a function that the oldest Windows it is for lacks: Windows
# refuses to start a program whose imports are missing, and Wine cannot show it (its DLLs export
# everything, whatever version it emulates). Reads the import table with mingw's objdump.
#   tests/imports/check.sh EXE LIST
# LIST names, one "DLL FUNCTION" a line, the functions known to exist on that Windows; "DLL *"
# accepts every function of that DLL; "DLL -" refuses every one: the program loads that DLL when
# it first needs it, so that a start that does not need it is spared its load. Names of DLLs
# compare without regard to case. A function
# that is not there must be looked up at run time (GetProcAddress), and named in
# docs/windows-versions.md.
set -u
exe=${1:?usage: check.sh EXE LIST} list=${2:?usage: check.sh EXE LIST}
[ -f "$exe" ] || { echo "imports: $exe is missing" >&2; exit 2; }
[ -f "$list" ] || { echo "imports: $list is missing" >&2; exit 2; }
case $(file -b "$exe") in
*x86-64*) objdump=x86_64-w64-mingw32-objdump ;;
*) objdump=i686-w64-mingw32-objdump ;;
esac
system=$(sed -n 's/^# System: //p' "$list")

# "dll function" of every static import, the DLL in lower case.
imports=$("$objdump" -p "$exe" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_?@$]/ && dll != "" { print dll, $3 }
    /^$/ { dll = "" }')
[ -n "$imports" ] || { echo "imports: no import table read from $exe" >&2; exit 2; }
allowed=$(grep -v '^#' "$list" | awk 'NF == 2 { print tolower($1), $2 }')
refused=$(grep -v '^#' "$list" | awk 'NF == 2 && $2 == "-" { print tolower($1) }')

missing=0
while read -r dll function; do
    if grep -qxF "$dll" <<<"$refused"; then
        echo "FAIL imports: $(basename "$exe") imports $function from $dll, which it must load" \
            "when first needed (see $(basename "$list")): look it up at run time" >&2
        missing=$((missing + 1))
        continue
    fi
    grep -qxF "$dll $function" <<<"$allowed" && continue
    grep -qxF "$dll *" <<<"$allowed" && continue
    echo "FAIL imports: $(basename "$exe") imports $function from $dll, which $system does not have" \
        "(or it is not in $(basename "$list")): look it up at run time" >&2
    missing=$((missing + 1))
done <<<"$imports"
count=$(wc -l <<<"$imports")
[ "$missing" -eq 0 ] || { echo "$missing of $count imports missing from $system" >&2; exit 1; }
echo "all $count imports of $(basename "$exe") exist on $system"
