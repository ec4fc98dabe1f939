# Sourced by the scripts that start Qt programs.
# Qt wants a private runtime folder; a server or CI shell often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
