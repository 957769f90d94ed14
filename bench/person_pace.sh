#!/usr/bin/env bash
# The pace of a person through the whole game: the autoplay bot at the person pace starts from
# the loader on an empty data folder (the tutorial first), plays up to a cap of game time and
# prints its pace report — first resource after control, first cloud, the longest gap between
# milestones, the finish, each aim met or missed, and the time spent per region (from one
# cloud's opening to the next). It measures game time, not wall time, so any machine gives the
# same numbers for the same seed. Run after a release build:
#   bench/person_pace.sh [cap-seconds (default 5400, 90 min)] [seed...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/cloudisle
cap=${1:-5400}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

for seed in "${seeds[@]}"; do
  rm -rf "${data:?}"/*
  out=$("$bin" --headless --autoplay=person --seconds "$cap" --data-dir "$data" --seed "$seed" 2>/dev/null)
  echo "seed $seed, cap ${cap}s of game time:"
  # The run's summary line and the report after it.
  printf '%s\n' "$out" | sed -n '/^frames=/,$p' | sed 's/^/  /'
done
