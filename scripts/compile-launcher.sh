#!/usr/bin/env bash
# The build's compiler launcher: runs a compile through the compiler cache given as the first argument.
# A precompiled header's own compile is looked up by its preprocessed text (the cache's direct mode has
# handed out a precompiled header built from other contents of its headers). The preprocessed text
# leaves out the macros the header defines, which the precompiled header carries: a list of them, made
# by the preprocessor, is hashed too, so a header whose change only alters a macro is compiled again.
# Sources that use the precompiled headers are cached only with this sloppiness.
cache=$1
shift
for arg in "$@"; do
  case $arg in
    *.gch)
      output="" args=() skip=""
      for a in "$@"; do
        if [[ -n "$skip" ]]; then
          [[ "$skip" == -o ]] && output=$a
          skip=""
          continue
        fi
        case $a in
          -o | -MT | -MF) skip=$a ;;
          -MD | -c) ;;
          *) args+=("$a") ;;
        esac
      done
      macros="$output.macros"
      "${args[@]}" -E -dM > "$macros" || exit 1
      CCACHE_EXTRAFILES="$macros" CCACHE_NODIRECT=1 CCACHE_SLOPPINESS=pch_defines,time_macros exec "$cache" "$@"
      ;;
  esac
done
CCACHE_SLOPPINESS=pch_defines,time_macros exec "$cache" "$@"
