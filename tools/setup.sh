#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing), builds it, and then either plays
# it ("play") or runs every test ("test"). Meant for a Debian 12 machine, run as root. The CI's extra
# runs use "asan" (g++ sanitizers), "asan-clang" (clang sanitizers and the fuzz targets) and "tsan"
# (clang's thread sanitizer: only the test programs of the headless renderer's stripe tests and of a
# drawn end-to-end test are built, and only those tests run). The build and the tests run as many jobs
# at once as the machine has cores, or GLIMMERFOLD_JOBS of them.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-play}
jobs=${GLIMMERFOLD_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "GLIMMERFOLD_JOBS must be a whole number of jobs, at least 1 (it is \"$jobs\")" >&2
  exit 2
fi

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

case "$mode" in
  play)
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$jobs"
    exec ./build/default/app/glimmerfold
    ;;
  test)
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$jobs"
    ctest --preset default -j "$jobs"
    ;;
  asan)
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan -j "$jobs"
    ;;
  asan-clang)
    cmake --preset asan-clang >/dev/null
    cmake --build --preset asan-clang -j "$jobs"
    ctest --preset asan-clang -j "$jobs"
    ;;
  tsan)
    cmake --preset tsan >/dev/null
    cmake --build --preset tsan -j "$jobs"
    ctest --preset tsan -j "$jobs"
    ;;
  *)
    echo "usage: $0 [play|test|asan|asan-clang|tsan]" >&2
    exit 2
    ;;
esac
