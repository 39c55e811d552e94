# Shared by the scripts: the Debian packages the project needs, and their installation.
# Sourced, not run.

# Building and running the game: scripts/play installs these and nothing else.
tarnivel_play_packages=(
    cmake ninja-build g++
    qt6-base-dev qt6-qpa-plugins
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libx11-dev libxcb1-dev
    fonts-liberation2
)

# Making the Debian package (scripts/package), besides the game's packages: Debian's build
# flags, dpkg-shlibdeps for the package's dependencies, and `file`, with which CPack tells the
# programs it packs from the other files.
tarnivel_package_packages=(dpkg-dev file)

# Building and running every test and benchmark (scripts/test), besides the game's packages.
# weston and Qt's Wayland platform run the Wayland end-to-end tests; faketime stops the wall
# clock, from which the program takes its seed, so that they play the same game on X11 and on
# Wayland. python3-dbus holds a screen reader's request for focus events in the accessibility
# test.
tarnivel_test_packages=(
    "${tarnivel_package_packages[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils openbox
    weston qt6-wayland faketime
    desktop-file-utils appstream
    lintian man-db
    dbus at-spi2-core libglib2.0-bin python3-dbus
)

# Running the documents' commands in a clean clone (scripts/readme-check), besides the game's.
tarnivel_readme_check_packages=(git)

# The screen reader that bench/orca_game.sh plays a game under, with its speech server; that
# benchmark installs them, as they are too heavy for the tests.
tarnivel_screen_reader_packages=(orca speech-dispatcher)

# The fuzz build (scripts/fuzz): clang with its libFuzzer and sanitizer runtimes.
tarnivel_fuzz_packages=(clang libclang-rt-14-dev)

# Installs every package in the arguments that is not installed yet; nothing when all are.
# Uses sudo when not running as root, and waits for another apt run to finish rather than fail.
# Not root and without sudo, it names the packages and how to install them, and fails.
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
        if ! command -v sudo >/dev/null 2>&1; then
            {
                echo "These Debian packages are missing: ${missing[*]}"
                echo "Installing them needs root, and sudo is not installed. As root, run:"
                echo "    apt-get install --no-install-recommends ${missing[*]}"
                echo "then run this script again (or run it as root)."
            } >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
}
