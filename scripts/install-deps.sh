#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the game need and the
# machine lacks. Run as root it installs them; otherwise it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ clang
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev nlohmann-json3-dev librecast-dev libstb-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  apt-get update && $command" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
$command
