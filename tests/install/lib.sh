# Shared steps of the install tests: a scratch folder that goes away when
# the test ends, and the build installed into it the way a package lays it
# out (prefix /usr below a DESTDIR).

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

fail() {
    echo "FAIL: $*"
    echo "0 passed, 1 failed"
    exit 1
}

pass() {
    echo "1 passed, 0 failed"
    exit 0
}

# install_build BUILD_DIR: installs into $SCRATCH/root; sets DEST to it.
install_build() {
    DEST=$SCRATCH/root
    DESTDIR=$DEST cmake --install "$1" --prefix /usr > "$SCRATCH/install.log" 2>&1 ||
        { cat "$SCRATCH/install.log"; fail "cmake --install failed"; }
}

# desktop_key FILE KEY: the value of KEY in the [Desktop Entry] group.
desktop_key() {
    sed -n "s/^$2=//p" "$1" | head -1
}
