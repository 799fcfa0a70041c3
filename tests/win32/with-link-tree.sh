#!/usr/bin/env bash
# Runs a Windows test program with a folder tree that holds a host symbolic link to a folder,
# which Wine shows as a reparse point; the tree's Windows path is given in NF_LINK_TREE.
#   with-link-tree.sh WINE-RUN EXE ARGS...
set -u
runner=$1; shift
tree=$(mktemp -d "${TMPDIR:-/tmp}/nf-link-tree.XXXXXX") || exit 1
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/temp" "$tree/target"
echo keep >"$tree/target/precious.txt"
ln -s "$tree/target" "$tree/temp/link"
export NF_LINK_TREE="Z:${tree//\//\\}"
"$runner" "$@"
