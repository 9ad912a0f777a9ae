#!/usr/bin/env bash
# End-to-end test of the Windows packages, under Wine on a private Xvfb with a
# fresh Wine prefix: packages BUILD_DIR with scripts/package-windows, checks
# the zip's entries, then installs and uninstalls silently, checking the
# files, the registry values and the Start-menu entry each time: into the
# default folder (and runs the installed saver), into a folder with spaces,
# and with another screensaver chosen after the install, which must stay.
# A folder name too long for the saver's Path must be refused.
#   tests/windows/installer_test.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: installer_test.sh BUILD_DIR}

scratch=$(mktemp -d)
# A prefix of this test's own, so that wineserver -k ends only its programs.
export WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy
xvfb=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$root/scripts/package-windows" --out "$scratch/dist" "$build" >/dev/null
setup=$scratch/dist/vantorel-setup.exe
files=(LICENSE.txt README.txt bass.dll data.sdd vantorel.scr)

entries=$(unzip -Z1 "$scratch/dist/vantorel-windows.zip" | tr '\n' ' ')
[[ $entries == "$(printf 'Vantorel/%s ' "${files[@]}")" ]] || fail "zip entries: $entries"
unzip -q "$scratch/dist/vantorel-windows.zip" -d "$scratch/zip"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for ((i = 0; i < 100; i++)); do [[ -s $scratch/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")
wine wineboot -i >/dev/null 2>&1

# Prints the expansion of a Windows environment variable.
win_env() { wine cmd /c echo "%$1%" | tr -d '\r'; }
# Prints "TYPE|DATA" of a registry value, nothing when it is absent.
reg_value() {
  { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    awk -F '    ' -v name="$2" '$2 == name { print $3 "|" $4 }'
}
# expect_value KEY NAME TYPE DATA: DATA "*" takes any non-empty data.
expect_value() {
  local got
  got=$(reg_value "$1" "$2")
  if [[ $4 == '*' ]]; then [[ $got == "$3|"?* ]]; else [[ $got == "$3|$4" ]]; fi ||
    fail "$1 $2 is '$got', expected '$3|$4'"
}
expect_no_key() { ! wine reg query "$1" >/dev/null 2>&1 || fail "$1 is still there"; }

settings_key='HKCU\Software\Vantorel'
desktop_key='HKCU\Control Panel\Desktop'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorel'
default_dir="$(win_env LOCALAPPDATA)\\Programs\\Vantorel"
link="$(winepath -u "$(win_env APPDATA)")/Microsoft/Windows/Start Menu/Programs/Vantorel settings.lnk"

# install [DIR]: a silent install into DIR (else the default folder), checked.
install() {
  local dir=${1:-$default_dir} unix_dir scrnsave link_strings name type data f
  if [[ -n ${1:-} ]]; then
    # /D takes the rest of the command line as it stands, spaces and all.
    wine cmd /c "$(winepath -w "$setup") /S /D=$dir" || fail "silent install into $dir: exit status $?"
  else
    wine "$setup" /S || fail "silent install: exit status $?"
  fi
  unix_dir=$(winepath -u "$dir")
  for f in "${files[@]}"; do
    cmp -s "$scratch/zip/Vantorel/$f" "$unix_dir/$f" || fail "$dir\\$f differs from the zip's"
  done
  [[ -f $unix_dir/Uninstall.exe ]] || fail "no uninstaller in $dir"
  expect_value "$settings_key" Path REG_SZ "$dir"
  expect_value "$desktop_key" ScreenSaveActive REG_SZ 1
  scrnsave=$(reg_value "$desktop_key" SCRNSAVE.EXE)
  [[ $(winepath -u "${scrnsave#REG_SZ|}") -ef $unix_dir/vantorel.scr ]] || fail "SCRNSAVE.EXE is '$scrnsave'"
  while read -r name type data; do
    expect_value "$uninstall_key" "$name" "$type" "$data"
  done <<EOF
DisplayName REG_SZ Vantorel
DisplayIcon REG_SZ $dir\\vantorel.scr,0
DisplayVersion REG_SZ *
Publisher REG_SZ *
UninstallString REG_SZ "$dir\\Uninstall.exe"
QuietUninstallString REG_SZ "$dir\\Uninstall.exe" /S
InstallLocation REG_SZ $dir
NoModify REG_DWORD 0x1
NoRepair REG_DWORD 0x1
EstimatedSize REG_DWORD *
EOF
  link_strings=$(strings -el -n 2 "$link" 2>/dev/null) || fail "no Start-menu entry at $link"
  grep -qF "$dir\\vantorel.scr" <<<"$link_strings" && grep -qxF /c <<<"$link_strings" ||
    fail "the Start-menu entry does not run vantorel.scr /c: $link_strings"
}

# uninstall [DIR]: a silent uninstall from DIR (else the default folder),
# checked: the files, the Start-menu entry and both keys gone.
uninstall() {
  local dir=${1:-$default_dir}
  wine "$dir\\Uninstall.exe" /S
  # The uninstaller runs on as a copy of itself; the server ends after it.
  timeout 120 wineserver -w || fail "the uninstaller did not finish"
  [[ ! -e $(winepath -u "$dir") ]] || fail "$dir is still there"
  [[ ! -e $link ]] || fail "the Start-menu entry is still there"
  expect_no_key "$settings_key"
  expect_no_key "$uninstall_key"
}

# The installed saver, started elsewhere, finds its data through Path: it
# covers the screen and stays until a key is pressed.
run_saver() {
  local saver covered="" i w
  (cd "$scratch" && exec wine "$default_dir\\vantorel.scr" /s) &
  saver=$!
  for ((i = 0; i < 60 && ! covered; i++)); do
    sleep 1
    kill -0 "$saver" 2>/dev/null || fail "the installed saver ended by itself"
    for w in $(xdotool search --onlyvisible --pid "$saver" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [[ $WIDTH == 1024 && $HEIGHT == 768 ]] && covered=1
    done
  done
  [[ -n $covered ]] || fail "the installed saver shows no full-screen window"
  sleep 3
  kill -0 "$saver" 2>/dev/null || fail "the installed saver ended by itself"
  xdotool key space
  for ((i = 0; i < 15; i++)); do kill -0 "$saver" 2>/dev/null || break; sleep 1; done
  kill "$saver" 2>/dev/null || true
  wait "$saver" || true
}

long_dir='C:'$(printf '\\%s' $(seq -f 'folder%04g' 30))
rc=0; wine "$setup" /S "/D=$long_dir" || rc=$?
[[ $rc -eq 2 && ! -e $(winepath -u "$long_dir") ]] || fail "install into a ${#long_dir}-character folder: exit status $rc"
expect_no_key "$settings_key"

install
run_saver
uninstall
[[ -z $(reg_value "$desktop_key" SCRNSAVE.EXE) ]] || fail "SCRNSAVE.EXE still names the saver"

# There the screensaver is named by its short path.
spaced_dir='C:\My Screen Savers\Vantorel Journey'
install "$spaced_dir"
uninstall "$spaced_dir"
[[ -z $(reg_value "$desktop_key" SCRNSAVE.EXE) ]] || fail "SCRNSAVE.EXE still names the saver"

install
other='C:\windows\system32\other.scr'
wine reg add "$desktop_key" /v SCRNSAVE.EXE /t REG_SZ /d "$other" /f >/dev/null
uninstall
expect_value "$desktop_key" SCRNSAVE.EXE REG_SZ "$other"

echo "installer test passed in $SECONDS s"
