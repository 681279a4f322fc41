#!/bin/bash
# Measures the writers side by side with gfortran -O2: the same rows written with the same
# FORMAT by bench/fortran/rows.f90 and by bench_compare, the bytes checked equal, then RUNS paired
# runs of each; prints the median lines/s and MB/s of both and the median of the paired ratios.
#
#   bench/vs_gfortran.sh [BUILD] [RUNS] [LINES]      (defaults: build 11 1000000)
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-11}
LINES=${3:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v gfortran > /dev/null; then
  echo "gfortran is not installed: nothing to compare with" >&2
  exit 0
fi
make -C "$here/.." all BUILD="$BUILD" > /dev/null
cxx="$here/../$BUILD/bench_compare"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gfortran -O2 -o "$work/rows_f" "$here/fortran/rows.f90"

median() { sort -g | awk '{v[NR] = $1} END {printf "%.6f\n", v[int((NR + 1) / 2)]}'; }

for mode in rows free; do
  "$work/rows_f" "$mode" 1000 "$work/f.txt" > /dev/null
  "$cxx" "$mode" 1000 "$work/c.txt" > /dev/null
  cmp "$work/f.txt" "$work/c.txt" || { echo "$mode: the bytes differ" >&2; exit 1; }
  : > "$work/f.dat"
  : > "$work/c.dat"
  for ((r = 0; r < RUNS; ++r)); do
    "$work/rows_f" "$mode" "$LINES" "$work/f.txt" >> "$work/f.dat"
    "$cxx" "$mode" "$LINES" "$work/c.txt" >> "$work/c.dat"
  done
  cmp "$work/f.txt" "$work/c.txt" || { echo "$mode: the bytes differ" >&2; exit 1; }
  f_lines=$(awk '{print $2}' "$work/f.dat" | median)
  c_lines=$(awk '{print $2}' "$work/c.dat" | median)
  f_mb=$(awk '{print $3}' "$work/f.dat" | median)
  c_mb=$(awk '{print $3}' "$work/c.dat" | median)
  ratio=$(paste "$work/f.dat" "$work/c.dat" | awk '{print $1 / $4}' | median)
  printf "%-5s %d lines x %d paired runs: gfortran %.3f M lines/s %.1f MB/s; torven %.3f M lines/s %.1f MB/s; torven/gfortran %.1f\n" \
    "$mode" "$LINES" "$RUNS" "$(awk "BEGIN {print $f_lines / 1e6}")" "$f_mb" "$(awk "BEGIN {print $c_lines / 1e6}")" "$c_mb" "$ratio"
done
