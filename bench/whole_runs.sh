#!/bin/bash
# Whole processes side by side, RUNS paired runs each, medians printed:
#  - torven on a 5-stage run of a 400-station anchored wall with 100 user p-y curves, against `cp`
#    writing the same bytes (report, plot file, log) to the same names;
#  - torven on 100 problems of 409 increments (one elastic solve each), against the gfortran -O2
#    program of bench/fortran/rows.f90 writing as many result rows as the report holds.
#
#   bench/whole_runs.sh [BUILD] [RUNS]      (defaults: build 21)
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-21}
here=$(cd "$(dirname "$0")" && pwd)
make -C "$here/.." all BUILD="$BUILD" > /dev/null
torven="$here/../$BUILD/torven"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 - <<'PY'
wall = ""
for stage in range(1, 6):
    wall += (f"Bench wall, stage {stage}\n1 0 1 1 0 0 0 100 5 0 1 0 0 0 0\n"
             "400 3.0 50.0 1.0E-6 600.0 12.0 1200.0 100 0 0 0\n0.0 100.0 1\n"
             "1 1 0 0\n'SHEET PILE'\n12.0 0 0 0 0 0 0 0\n0 0 0 300.0 0 0 0 0 29.0E6 0 0 0\n"
             "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n"
             f"2\n2 0 0 0.0 0.0 0.0\n1 0 200 {100 * stage}.0 0.0 0.0\n0\n"
             "10.0 1.0 29.0E6 20.0 0.0 8.0 5000.0\n")
    for j in range(1, 101):
        pu = str(20 * j)
        wall += f"{200 + 2 * j} 5 1.0 1.0\n-2.0 {pu}\n-0.2 {pu}\n0.0 0.0\n0.2 -{pu}\n2.0 -{pu}\n"
    wall += f"{stage}\n"
open("wall.dat", "w").write(wall)
one = ("Cantilever wall, problem {k}\n1 1 1 1 0 0 0 0 100 0 0 0 0 0 0\n"
       "409 6.0 10.0 1.0E-6 0.0 12.0 2454.0 0 0 0 0\n3 409 0.0 0.0\n0.0 204.5 1\n1 1 0 0\n"
       "'STEEL BEAM'\n12.0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n"
       "0 0 0 0 0 0 0 0 0\n'NONE'\n0 0\n1\n1 0 0 {p}.0 0.0 0.0\n0\n{k}\n")
open("hundred.dat", "w").write("".join(one.format(k=k, p=10 * k) for k in range(1, 101)))
PY
gfortran -O2 -o rows_f "$here/fortran/rows.f90"
"$torven" wall.dat > /dev/null
"$torven" hundred.dat > /dev/null
mkdir -p copy
rows=$(grep -cE '^ +[0-9]+ +-?[0-9]\.[0-9]{3}E[-+][0-9]{2}' hundred.out || true)

# pair A B: RUNS paired runs of the two commands, each timed from its start to its end by one
# process (a clock read through `date` would add the start of another process to every time);
# their median seconds and the median ratio B/A.
pair() {
  python3 - "$RUNS" "$1" "$2" <<'PY'
import shlex, statistics, subprocess, sys, time
runs, a, b = int(sys.argv[1]), sys.argv[2], sys.argv[3]
ta, tb = [], []
for _ in range(runs):
    for cmd, times in ((a, ta), (b, tb)):
        start = time.perf_counter()
        subprocess.run(shlex.split(cmd), stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
ratio = statistics.median(y / x for x, y in zip(ta, tb))
print(f"{statistics.median(ta):.6f} {statistics.median(tb):.6f} {ratio:.6f}")
PY
}
read -r t c q < <(pair "'$torven' wall.dat" "cp wall.out wall.plt wall.log copy/")
echo "5-stage 400-station run: torven $t s, cp of the same bytes $c s; torven/cp $(awk "BEGIN {print 1 / $q}")"
read -r t f q < <(pair "'$torven' hundred.dat" "./rows_f rows $rows rows.txt")
echo "100 problems of 409 increments: torven $t s, gfortran writing its $rows result rows $f s; gfortran/torven $q"
