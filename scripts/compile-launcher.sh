#!/bin/sh
# The build's compiler launcher: runs a compile through the compiler cache given as the first argument.
# A precompiled header's own compile is looked up by its preprocessed text (the cache's direct mode has
# handed out a precompiled header built from other contents of its headers). Sources that use the
# precompiled headers are cached only with this sloppiness.
cache=$1
shift
for arg in "$@"; do
  case $arg in
    *.gch) CCACHE_NODIRECT=1 CCACHE_SLOPPINESS=pch_defines,time_macros exec "$cache" "$@" ;;
  esac
done
CCACHE_SLOPPINESS=pch_defines,time_macros exec "$cache" "$@"
