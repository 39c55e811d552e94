# Shared by scripts/test and scripts/play: installs the Debian packages the project needs.
# Sourced, not run.

tarnivel_packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-qpa-plugins
    libx11-dev libxcb1-dev
    fonts-liberation2
    xvfb xdotool x11-utils openbox
    desktop-file-utils appstream dpkg-dev
)

# The fuzz build (scripts/fuzz): clang with its libFuzzer and sanitizer runtimes.
tarnivel_fuzz_packages=(clang libclang-rt-14-dev)

# Installs every package in the arguments that is not installed yet; nothing when all are.
# Uses sudo when not running as root, and waits for another apt run to finish rather than fail.
tarnivel_install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
}
