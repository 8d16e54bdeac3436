#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, skipping what is already present.
set -euo pipefail
pkgs=(cmake g++ make ccache nlohmann-json3-dev libsqlite3-dev libgtest-dev libbenchmark-dev libstb-dev libutf8proc-dev libsimdjson-dev)
if [ "${HOPLARK_FUZZ:-0}" = 1 ]; then pkgs+=(clang); fi
# The desktop front end (HOPLARK_DESKTOP=0 leaves it out): SDL2, OpenGL, the labels' font, and a
# virtual display with Mesa's software renderer for the window's screenshots in CI; Dear ImGui for the
# editor's window.
if [ "${HOPLARK_DESKTOP:-1}" != 0 ]; then
  pkgs+=(libsdl2-dev libgl-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri libimgui-dev pkg-config)
  # The songs' synthesiser and its small General MIDI SoundFont.
  pkgs+=(libfluidsynth-dev timgm6mb-soundfont)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
echo "installing: ${missing[*]}"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
