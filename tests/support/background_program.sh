# shellcheck shell=bash
# Shell functions the scripts share that start the program, or a helper such
# as the window manager, on the X display they run on. Sourced, not run.
# Sourcing makes a scratch folder, $scratch; when the script exits, the
# process started last is ended and the folder removed.

scratch=$(mktemp -d)
background_pid=
end_background() {
  [ -n "$background_pid" ] && kill "$background_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap end_background EXIT

# Starts a command in the background; its process id is $background_pid.
start_in_background() {
  "$@" &
  background_pid=$!
}

# Starts the program in the German locale of its users.
start_program() { start_in_background env LC_ALL=de_DE.UTF-8 "$@"; }

# The id of the program's main window once it shows, within 20 seconds;
# fails when it does not.
main_window_id() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quotientling$' | head -n 1) || true
  [ -n "$id" ] && echo "$id"
}
