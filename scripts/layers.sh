#!/usr/bin/env bash
# Fails when an include crosses a layer the wrong way:
#  - engine/ includes a game folder, app/ or desktop/; a game folder includes app/ or desktop/;
#  - desktop/ includes a project header outside engine/ and desktop/;
#  - a runner gameplay file (not its script hooks or reports) includes the menu manager, screens/,
#    editor/testplay/ or an event screen (events/Menu*).
# Other upward includes of the runner's gameplay (the editor, the menus' own headers) are allowed only
# as listed in scripts/layers-allowed.txt ("FILE HEADER" a line), and a listed include that is gone
# must leave the list, so it only shrinks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/allow-list.sh
allowed=scripts/layers-allowed.txt
game='core|frontend|runner|petcare|screens|services|events|minigames|editor'
failed=0

# "FILE:HEADER" for every quoted include under the given folders.
includes() {
  grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' --include='*.h' --include='*.cpp' "$@" 2>/dev/null |
    sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)"$/:\1/' || true
}
fail() {
  echo "layers: $1" >&2
  failed=1
}

while IFS=: read -r file header; do
  [[ $header =~ ^($game|app|desktop)/ ]] && fail "$file includes $header: the engine knows nothing of the game"
done < <(includes engine)

while IFS=: read -r file header; do
  [[ $header =~ ^(app|desktop)/ ]] && fail "$file includes $header: game code never uses the program or the window"
done < <(includes core frontend runner petcare screens services events minigames editor)

while IFS=: read -r file header; do
  [[ $header =~ ^(engine|desktop)/ ]] || fail "$file includes $header: the window uses the engine only"
done < <(includes desktop)

# The runner's gameplay: everything in runner/ but its script hooks and reports (tooling).
gameplay=()
while IFS= read -r file; do
  [[ $(basename "$file") =~ (ScriptHooks|Report)\.(h|cpp)$ ]] || gameplay+=("$file")
done < <(find runner -name '*.h' -o -name '*.cpp' | sort)
seen=()
while IFS=: read -r file header; do
  if [[ $header == frontend/NMenuManager.h || $header =~ ^(screens|editor/testplay)/ || $header =~ ^events/Menu ]]; then
    fail "$file includes $header: the run reaches the screens around it through its RunHost"
  elif [[ $header =~ ^(editor|frontend/Menu|petcare/Menu|minigames/Menu) ]]; then
    if grep -qxF "$file $header" "$allowed"; then
      seen+=("$file $header")
    else
      fail "$file includes $header: the run's gameplay does not reach up into the editor or the menus"
    fi
  fi
done < <(includes "${gameplay[@]}")

gone_from_allowed "$allowed" "${seen[@]}"

if [ "$failed" = 0 ]; then echo "layers: ok"; fi
exit "$failed"
