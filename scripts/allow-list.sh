# Sourced by the checks with a shrinking allow-list (layers.sh, saved-sums.sh). Each listed line (blank
# lines and # comments aside) must be one the check saw: `gone_from_allowed FILE SEEN...` calls the
# check's `fail` for each listed line that is no longer there.
gone_from_allowed() {
  local allowed=$1 line
  shift
  while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    grep -qxF -- "$line" < <(printf '%s\n' "$@") || fail "\"$line\" is gone: take it off $allowed"
  done < "$allowed"
}
