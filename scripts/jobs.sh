#!/usr/bin/env bash
# Prints how many compile or test jobs this machine takes at once: one a core, but no more than one
# for each GiB of available memory (a test source with debug information takes up to about 0.8 GiB
# to compile, a sanitized one more). HOPLARK_JOBS, when set, is used as it stands.
set -euo pipefail
if [[ -n "${HOPLARK_JOBS:-}" ]]; then
  echo "$HOPLARK_JOBS"
  exit 0
fi
cores=$(nproc)
available_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [[ -n "$available_kib" ]]; then
  by_memory=$((available_kib / (1024 * 1024)))
  if ((by_memory < jobs)); then jobs=$by_memory; fi
fi
if ((jobs < 1)); then jobs=1; fi
echo "$jobs"
