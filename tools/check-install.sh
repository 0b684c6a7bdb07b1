#!/usr/bin/env bash
# Checks what Linux players and packagers get: installs into a temporary DESTDIR and checks
# the tree, the desktop entry, the AppStream metadata, the icons and the manual page; starts
# the installed program from another directory under Xvfb until its title screen shows and
# closes it; builds the Debian package and compares it with the install tree.
# Usage: tools/check-install.sh [BUILD_DIR]   (default: $SALTREACH_BUILD_DIR or build)
# Needs the packages of "tools/setup.sh test". Leaves its screenshot in BUILD_DIR/install-check/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="${1:-${SALTREACH_BUILD_DIR:-build}}"
app_id=com.pelwick.saltreach
failures=0

step() { echo "== install check: $*"; }
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

step "build ($build)"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target saltreach >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")

step "install into a temporary DESTDIR"
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$dest/usr"
expected=(
  bin/saltreach
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/man/man6/saltreach.6
  share/saltreach/images/goodship.png
  share/saltreach/sounds
  share/saltreach/music/game.it
  share/saltreach/data/anims.txt
  share/saltreach/loader_pelwick.jpg
  share/saltreach/haldenlogo.jpg
  share/saltreach/CREDITS
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  [ -e "$usr/$path" ] || fail "missing from the install tree: /usr/$path"
done
[ -x "$usr/bin/saltreach" ] || fail "/usr/bin/saltreach is not executable"
stray=$(find "$dest" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$stray" ] || fail "installed outside /usr: $stray"

step "desktop entry and AppStream metadata"
desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata has no release $version"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$usr/share/applications/$app_id.desktop")
[ "$wm_class" = "$app_id" ] || fail "StartupWMClass is '$wm_class', not $app_id"

step "icon sizes"
for size in 16 24 32 48 64 128 256 512; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || continue
  described=$(file -b "$icon")
  case "$described" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "$icon: $described" ;;
  esac
done

step "icons remade by their generator"
status=0
/usr/bin/python3 tools/assets/art/icons.py --check || status=$?
case "$status" in
  0) echo "every icon matches its generator" ;;
  77) ;;
  *) fail "the committed icons differ from tools/assets/art/icons.py's" ;;
esac

step "manual page"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/man6/saltreach.6" 2>&1 >"$work/man.txt") ||
  fail "man -l failed"
[ -z "$man_warnings" ] || fail "man -l warnings: $man_warnings"
grep -q -- "--data-dir" "$work/man.txt" || fail "the manual page does not show the options"

