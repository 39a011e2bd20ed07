#!/usr/bin/env bash
# The layering rule of the code base: game folders never include SDL, Box2D
# or Asio headers (save the network client's socket layer, the one file that
# speaks Asio), and SDL and Box2D stay inside their engine modules.
set -u
root="${1:-.}"
cd "$root" || exit 2
status=0

game_dirs=(shell net tables state login battle expedition estate cultivation gear shop task dice mainscreen ads app)
existing=()
for d in "${game_dirs[@]}"; do [ -d "$d" ] && existing+=("$d"); done
if [ ${#existing[@]} -gt 0 ]; then
  hits=$(grep -rnE '#include *[<"](SDL|SDL2/|box2d/|asio)' "${existing[@]}" 2>/dev/null | grep -v '^net/conn/TcpLink\.cpp:')
  if [ -n "$hits" ]; then
    echo "game code includes a platform library directly:"; echo "$hits"; status=1
  fi
fi

sdl=$(grep -rlnE '#include *[<"](SDL|SDL2/)' engine 2>/dev/null | grep -vE '^engine/(sdl|headless)/')
if [ -n "$sdl" ]; then
  echo "SDL headers outside engine/sdl and engine/headless:"; echo "$sdl"; status=1
fi
box2d=$(grep -rlnE '#include *[<"]box2d/' engine 2>/dev/null | grep -vE '^engine/physics/')
if [ -n "$box2d" ]; then
  echo "Box2D headers outside engine/physics:"; echo "$box2d"; status=1
fi
exit $status
