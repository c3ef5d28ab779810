# Installs the Debian packages named in the arguments that are not installed
# yet; sourced by the play and test scripts.
install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the game needs.
GAME_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libqt6svg6 libsdl2-dev libpulse-dev
               libxcb1-dev libxcb-shm0-dev fonts-dejavu-core)
# What the test suite needs besides.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
               libx11-dev libxfixes-dev wmctrl tesseract-ocr tesseract-ocr-eng
               desktop-file-utils appstream man-db dpkg-dev file openbox lintian pulseaudio pulseaudio-utils)
