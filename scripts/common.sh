# Sourced by every script: moves to the project's root and defines the shared steps.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

install_packages() {
    local package missing=() as_root=()
    command -v dpkg-query >/dev/null || return 0
    for package in $(grep -v '^#' scripts/packages.txt); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_dir PRESET
build_dir() {
    if [[ $1 == release ]]; then echo build; else echo "build-$1"; fi
}

# build PRESET [TARGET...]: warnings are errors when CI is set.
build() {
    local preset=$1 options=()
    shift
    [[ -z ${CI:-} ]] || options=(-DHALVEX_WERROR=ON)
    install_packages
    cmake --preset "$preset" --log-level=WARNING "${options[@]}" >/dev/null
    cmake --build "$(build_dir "$preset")" --target "${@:-all}"
}
