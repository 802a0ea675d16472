# Shared set-up for scripts/test and scripts/demo: installs the Debian
# packages the project needs when any of them is missing.
# shellcheck shell=bash

# The installer's build: the three deliverables, the print host and the
# data tools. The README names these lists for each build.
LUMAPREX_BUILD_PACKAGES=(g++ cmake make pkg-config libcups2-dev zlib1g-dev libplist-dev libxxhash-dev)
# A private scheduler (scripts/private-cups), for the tests and a trial
# install.
LUMAPREX_SCHEDULER_PACKAGES=(cups-daemon cups-client cups-filters cups cups-ipp-utils)
# The tests and the benchmarks.
LUMAPREX_TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
LUMAPREX_PACKAGES=(
  "${LUMAPREX_BUILD_PACKAGES[@]}" "${LUMAPREX_SCHEDULER_PACKAGES[@]}" "${LUMAPREX_TEST_PACKAGES[@]}"
  clang libclang-rt-14-dev  # the fuzz targets
  time bc                   # the benchmark scripts' timing
)

lumaprex_missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done
}

lumaprex_ensure_packages() {
  local missing
  mapfile -t missing < <(lumaprex_missing_packages "${LUMAPREX_PACKAGES[@]}")
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # The scheduler package must not start a system-wide cupsd: the tests run
  # their own private one.
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}
