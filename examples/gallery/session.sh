# shellcheck shell=bash
# Sourced by scripts/gallery and by the gallery's test: runs the gallery under Wine on the current
# display, and finds things in what it logs (see gallery.cpp).
#   gallery_start EXE [ARGUMENT...]   gallery_wait PATTERN [COUNT]   gallery_at NAME   gallery_shot FILE
#   gallery_stop   gallery_end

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
