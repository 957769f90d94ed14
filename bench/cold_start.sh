#!/usr/bin/env bash
# Cold start of the game: wall time from process start to the first interactive frame of
# Map_1 (the level loaded, its navigation built and one frame played), headless and in a
# window under a virtual display. Run after a release build:  bench/cold_start.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/cloudisle
runs=${1:-5}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

measure() {  # label, command...
  local label=$1; shift
  local best=999 total=0
  for _ in $(seq "$runs"); do
    rm -rf "$data"/*
    local t0 t1 ms
    t0=$(date +%s%N)
    "$@" > /dev/null 2>&1
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000000 ))
    total=$(( total + ms ))
    (( ms < best )) && best=$ms
  done
  printf '%-10s best %5d ms   mean %5d ms   (%d runs)\n' "$label" "$best" $(( total / runs )) "$runs"
}

# One frame of play: --seconds 1/60.
measure headless "$bin" --headless --scene Map_1 --seconds 0.0167 --data-dir "$data"
if command -v xvfb-run > /dev/null; then
  measure windowed xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --scene Map_1 --screenshot "$data/first.png" \
    --screenshot-frame 1 --data-dir "$data"
else
  echo "windowed: xvfb-run is missing (scripts/setup installs it)"
fi
