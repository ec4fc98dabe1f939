# The installed program as the installer tests drive it under wine: started
# until its window shows, stopped so that it cannot answer while it still
# holds the mark of a running program, and ended. Sourced by
# installer_cases.sh and msi_cases.sh, which define fail().
program_pid=

# start_program FOLDER: runs FOLDER\Quotientling.exe until its window shows.
start_program() {
  wine "$1\\Quotientling.exe" &
  program_pid=$!
  timeout 30 xdotool search --sync --onlyvisible --name '^Quotientling$' >/dev/null ||
    fail "the installed program showed no window"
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
# wait_program_end: up to 10 s for the program to end by itself.
wait_program_end() {
  for _ in $(seq 50); do program_running || { program_pid=; return 0; }; sleep 0.2; done
  return 1
}
