#!/usr/bin/env bash
# The web build ships the fonts cut down to the game's texts. Proof that nothing visible is lost:
# every character of every text is in the cut fonts, and every screen drawn by the desktop program
# with only the cut fonts installed is byte for byte the screen it draws with the whole fonts.
#   tests/web/fonts_subset.sh PROGRAM WORKDIR
set -euo pipefail
program=$1 work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work" && mkdir -p "$work/fonts"
"$root/tools/subset-fonts" "$work/fonts"
"$root/tools/subset-fonts" --check "$work/fonts"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/fonts</dir><cachedir>$work/fc-cache</cachedir></fontconfig>
CONF
screens=$("$program" --help | sed -n 's/.*--screen NAME:{\([^}]*\)}.*/\1/p' | tr ',' ' ')
[ -n "$screens" ] || { echo "the program lists no --screen presets" >&2; exit 1; }
failed=0
for screen in $screens; do
  for frames in 1 30; do
    for fonts in whole cut; do
      env=()
      [ "$fonts" = cut ] && env=(FONTCONFIG_FILE="$work/fonts.conf")
      env "${env[@]}" "$program" --seed 7 --save-dir "$work/save-$fonts-$screen-$frames" --screen "$screen" \
        --frames "$frames" --screenshot "$work/$fonts-$screen-$frames.png" >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; exit 1; }
    done
    if ! cmp -s "$work/whole-$screen-$frames.png" "$work/cut-$screen-$frames.png"; then
      echo "$screen after $frames frames draws differently with the cut fonts:" \
        "$work/whole-$screen-$frames.png $work/cut-$screen-$frames.png" >&2
      failed=1
    fi
  done
done
[ $failed = 0 ] && echo "every screen draws alike with the cut fonts"
exit $failed
