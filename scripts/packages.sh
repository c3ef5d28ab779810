# Installs the Debian packages named in the arguments that are not installed
# yet; sourced by the play and test scripts. Not run as root, it installs
# through sudo, and where there is no sudo it says what to run instead and
# ends the script.
install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo > /dev/null; then
            echo "Missing packages and no sudo to install them; as root, run: apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # sudo leaves the caller's environment behind, so the setting that keeps
    # debconf from looking for a terminal dialog goes through env.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the game needs; qt6-wayland lets it open its
# window on a Wayland desktop without XWayland.
GAME_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libqt6svg6 qt6-wayland libsdl2-dev libpulse-dev
               libxcb1-dev libxcb-shm0-dev fonts-dejavu-core)
# What the test suite needs besides.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
               libx11-dev libxfixes-dev wmctrl tesseract-ocr tesseract-ocr-eng weston
               desktop-file-utils appstream man-db dpkg-dev file openbox lintian pulseaudio pulseaudio-utils)
