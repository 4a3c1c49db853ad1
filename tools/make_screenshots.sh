#!/usr/bin/env bash
# Makes the README's screenshots from the end-to-end tests' software-rendered pictures (no display
# needed) and copies the chosen ones into docs/screenshots/.
#
# Usage: bash tools/make_screenshots.sh
#   Builds nothing: build the default preset first (cmake --preset default && cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."

tests=build/default/e2e_tests
if [ ! -x "$tests" ]; then
  echo "No $tests: build the default preset first (cmake --preset default && cmake --build --preset default)." >&2
  exit 1
fi

screens=$(mktemp -d)
trap 'rm -rf "$screens"' EXIT

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GLIMMERFOLD_SCREENS="$screens" "$tests" \
  --gtest_filter='MenuEndToEnd.TheMenuNamesTheFirstLevel*:FightLevelEndToEnd.TheFirstLevelIsWon*:FightLayout.TheJokerRowCovers*:ShopLevel.AJokerBoughtByPointer*' \
  >"$screens/run.log" 2>&1 || { cat "$screens/run.log" >&2; exit 1; }

out=docs/screenshots
mkdir -p "$out"
# picture made by the tests -> name in the README
while read -r made named; do
  if [ ! -f "$screens/$made" ]; then
    echo "The tests made no $made" >&2
    exit 1
  fi
  cp "$screens/$made" "$out/$named"
  echo "$out/$named"
done <<'LIST'
menu.png menu.png
fight_level_hand.png fight_hand.png
fight_three_jokers.png fight_three_jokers.png
shop_selected.png shop_joker_selected.png
fight_level_rewards.png level_rewards.png
LIST
