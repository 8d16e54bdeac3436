#!/usr/bin/env bash
# Fails when an include crosses a layer the wrong way. scripts/layers-table.txt names, for every folder,
# the folders it may include; an include outside it is allowed only as listed in
# scripts/layers-allowed.txt ("FILE HEADER" a line), and a listed include that is gone must leave the
# list, so it only shrinks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/allow-list.sh
table=scripts/layers-table.txt
allowed=scripts/layers-allowed.txt
game='core|frontend|runner|petcare|screens|services|events|minigames|editor'
failed=0

fail() {
  echo "layers: $1" >&2
  failed=1
}

declare -A uses=() denies=()
folders=()
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  folder=${line%%:*}
  folders+=("$folder")
  uses[$folder]=" $folder "
  denies[$folder]=" "
  for word in ${line#*:}; do
    if [[ $word == -* ]]; then denies[$folder]+="${word#-} "; else uses[$folder]+="$word "; fi
  done
done < "$table"
known="^($(IFS='|'; echo "${folders[*]}"))/"

# "FILE:HEADER" for every quoted include under the given folders.
includes() {
  grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' --include='*.h' --include='*.cpp' "$@" 2>/dev/null |
    sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)"$/:\1/' || true
}

# May FILE (in FOLDER) include HEADER by the table alone?
may_include() {
  local folder=$1 file=$2 header=$3 to=${3%%/*} prefix
  [[ $folder =~ ^($game)$ && $to =~ ^($game)$ && $(basename "$file") =~ (ScriptHooks|Report)\.(h|cpp)$ ]] && return 0
  for prefix in ${denies[$folder]}; do
    [[ $header == "$prefix"* ]] && return 1
  done
  [[ ${uses[$folder]} == *" * "* || ${uses[$folder]} == *" $to "* ]]
}

seen=()
while IFS=: read -r file header; do
  [[ $header =~ $known ]] || continue
  folder=${file%%/*}
  may_include "$folder" "$file" "$header" && continue
  if grep -qxF "$file $header" "$allowed"; then
    seen+=("$file $header")
  else
    but=${denies[$folder]% }
    fail "$file includes $header: $folder/ may include only${uses[$folder]% }${but:+ (not$but)}, as $table says"
  fi
done < <(includes "${folders[@]}")

gone_from_allowed "$allowed" "${seen[@]}"

if [ "$failed" = 0 ]; then echo "layers: ok"; fi
exit "$failed"
