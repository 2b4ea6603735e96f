#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and uses what it installed:
# the command-line decoder on a sample, --help/--version of every program, the desktop
# program started from a read-only program folder with its settings under a fresh HOME,
# and the desktop entry and AppStream file through their validators.
# Usage: package_test.sh BUILD_DIR SAMPLE_FILE
set -euo pipefail
build=$1
sample=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/brisowell_*.deb)
echo "package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "Depends lacks the Qt widgets library: $depends"
[[ $depends == *libcups2* ]] || fail "Depends lacks CUPS: $depends"

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/brisowell usr/bin/brisowell-decode usr/bin/brisowell-fetch \
         usr/share/brisowell/stationsliste_world.csv usr/share/brisowell/countrylist.csv \
         usr/share/brisowell/europe.bln \
         usr/share/applications/org.example.Brisowell.desktop \
         usr/share/icons/hicolor/scalable/apps/org.example.Brisowell.svg \
         usr/share/metainfo/org.example.Brisowell.metainfo.xml \
         usr/share/man/man1/brisowell.1.gz usr/share/man/man1/brisowell-decode.1.gz \
         usr/share/man/man1/brisowell-fetch.1.gz; do
  [[ -f $root/$f ]] || fail "the package lacks /$f"
done

# The installed decoder finds its reference files in /usr/share/brisowell.
out=$("$root/usr/bin/brisowell-decode" --country DL --lang en "$sample")
head -1 <<<"$out" | grep -q "Station" || fail "no title row: $(head -1 <<<"$out")"
grep -q "Muenchen" <<<"$out" || fail "no Munich row in the decoded table"
[[ $(wc -l <<<"$out") -gt 100 ]] || fail "too few rows: $(wc -l <<<"$out")"

for program in brisowell brisowell-decode brisowell-fetch; do
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --version | grep -q "2\.0\.25" || fail "$program --version"
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --help | grep -qi "usage" || fail "$program --help"
done

# The desktop program keeps its settings and data per user, not beside the executable.
chmod -R a-w "$root/usr"
home=$work/home
mkdir -p "$home"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/brisowell" >"$work/app.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  [[ -f $home/.config/brisowell/brisowell.ini ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[[ -f $home/.config/brisowell/brisowell.ini ]] || { cat "$work/app.log"; fail "no settings file under ~/.config/brisowell"; }
[[ -d $home/.local/share/brisowell/daten ]] || fail "no data folder under ~/.local/share/brisowell"
grep -q "LocalPath=$home/.local/share/brisowell/daten" "$home/.config/brisowell/brisowell.ini" \
  || fail "LocalPath is not the per-user data folder"
[[ ! -e $root/usr/bin/brisowell.ini ]] || fail "a settings file was written beside the installed program"

desktop-file-validate "$root/usr/share/applications/org.example.Brisowell.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.Brisowell.metainfo.xml"
# Software centres show these addresses as the program's own: none that lead nowhere.
! grep -Eq 'https?://[^"<]*example\.(org|com|net)' "$root/usr/share/metainfo/org.example.Brisowell.metainfo.xml" \
  || fail "a placeholder web address in the metainfo"
echo "package test passed"
