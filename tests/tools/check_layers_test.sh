#!/usr/bin/env bash
# The layer check on small trees of its own: a clean tree passes; a wrong include, a class
# cycle, a wrapped library in game code, a file outside every layer and a stale exception fail
# with a line that names them.
# Usage: check_layers_test.sh PATH/TO/check_layers
set -uo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

write() {  # write FILE LINE...: a file of the fixture tree
  mkdir -p "$(dirname "$root/$1")"
  local f=$1; shift
  printf '%s\n' "$@" > "$root/$f"
}

expect() {  # expect NAME EXIT_CODE [TEXT]: runs the check, compares its exit code and output
  local name=$1 want=$2 text=${3:-}
  local out code
  out=$("$check" "$root" 2>&1); code=$?
  if [ "$code" -ne "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; }; then
    echo "FAIL: $name (exit $code, wanted $want${text:+ with \"$text\"})"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# Three layers: the runtime, a low game folder and a high one with a subfolder above it.
write src/README.md '# layers' '1. `platform/` — runtime' '2. `low/` — low' '3. `high/` — high' \
  '4. `high/top/` — top' '5. `.` — the root' '6. `app/` — app'
write src/platform/Core.h '#pragma once' '#include <SDL2/SDL.h>'
write src/low/Thing.h '#pragma once' '#include "platform/Core.h"' '#include <vector>'
write src/low/Thing.cpp '#include "low/Thing.h"'
write src/high/User.h '#pragma once' '#include "low/Thing.h"'
write src/high/top/Flow.cpp '#include "high/User.h"'
write src/registration.cpp '#include "high/top/Flow.cpp"'
write app/main.cpp '#include "high/User.h"' '#include <SDL2/SDL.h>'
expect "a tree that follows its layers passes" 0 "every include follows the layer order"

write src/low/Thing.cpp '#include "low/Thing.h"' '#include "high/User.h"'
expect "a low file including a higher layer fails" 1 \
  'low/Thing.cpp:2: low/ (layer 2) includes high/User.h of high/ (layer 3), a layer above'

write src/layer_exceptions.txt '# listed edges' 'low/Thing.cpp -> high/User.h  # kept while the user moves'
expect "a listed exception is accepted" 0

write src/low/Thing.cpp '#include "low/Thing.h"'
expect "an exception no longer needed fails" 1 'is no longer needed; remove it'

write src/layer_exceptions.txt 'low/Thing.cpp -> high/User.h'
expect "an exception without a reason fails" 1 'needs a reason'
rm "$root/src/layer_exceptions.txt"

write src/high/Other.h '#pragma once'
write src/high/Other.cpp '#include "high/Other.h"' '#include "high/User.h"'
write src/high/User.cpp '#include "high/User.h"' '#include "high/Other.h"'
expect "two classes including each other through their sources fail" 1 \
  'include cycle between classes: high/Other, high/User'
rm "$root/src/high/User.cpp"

write src/low/Window.cpp '#include <SDL2/SDL.h>'
expect "game code including a wrapped library fails" 1 'includes SDL2/SDL.h, which only'
rm "$root/src/low/Window.cpp"

write src/low/Thing.h '#pragma once' '#include "platform/Core.h"' '#include "btBulletCollisionCommon.h"'
expect "a wrapped library in quotes fails too" 1 'includes btBulletCollisionCommon.h'
write src/low/Thing.h '#pragma once' '#include "platform/Core.h"'

write tests/ignored.cpp '#include "high/User.h"'
write src/orphan/Lost.h '#pragma once'
expect "a file in no layer fails" 1 'src/orphan/Lost.h: lies in no layer'
rm -r "$root/src/orphan"
expect "the tree is clean again" 0

exit $((failures > 0))
