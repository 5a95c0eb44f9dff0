#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them side by side in one run, with
# repetitions (many short ones, in random order, so that every figure sees the
# same machine), from data/ as the game runs; prints each median, the frame's
# ratio to the library's floor, and each figure against its target.
# Extra arguments go to the benchmark binary (e.g. --benchmark_filter=tick).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh --for bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# The images and "liczby.txt" are read from the working directory.
cd data
LABIRYNT_DATA_DIR="$PWD" ../build-bench/bench/labirynt_bench \
    --benchmark_repetitions=20 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$results" --benchmark_out_format=json "$@"

python3 - "$results" <<'PY'
import json, sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]
to_ns = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
median, failed = {}, []
for r in runs:
    if r.get("error_occurred"):
        failed.append(f'{r["run_name"]}: {r.get("error_message", "")}')
    elif r.get("aggregate_name") == "median":
        scale = to_ns[r["time_unit"]]
        median[r["run_name"]] = (r["cpu_time"] * scale, r["real_time"] * scale)

def show(ns):
    return f"{ns / 1e3:10.3f} us"

targets = {  # medians, in ns: CPU time, or real time where the name says so
    "BM_run_tick_idle": 1e3,
    "BM_run_tick_walking": 2e3,
    "BM_run_tick_reloading": 100e3,
    "BM_run_tick_reloading_worst": 2e6,
    "BM_run_tick_reloading_long_number": 2e6,
    "BM_catch_up_50": 1e6,
    "BM_render": 50e6,
    "BM_check_bundled/real_time": 1e9,
    "BM_explore_open_room": 1e9,
    "BM_editor_reanalyse/bundled/real_time": 40e6,
    "BM_fix_bundled/real_time": 2e9,
    "BM_fix_closed_room/real_time": 2e9,
    "BM_fix_open_border_start_on_wall/real_time": 2e9,
    "BM_fix_walled_corner/real_time": 2e9,
    "BM_fix_room_behind_a_corner/real_time": 2e9,
    "BM_fix_room_behind_the_first_walk/real_time": 2e9,
}
print()
print(f'{"median of 20":24} {"CPU time":>13} {"real time":>13}   target')
for name, (cpu, real) in median.items():
    target = targets.get(name)
    verdict = ""
    if target is not None:
        # A benchmark that runs on more than one thread is timed in real time.
        judged = real if name.endswith("/real_time") else cpu
        verdict = (f'<= {target / 1e3:g} us: {judged / target:.3f} of it, '
                   f'{"met" if judged <= target else "MISSED"}')
    print(f"{name:24} {show(cpu)} {show(real)}   {verdict}")
if "BM_catch_up_50" in median:
    print(f'{"  per owed step":24} {show(median["BM_catch_up_50"][0] / 50)}')
if "BM_draw_frame" in median and "BM_frame_floor" in median:
    cpu = median["BM_draw_frame"][0] / median["BM_frame_floor"][0]
    real = median["BM_draw_frame"][1] / median["BM_frame_floor"][1]
    print(f"BM_draw_frame / BM_frame_floor: {cpu:.3f} (CPU), {real:.3f} (real)"
          f'   target <= 1.05: {"met" if cpu <= 1.05 else "MISSED"}')
for line in failed:
    print("ERROR " + line)
sys.exit(1 if failed else 0)
PY
