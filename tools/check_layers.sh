#!/usr/bin/env bash
# Checks that includes point one way through the layers: engine <- kit <- game <- content <- app.
# engine includes nothing from kit, game, content or app; kit nothing from game, content or app; game
# nothing from content or app. Test-only code (`*_test.cpp` files and anything in a `testing/`
# folder, such as the top-level testing/ helpers or game/testing/) builds only into test programs and
# benchmarks, so it may see every layer but app. No other code includes testing/.
# Prints every wrong-way include as "file:line: <layer> must not include <header>" and fails if any.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers each folder must not include from.
declare -A forbidden=(
  [engine]="kit game content app testing"
  [kit]="game content app testing"
  [game]="content app testing"
  [content]="app testing"
)

status=0
for layer in engine kit game content; do
  [ -d "$layer" ] || continue
  pattern=$(echo "${forbidden[$layer]}" | sed 's/ /|/g')
  # An include written with quotes or angle brackets whose path starts with a forbidden layer.
  while IFS= read -r hit; do
    file=${hit%%:*}
    case "$file" in
      *_test.cpp | */testing/*) [[ "$hit" =~ include[[:space:]]*[\<\"]app/ ]] || continue ;;
    esac
    rest=${hit#*:}
    line=${rest%%:*}
    header=$(echo "$rest" | sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/')
    echo "$file:$line: $layer must not include $header"
    status=1
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
             "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)/" "$layer" || true)
done

if [ "$status" -eq 0 ]; then
  echo "layers: every include points the right way"
else
  echo "layers: wrong-way includes found (engine <- kit <- game <- content <- app)" >&2
fi
exit "$status"
