#!/usr/bin/env bash
# The layering rule of the code base: folders include only from their own
# layer and the layers below it; game folders never include SDL, Box2D or
# Asio headers (save the network client's socket layer, the one file that
# speaks Asio); and SDL and Box2D stay inside their engine modules.
set -u
root="${1:-.}"
cd "$root" || exit 2
status=0

# The layers from the bottom up. Each entry is one layer: the folders in it,
# separated by spaces. A file in a layer may include from any folder of its
# own layer and of the layers before it, never from a later one.
layers=(
  engine/core
  engine/platform
  engine/scene
  engine/content
  engine/input
  engine/audio
  engine/render
  engine/anim
  engine/physics
  engine/ui
  engine/gallery
  engine/backend
  engine/sdl
  engine/headless
  engine/app
  "engine/localplatform engine/automation"
  # The game, on the engine.
  base/core
  base/text
  "base/events base/timer base/config"
  "net/proto net/crypto"
  net/wire
  tables
  # The reference server shares the layers above with the client and none of those below.
  server
  net/conn
  res
  state
  request
  shell
  "login battle expedition estate cultivation gear shop task dice mainscreen ads"
  app
)
# Folders whose every subfolder must have a layer, and which hold no code of their own.
layered_roots=(engine base net)

for r in "${layered_roots[@]}"; do
  [ -d "$r" ] || continue
  for d in "$r"/*/; do
    d="${d%/}"
    case " ${layers[*]} " in *" $d "*) ;; *) echo "$d is in no layer of tests/check-layering.sh"; status=1 ;; esac
  done
  loose=$(find "$r" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \))
  if [ -n "$loose" ]; then
    echo "code outside the layer folders of $r:"; echo "$loose"; status=1
  fi
done

# Every #include "a/b/..." of a layered file names a folder of its own layer or a lower one.
layer_table=()
present=()
for i in "${!layers[@]}"; do
  for f in ${layers[$i]}; do
    layer_table+=("$f=$i")
    [ -d "$f" ] && present+=("$f")
  done
done
if [ ${#present[@]} -gt 0 ]; then
  upward=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' "${present[@]}" |
    awk -v table="${layer_table[*]}" '
      BEGIN { n = split(table, entries, " ")
              for (k = 1; k <= n; ++k) { eq = index(entries[k], "="); folder[k] = substr(entries[k], 1, eq - 1)
                                         layer[k] = substr(entries[k], eq + 1) + 0 } }
      # The layer of the longest listed folder that holds path, or -1.
      function layer_of(path,   k, best, len) {
        best = -1; len = 0
        for (k = 1; k <= n; ++k)
          if (index(path, folder[k] "/") == 1 && length(folder[k]) > len) { best = layer[k]; len = length(folder[k]) }
        return best }
      { file = $0; sub(/:.*/, "", file)
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        from = layer_of(file); to = layer_of(target)
        if (to > from) { line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
                         print file ":" line ": includes " target " from a higher layer" } }')
  if [ -n "$upward" ]; then
    echo "includes that point up the layers:"; echo "$upward"; status=1
  fi
fi

# The server is listed below the client's own layers, which must not reach it either.
client=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"server/' --include='*.h' --include='*.cpp' \
  net/conn res state request shell login battle expedition estate cultivation gear shop task dice mainscreen ads app \
  2>/dev/null)
if [ -n "$client" ]; then
  echo "client code includes the server:"; echo "$client"; status=1
fi

game_dirs=(base shell net tables res state request login battle expedition estate cultivation gear shop task dice mainscreen ads app)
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
