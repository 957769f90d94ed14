#!/usr/bin/env bash
# Cold start of the game with an empty data folder: wall time from launching the program to
# its first frame of Map_1 (the level loaded, its navigation built, one frame played) —
# headless: to the end of a one-frame run; windowed: to the line "first frame on screen" the
# game prints after its first buffer swap, on a virtual display started once beforehand (the X
# server's own start is not the game's). Run after a release build:  bench/cold_start.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/cloudisle
runs=${1:-5}
data=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT

report() {  # label, milliseconds...
  local label=$1; shift
  local best=999999 total=0 n=0
  for ms in "$@"; do
    total=$(( total + ms )); n=$(( n + 1 ))
    (( ms < best )) && best=$ms
  done
  printf '%-10s best %5d ms   mean %5d ms   (%d runs)\n' "$label" "$best" $(( total / n )) "$n"
}

headless=()
for _ in $(seq "$runs"); do
  rm -rf "${data:?}"/*
  t0=$(date +%s%N)
  "$bin" --headless --scene Map_1 --seconds 0.0167 --data-dir "$data" > /dev/null 2>&1
  headless+=($(( ($(date +%s%N) - t0) / 1000000 )))
done
report headless "${headless[@]}"

if ! command -v Xvfb > /dev/null; then
  echo "windowed: Xvfb is missing (scripts/setup installs it)"
  exit 0
fi
# Xvfb picks a free display and writes its number once it accepts clients.
display_file="$data.display"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3> "$display_file" > /dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.05
done
display=:$(head -n1 "$display_file")
rm -f "$display_file"
windowed=()
for _ in $(seq "$runs"); do
  rm -rf "${data:?}"/*
  t0=$(date +%s%N)
  t1=
  while IFS= read -r line; do
    if [ -z "$t1" ] && [[ $line == *"first frame on screen"* ]]; then t1=$(date +%s%N); fi
  done < <(DISPLAY=$display "$bin" --scene Map_1 --seconds 0.0167 --data-dir "$data" 2>&1)
  if [ -z "$t1" ]; then echo "windowed: the game reported no first frame"; exit 1; fi
  windowed+=($(( (t1 - t0) / 1000000 )))
done
report windowed "${windowed[@]}"
