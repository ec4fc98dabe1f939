#!/usr/bin/env bash
# Makes 32-bit (i386) programs run on this 64-bit machine, whose kernel runs
# no 32-bit code: the kernel hands every i386 ELF program to qemu's user-mode
# emulator (qemu-i386-static, package qemu-user-static) through binfmt_misc.
# The 32-bit Windows programs need it, since wine's 32-bit loader is such a
# program.
#
#   i386-emulation.sh           make it ready where needed (as root), then check
#   i386-emulation.sh --check   only check
#
# A second call changes nothing. Exits 0 once a 32-bit program really runs
# (and, with wine32 installed, wine's 32-bit loader starts); otherwise 1 with
# the reason.
set -euo pipefail

binfmt=/proc/sys/fs/binfmt_misc
qemu=/usr/bin/qemu-i386-static
entry=qemu-i386
# The i386 ELF header: class 32-bit, little-endian, version 1, an executable
# or shared object (e_type 2 or 3) for machine 3. The kernel reads the \x
# escapes itself.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
# The guest address space the wine sessions give qemu (see
# tests/harness/wine-session.sh).
export QEMU_RESERVED_VA=${QEMU_RESERVED_VA:-0x81000000}

fail() {
  echo "i386-emulation.sh: $*" >&2
  exit 1
}

# A complete i386 Linux program of 96 bytes: one loadable segment whose code
# is exit(42). Run by the kernel, not by qemu directly, so it proves the whole
# road a 32-bit program takes.
write_probe_program() {
  local header='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  header+='\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
  header+='\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
  local segment='\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
  segment+='\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
  local code='\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80'  # mov eax,1; mov ebx,42; int 0x80
  printf "$header$segment$code" >"$1"
  chmod +x "$1"
}

# Runs the 96-byte program; true when it ended with its own status.
runs_32bit_program() {
  local dir status=0
  dir=$(mktemp -d)
  write_probe_program "$dir/exit42"
  (cd "$dir" && ./exit42) >/dev/null 2>&1 || status=$?
  rm -rf "$dir"
  [ "$status" -eq 42 ]
}

# wine's 32-bit loader, when wine32 is installed: it must start and answer.
wine32_starts() {
  [ -x /usr/lib/wine/wine ] || return 0
  timeout 120 /usr/lib/wine/wine --version 2>/dev/null | grep -q '^wine-'
}

check() {
  runs_32bit_program || return 1
  wine32_starts || fail "32-bit programs run, but wine's 32-bit loader (/usr/lib/wine/wine, package wine32:i386) does not start"
}

# Debian 12's own qemu 7.2 runs wine's 32-bit custom action server (the
# 32-bit MSI package's action) unreliably: it hangs or fails.
qemu_major_needed=10
qemu_new_enough() {
  local version
  version=$("$qemu" --version 2>/dev/null | sed -n '1s/^qemu-i386 version \([0-9]*\)\..*/\1/p')
  [ -n "$version" ] && [ "$version" -ge "$qemu_major_needed" ]
}

# The entry names the file the kernel opened when it was made (F): one made
# for another qemu file, such as the one an upgrade replaced, is stale.
entry_current() {
  grep -qx "interpreter $(readlink -f "$qemu")" "$binfmt/$entry" && grep -qx enabled "$binfmt/$entry"
}

make_ready() {
  [ -x "$qemu" ] || fail "no $qemu: install qemu-user-static (bash scripts/install-deps.sh test)"
  qemu_new_enough ||
    fail "$("$qemu" --version | head -n 1) is too old, qemu $qemu_major_needed or later is needed (bash scripts/install-deps.sh test)"
  if [ ! -e "$binfmt/register" ]; then
    [ "$(id -u)" -eq 0 ] ||
      fail "binfmt_misc is not mounted at $binfmt, and mounting it needs root: run this script as root once"
    grep -qw binfmt_misc /proc/filesystems ||
      fail "this kernel offers no binfmt_misc, so it cannot hand 32-bit programs to qemu"
    mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
      fail "binfmt_misc could not be mounted at $binfmt (a container without the right to mount it?)"
  fi
  if [ -e "$binfmt/$entry" ]; then
    # Ours from an earlier call: switched off, or made before qemu was
    # reinstalled (F keeps the old file open). Made afresh.
    [ -w "$binfmt/$entry" ] || fail "the binfmt_misc entry $entry exists but cannot be changed without root"
    echo -1 >"$binfmt/$entry"
  fi
  [ -w "$binfmt/register" ] || fail "registering qemu-i386-static with binfmt_misc needs root: run this script as root once"
  # F: the kernel opens qemu now, so it is found inside containers and
  # chroots too.
  printf '%s' ":$entry:M::$magic:$mask:$(readlink -f "$qemu"):F" >"$binfmt/register" ||
    fail "binfmt_misc refused the entry for $qemu"
}

case ${1:-} in
  --check)
    check || fail "32-bit programs do not run: as root, run scripts/i386-emulation.sh"
    ;;
  "")
    # A kernel that runs 32-bit code itself needs no entry.
    if { [ -e "$binfmt/$entry" ] && ! entry_current; } || ! runs_32bit_program; then
      make_ready
      runs_32bit_program ||
        fail "qemu-i386-static is registered, but a 32-bit program still does not run (see $binfmt/$entry)"
    fi
    check
    ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
if [ -e "$binfmt/$entry" ]; then
  echo "32-bit programs run through $(basename "$qemu")"
else
  echo "32-bit programs run natively: this kernel runs 32-bit code itself"
fi
