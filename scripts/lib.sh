# shellcheck shell=bash
# Shared by scripts/play and scripts/test: install what the build needs, configure and build a preset.
# Source it; it defines functions only, plus DESSERT_ROOT (the repository top).

DESSERT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the off-screen window need.
DESSERT_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libstb-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-droid-fallback fonts-nanum
  libgl1-mesa-dri libegl-mesa0 libegl-dev libgl-dev
)

dessert_log() {
  printf '%s: %s\n' "${0##*/}" "$*" >&2
}

# Installs the packages of DESSERT_PACKAGES that are missing; says nothing when none is.
dessert_install_deps() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    dessert_log "no dpkg-query: not a Debian system, assuming the build dependencies are installed"
    return 0
  fi

  # One query for all; packages dpkg has never heard of are simply absent from its answer.
  local installed missing=() pkg
  installed=" $(dpkg-query -W -f='${db:Status-Abbrev}${Package} ' "${DESSERT_PACKAGES[@]}" 2>/dev/null || true) "
  for pkg in "${DESSERT_PACKAGES[@]}"; do
    if [[ "$installed" != *" ii $pkg "* ]]; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi

  local as_root=()
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null 2>&1; then
      dessert_log "missing packages and no sudo; as root run: apt-get install ${missing[*]}"
      return 1
    fi
    as_root=(sudo)
  fi

  dessert_log "installing ${missing[*]}"
  # env passes the variable through sudo whatever its env_reset policy says.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q update </dev/null || return
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -q install -y --no-install-recommends "${missing[@]}" </dev/null
}

# dessert_build PRESET [extra arguments for cmake --build, e.g. --target dessert]
# Configures every time so that modules added since the last run are picked up.
dessert_build() {
  local preset="$1"
  shift
  (
    cd "$DESSERT_ROOT" &&
      cmake --preset "$preset" &&
      cmake --build --preset "$preset" -j"$(nproc)" "$@"
  )
}
