#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks Tallimo as people install it: the menu entry and AppStream data pass
# their validators, lintian finds no error or warning in the build folder's
# Debian package, the package unpacks with its documents, and the
# program in it starts with a fresh settings folder and finds its default
# files in the installed data folder.
# Usage: scripts/check-installed.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1

desktop-file-validate packaging/example.brackenfold.Tallimo.desktop
appstreamcli validate --no-net --pedantic packaging/example.brackenfold.Tallimo.metainfo.xml

cmake --build "$build" --target package
package=$(ls -t "$build"/tallimo_*.deb | head -n 1)

# An admin trusts a package Debian's own checker finds nothing wrong with.
findings=$(lintian --tag-display-limit 0 "$package" 2>/dev/null | grep -E '^[EW]: ' || true)
if [ -n "$findings" ]; then
    echo "lintian finds errors or warnings in $(basename "$package"):" >&2
    echo "$findings" >&2
    exit 1
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root/unpacked"
plugins=()
for name in tallimo-sound tallimo-downloads tallimo-charts; do
    plugin=$(cd "$root/unpacked" && find usr -name "$name.so")
    [ -n "$plugin" ] || { echo "The package lacks the plugin $name.so" >&2; exit 1; }
    plugins+=("$plugin")
done
for file in usr/bin/tallimo usr/share/tallimo/english.lng usr/share/tallimo/update.avi \
    usr/share/tallimo/school-database.sql \
    usr/share/applications/example.brackenfold.Tallimo.desktop \
    usr/share/metainfo/example.brackenfold.Tallimo.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/tallimo.png usr/share/icons/hicolor/256x256/apps/tallimo.png \
    usr/share/icons/hicolor/scalable/apps/tallimo.svg \
    usr/share/doc/tallimo/LICENSE-LiberationSans.txt usr/share/doc/tallimo/copyright \
    usr/share/doc/tallimo/changelog.gz usr/share/man/man1/tallimo.1.gz; do
    [ -f "$root/unpacked/$file" ] || { echo "The package lacks $file" >&2; exit 1; }
done
for library in libqt6widgets6 libqt6multimedia6 libqt6charts6 libqt6network6 libqt6sql6 \
    libqt6printsupport6; do
    dpkg-deb --field "$package" Depends | grep -q "$library" ||
        { echo "The package does not depend on $library, which it links" >&2; exit 1; }
done

# The executable itself must not bring in what the plugins are there to defer.
if readelf -d "$root/unpacked/usr/bin/tallimo" | grep -E 'NEEDED.*Qt6(Multimedia|Network|Charts)'; then
    echo "The executable links a library it should leave to its plugins" >&2
    exit 1
fi

# A plugin takes nothing from the executable, so a plugin and a program built
# apart can never call each other's code by a shared name: no name a plugin
# leaves for others to define is one the executable offers.
nm -D --defined-only "$root/unpacked/usr/bin/tallimo" | awk '{ print $NF }' | sort -u \
    >"$root/offered"
for plugin in "${plugins[@]}"; do
    nm -D --undefined-only "$root/unpacked/$plugin" | awk '{ print $NF }' | sort -u \
        >"$root/needed"
    taken=$(comm -12 "$root/offered" "$root/needed")
    if [ -n "$taken" ]; then
        echo "The plugin $plugin takes from the executable: $taken" >&2
        exit 1
    fi
    if ldd -r "$root/unpacked/$plugin" 2>&1 | grep 'undefined symbol'; then
        echo "The plugin $plugin needs a name none of its libraries defines" >&2
        exit 1
    fi
done

# Still running after five seconds means it showed its window and waits for
# the pupil; leaving before means it failed. The operation buttons' first
# cue loads the sound plugin, which the loader's trace must show it found in
# the package, not elsewhere.
# A school's preset, found through XDG_CONFIG_DIRS, gives the window title
# and locks it: the first start must neither seed the default title (as it
# would without the preset) nor copy the school's into the user's file.
mkdir -p "$root/school/Brackenfold Technologies"
printf '[Interface]\nCaption=Class 3 practice\n[Locked]\nKeys=Interface/Caption\n' \
    >"$root/school/Brackenfold Technologies/Tallimo 2.00.conf"
status=0
env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
    XDG_CACHE_HOME="$root/cache" XDG_CONFIG_DIRS="$root/school" LD_DEBUG=files \
    LD_DEBUG_OUTPUT="$root/loader" timeout 5 "$root/unpacked/usr/bin/tallimo" || status=$?
if [ "$status" -ne 124 ]; then
    echo "The installed program stopped with status $status before five seconds" >&2
    exit 1
fi
settings="$root/config/Brackenfold Technologies/Tallimo 2.00.conf"
# The stored key is written Language%20Pack.
grep -qF "Pack=$root/unpacked/usr/share/tallimo/english.lng" "$settings" ||
    { echo "The installed program did not seed its settings from its data folder: $(cat "$settings")" >&2; exit 1; }
if grep -q '^Caption=' "$settings"; then
    echo "The installed program copied the school's locked title into the user's settings" >&2
    exit 1
fi
sound_plugin=${plugins[0]}
grep -qF "calling init: $root/unpacked/$sound_plugin" "$root"/loader.* ||
    { echo "The installed program did not load its plugin $sound_plugin" >&2; exit 1; }
echo "The package $(basename "$package") installs, starts and loads its sound plugin"
