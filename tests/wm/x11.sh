# Shell functions the window-manager tests share: what the X server and the
# window manager say about the windows. Sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The managed windows from bottom to top, as decimal ids, one per line.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//' | tr ',' '\n' |
    while read -r id; do [ -n "$id" ] && printf '%d\n' "$id"; done
}

# Succeeds when window $1 is stacked above window $2.
above() {
  local order
  order=$(stacking)
  local a b
  a=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  b=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}

# Waits up to five seconds for a command to succeed.
wait_until() {
  for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
  "$@"
}

# The one managed window that is none of the given ones, once there is one;
# up to ten seconds, for a dialog that a sanitizer build opens slowly.
new_window() {
  local id known
  for _ in $(seq 100); do
    for id in $(stacking); do
      known=0
      for other in "$@"; do [ "$id" = "$other" ] && known=1; done
      [ "$known" -eq 0 ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# "x y width height" of window $1 with the frame the window manager drew.
frame_geometry() {
  local extents left right top bottom
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $NF}
                                    /Absolute upper-left Y/ {print "y=" $NF}
                                    /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# The distance of window $1's frame from the centre of the screen: "dx dy".
frame_offset() {
  local screen_w screen_h x y w h
  read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')
  read -r x y w h < <(frame_geometry "$1")
  echo "$((x - (screen_w - w) / 2)) $((y - (screen_h - h) / 2))"
}

frame_centred() {
  local dx dy
  read -r dx dy < <(frame_offset "$1")
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

# Fails unless the frame of window $2 comes to lie centred on the screen
# within two pixels; $1 names the window in the message.
expect_frame_centred() {
  wait_until frame_centred "$2" ||
    fail "$1: frame $(frame_geometry "$2" | awk '{print $3 "x" $4 " at " $1 "," $2}') is off centre by $(frame_offset "$2")"
}
