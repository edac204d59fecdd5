# shellcheck shell=bash
# Sourced by scripts/gallery and by the gallery's test: runs the gallery under Wine on the current
# display, and finds things in what it logs (see gallery.cpp).
#   gallery_start EXE [ARGUMENT...]   gallery_wait PATTERN [COUNT]   gallery_at NAME   gallery_shot FILE
#   hover NAME X Y   click NAME [PER-CENT] [HOT-NAME]   gallery_stop   gallery_end

gallery_log=$(mktemp)
gallery_pid=

gallery_start() {
  local exe=$1
  shift
  : >"$gallery_log"
  # Wine sees the root of this machine's files as drive Z.
  "$root/scripts/wine32" "$exe" --log "Z:${gallery_log//\//\\}" "$@" >/dev/null 2>&1 &
  gallery_pid=$!
  gallery_wait '^ready$'
}

# Waits for a line of the log that matches an extended regular expression, or for the COUNTth such,
# and prints the last. Emulated Wine can be slow, so the wait is long; it ends early if the gallery does.
gallery_wait() {
  local pattern=$1 count=${2:-1} limit=180 start=$SECONDS
  until (($(grep -Ec -- "$pattern" "$gallery_log") >= count)); do
    if ((SECONDS - start > limit)) || ! kill -0 "$gallery_pid" 2>/dev/null; then
      (($(grep -Ec -- "$pattern" "$gallery_log") >= count)) && break
      echo "gallery: no line $count like '$pattern' in its log:" >&2
      tail -n 20 "$gallery_log" >&2
      return 1
    fi
    sleep 0.2
  done
  grep -E -- "$pattern" "$gallery_log" | tail -n 1
}

# The window's place on the screen: x y width height.
gallery_window() { gallery_wait '^window ' | cut -d' ' -f2-; }

# The screen point in the middle of a control, or of a menu title: x y.
gallery_at() {
  local x y _ left top right bottom
  read -r x y _ _ <<<"$(gallery_window)"
  read -r _ _ left top right bottom <<<"$(grep -E "^(place|title) $1 " "$gallery_log" | tail -n 1)"
  [[ -n $bottom ]] || { echo "gallery: no control $1" >&2 && return 1; }
  echo $((x + (left + right) / 2)) $((y + (top + bottom) / 2))
}

# Moves the pointer to a point and waits until the control under it is the hot one: the window picks
# that control at a mouse move, and a press that overtook the move would go to the control before.
# A name of - is a native window, which has the mouse to itself.
hover() {
  local name=$1 count
  [[ $name != - ]] || { xdotool mousemove "$2" "$3" && return; }
  count=$(grep -Ec "^event $name 0xF03 " "$gallery_log" || true)
  xdotool mousemove "$2" "$3"
  [[ $(grep -E '^event [^ ]+ 0xF0[34] ' "$gallery_log" | tail -n 1) == "event $name 0xF03 "* ]] ||
    gallery_wait "^event $name 0xF03 " $((count + 1)) >/dev/null
}
# Clicks the middle of a control, or a point at a per cent of its width. A menu title is a part of the
# control "menu".
click() {
  local x y left right hot=${3:-$1}
  read -r x y <<<"$(gallery_at "$1")"
  if [[ -n ${2:-} ]]; then
    read -r _ _ left _ right _ <<<"$(grep -E "^place $1 " "$gallery_log" | tail -n 1)"
    x=$((x - (left + right) / 2 + left + (right - left) * $2 / 100))
  fi
  hover "$hot" "$x" "$y"
  xdotool click 1
}
# Writes the window, with its round corners clear, to a PNG file.
gallery_shot() {
  local x y width height
  read -r x y width height <<<"$(gallery_window)"
  import -window root -crop "${width}x${height}+$x+$y" +repage "$1.tmp.png"
  convert "$1.tmp.png" \( -size "${width}x$height" xc:none -fill white \
    -draw "roundrectangle 0,0 $((width - 1)),$((height - 1)) 9,9" \) -compose CopyOpacity -composite "$1"
  rm -f "$1.tmp.png"
}

gallery_stop() {
  [[ -n $gallery_pid ]] || return 0
  kill "$gallery_pid" 2>/dev/null || true
  wait "$gallery_pid" 2>/dev/null || true
  gallery_pid=
}
# For a trap on EXIT.
gallery_end() {
  gallery_stop
  rm -f "$gallery_log"
}
