#!/usr/bin/env bash
# Fails when a saved value's setter is given a plain sum or product (`SaveData::SetCoins(SaveData::Coins()
# + n)`, `SetInt(key, a * b)`): a sum into a saved counter or currency goes through SaturatingInt, so a
# value near the top stays there instead of wrapping. Text setters are left out (their `+` joins text).
# Calls that cannot wrap (a bounded index, a date plus a span) are listed in scripts/saved-sums-allowed.txt
# ("FILE: CODE" a line, the code trimmed), and a listed call that is gone must leave the list, so it only
# shrinks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/allow-list.sh
allowed=scripts/saved-sums-allowed.txt
failed=0

fail() {
  echo "saved-sums: $1" >&2
  failed=1
}

# "FILE:CODE" for every setter call of a saved value; SaveData's own file calls its setters unqualified.
calls() {
  {
    grep -rHoE 'SaveData::Set[A-Z][A-Za-z0-9]*\(.*' --include='*.h' --include='*.cpp' \
      core frontend runner petcare screens services events minigames editor 2>/dev/null || true
    grep -HoE '^[[:space:]]*Set[A-Z][A-Za-z0-9]*\(.*' core/SaveData.cpp 2>/dev/null || true
  } | grep -vE ':[[:space:]]*(SaveData::)?SetString\(' || true
}

# A plain `+` (not `++` or `+=`) or a binary `*` in the call's arguments, outside SaturatingInt.
plain_sum='(^|[^+])\+($|[^+=])|[A-Za-z0-9_)]\s*\*\s*[A-Za-z0-9_(]'
seen=()
while IFS= read -r match; do
  file=${match%%:*}
  code=${match#*:}
  code=$(sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//' <<< "$code")
  args=${code#*(}
  [[ $args == *SaturatingInt::* ]] && continue
  grep -qE "$plain_sum" <<< "$args" || continue
  if grep -qxF "$file: $code" "$allowed"; then
    seen+=("$file: $code")
  else
    fail "$file: $code: a plain sum into a saved value; add through SaturatingInt"
  fi
done < <(calls)

gone_from_allowed "$allowed" "${seen[@]}"

if [ "$failed" = 0 ]; then echo "saved-sums: ok"; fi
exit "$failed"
