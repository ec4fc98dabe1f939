# The installed program as the installer tests drive it under wine: started
# until its window shows, stopped so that it cannot answer while it still
# holds the mark of a running program, and ended. Sourced by the installer
# and MSI tests, which define fail().
program_pid= program_window=

# windows_path FILE: the file as wine's Z: drive shows it.
windows_path() { local path; path=$(realpath "$1"); printf 'Z:%s' "${path//\//\\}"; }

# start_program FOLDER [SECONDS]: runs FOLDER\Quotientling.exe until its
# window shows (up to 30 s), which program_window then names.
# By its Unix path, so that the session's wine hands a 32-bit program straight
# to the 32-bit loader and $! is the program's own process: by a Windows path
# wine's 64-bit loader starts it through start.exe, and stopping that process
# would leave the program answering.
start_program() {
  local program
  program=$(winepath -u "$1\\Quotientling.exe" 2>/dev/null) || program=
  [ -n "$program" ] || { fail "no Unix path for $1"; return 0; }
  wine "$program" &
  program_pid=$!
  program_window=$(timeout "${2:-30}" xdotool search --sync --onlyvisible --name '^Quotientling$' | head -n 1) ||
    true
  [ -n "$program_window" ] || fail "the installed program showed no window"
}
program_running() { [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; }
hang_program() { kill -STOP "$program_pid"; }
end_program() {
  [ -n "$program_pid" ] || return 0
  kill -CONT "$program_pid" 2>/dev/null || true
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}
# wait_program_end [SECONDS]: up to 10 s for the program to end by itself.
wait_program_end() {
  for _ in $(seq $((${1:-10} * 5))); do program_running || { program_pid=; return 0; }; sleep 0.2; done
  return 1
}