step "command line of the installed program"
(cd / && "$usr/bin/saltreach" --version) | grep -qx "saltreach $version" || fail "--version"
(cd / && "$usr/bin/saltreach" --help) | grep -q -- "--fullscreen" || fail "--help"
status=0
(cd / && "$usr/bin/saltreach" --no-such-option 2>/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"

step "the installed program under Xvfb"
shots="$build/install-check"
mkdir -p "$shots" "$work/fb" "$work/home"
display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1920x1080x24 -fbdir "$work/fb" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# Reads the Xvfb frame buffer (an XWD file) and tells how much of a rectangle is not black;
# writes the rectangle as a PNG when Pillow is there.
measure() {
  /usr/bin/python3 - "$work/fb/Xvfb_screen0" "$@" <<'EOF'
import struct, sys
fb, x, y, w, h, out = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
data = open(fb, "rb").read()
head = struct.unpack(">25I", data[:100])
header_size, width, bpl, ncolors = head[0], head[4], head[12], head[19]
start = header_size + ncolors * 12
lit, rgb = 0, bytearray()
for row in range(y, y + h):
    line = data[start + row * bpl + x * 4: start + row * bpl + (x + w) * 4]
    for i in range(0, len(line), 4):
        b, g, r = line[i], line[i + 1], line[i + 2]
        if r + g + b > 24:
            lit += 1
        rgb += bytes((r, g, b))
try:
    from PIL import Image
    Image.frombytes("RGB", (w, h), bytes(rgb)).save(out)
except ImportError:
    pass
print("%.3f" % (lit / float(w * h)))
EOF
}

start_game() {
  (cd / && exec env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    "$usr/bin/saltreach" "$@") >"$work/game.log" 2>&1 &
  game_pid=$!
}

# Waits for the game's window; sets win_id, win_x, win_y, win_w, win_h.
find_window() {
  win_id=""
  for _ in $(seq 100); do
    line=$(xwininfo -display "$display" -root -tree 2>/dev/null | grep "(\"$app_id\" " | head -1) || true
    if [ -n "$line" ]; then
      win_id=$(echo "$line" | awk '{print $1}')
      read -r win_w win_h win_x win_y < <(xwininfo -display "$display" -id "$win_id" |
        awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w, h, x, y}')
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Ends the game with SIGTERM and expects a normal exit.
stop_game() {
  kill -TERM "$game_pid"
  status=0
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not end within 10 s of SIGTERM"
    kill -KILL "$game_pid"
  fi
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status after SIGTERM"
}

start_game
if ! find_window; then
  fail "no window with the class $app_id appeared"
  cat "$work/game.log" >&2
else
  echo "window $win_id: ${win_w}x${win_h} at +${win_x}+${win_y}"
  [ "${win_w}x${win_h}" = "1280x960" ] || fail "first window on a 1920x1080 desktop is ${win_w}x${win_h}, not 1280x960"
  # The splash pictures are logos on black; the title screen covers the whole picture.
  shown=""
  for _ in $(seq 60); do
    lit=$(measure "$win_x" "$win_y" "$win_w" "$win_h" "$shots/title.png")
    if awk -v v="$lit" 'BEGIN{exit !(v > 0.9)}'; then shown=$lit; break; fi
    sleep 0.5
  done
  if [ -n "$shown" ]; then
    echo "title screen shown: $shown of the window is not black ($shots/title.png)"
  else
    fail "the title screen did not show within 30 s (last: $lit of the window not black)"
    cat "$work/game.log" >&2
  fi
  stop_game
  settings="$work/home/config/Pelwick/$app_id/settings"
  if grep -q "WindowWidth" "$settings" 2>/dev/null; then
    start_game --windowed
    if find_window; then
      [ "${win_w}x${win_h}" = "1280x960" ] || fail "the remembered size came back as ${win_w}x${win_h}"
      stop_game
    else
      fail "the second start showed no window"
    fi
  else
    fail "the window size was not kept in $settings"
  fi
fi
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

step "Debian package"
rm -rf "$work/pkg"
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/pkg/saltreach_*.deb 2>/dev/null | head -1 || true)
if [ -n "$deb" ]; then
  cp "$deb" "$build/"
  dpkg-deb --info "$deb"
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libsdl2 libpng libmikmod libvorbisfile libc6 fonts-dejavu-core; do
    case "$depends" in *"$lib"*) ;; *) fail "the package does not depend on $lib: $depends" ;; esac
  done
  recommends=$(dpkg-deb -f "$deb" Recommends)
  for lib in libsdl2-ttf-2.0-0 libcurl4; do
    case "$recommends" in *"$lib"*) ;; *) fail "the package does not recommend $lib: $recommends" ;; esac
  done
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "/", $6); print $6}' | sort >"$work/deb.list"
  (cd "$dest" && find . ! -type d | sed 's|^\./|/|' | sort) >"$work/tree.list"
  if ! diff -u "$work/tree.list" "$work/deb.list"; then fail "the package's files differ from the install tree"; fi
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
      { cat "$work/apt.log" >&2; fail "apt cannot satisfy the package's dependencies"; }
  fi
  echo "package: $build/$(basename "$deb")"
else
  fail "cpack made no saltreach_*.deb"
fi

if [ "$failures" -ne 0 ]; then
  echo "install check: $failures failure(s)"
  exit 1
fi
echo "install check: everything as expected"
