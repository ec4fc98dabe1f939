#!/usr/bin/env bash
# Runs a command against a CUPS scheduler of its own, never the machine's:
#
#   private-cups.sh [--no-printer] -- COMMAND [ARG...]
#
# The scheduler lives in a temporary directory and is reached through
# CUPS_SERVER. Unless --no-printer is given it has one virtual PDF printer
# (cups-pdf), set as the default; the PDF files of its jobs appear in the
# directory named by QUOTIENTLING_PDF_OUT, and the requests it answered in
# the file named by QUOTIENTLING_CUPS_ACCESS_LOG. The scheduler is stopped and the
# directory removed when the command ends, however it ends.
set -euo pipefail

with_printer=1
while [ $# -gt 0 ]; do
  case $1 in
    --no-printer) with_printer=0; shift ;;
    --) shift; break ;;
    *) echo "usage: $0 [--no-printer] -- COMMAND [ARG...]" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--no-printer] -- COMMAND [ARG...]" >&2; exit 2; }

for tool in cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin
  command -v "$tool" >/dev/null || { echo "$tool not found (package cups)" >&2; exit 1; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/quotientling-cups.XXXXXX")
cupsd_pid=
out=$dir/pdf
cleanup() {
  local status=$?
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$cupsd_pid" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ] && [ -f "$dir/log/error_log" ]; then
    echo "--- scheduler log (last lines) ---" >&2
    tail -n 40 "$dir/log/error_log" >&2 || true
    if [ -s "$dir/log/lpadmin.out" ]; then
      echo "--- lpadmin ---" >&2
      cat "$dir/log/lpadmin.out" >&2 || true
    fi
  fi
  if [ -f "$dir/pdf-before" ]; then
    comm -13 "$dir/pdf-before" <(find "$out" -maxdepth 1 -type f -name '*.pdf' | sort) |
      xargs -r -d '\n' rm -f
  fi
  rm -rf "$dir"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The filters run as the unprivileged user "lp" and must reach the spool.
chmod 755 "$dir"
mkdir -p "$dir"/{spool,spool/tmp,cache,state,log,home,pdf,cups-pdf-spool}
chmod 1777 "$dir/spool/tmp"

cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel info
# Every request answered goes into the access log, which the tests read to
# see that the program has asked after its jobs.
AccessLogLevel all
Browsing No
# A finished job keeps its attributes for the tests to read back.
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
EOF

# cups-pdf reads its settings from the fixed path /etc/cups/cups-pdf.conf and
# writes into the home directory of the job's owner from the password
# database, not from the environment. A mount namespace of the scheduler's
# own gives the backend a private settings file that writes into $dir/pdf;
# without one (no right to unshare) the files land in the owner's ~/PDF and
# are taken away again below.
pdf_conf=/etc/cups/cups-pdf.conf
cat >"$dir/cups-pdf.conf" <<EOF
Out $dir/pdf
Spool $dir/cups-pdf-spool
AnonDirName $dir/pdf
Log $dir/log
Grp root
DecodeHexStrings 1
EOF

launcher=()
if [ -f "$pdf_conf" ] && unshare --mount --propagation private true 2>/dev/null; then
  launcher=(unshare --mount --propagation private
            sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$dir/cups-pdf.conf" "$pdf_conf")
else
  out=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
  echo "note: no private mount namespace; cups-pdf writes into $out" >&2
  mkdir -p "$out"
  find "$out" -maxdepth 1 -type f -name '*.pdf' | sort >"$dir/pdf-before"
fi

"${launcher[@]}" cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
  </dev/null >"$dir/log/cupsd.out" 2>&1 &
cupsd_pid=$!
# The tests stop it for a while, or for good, to play a slow or vanished one.
export QUOTIENTLING_CUPSD_PID=$cupsd_pid

export CUPS_SERVER=$dir/cups.sock
# lpstat -r exits with 0 either way; only its words tell whether the
# scheduler already answers, and they are translated unless asked in English.
running() { [ "$(LC_ALL=C LANG=C lpstat -r 2>/dev/null)" = "scheduler is running" ]; }
for _ in $(seq 100); do
  running && break
  kill -0 "$cupsd_pid" 2>/dev/null || { cat "$dir/log/cupsd.out" >&2; exit 1; }
  sleep 0.1
done
running || { echo "the private scheduler did not start" >&2; exit 1; }

if [ "$with_printer" -eq 1 ]; then
  lpadmin -p QuotientlingPDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E \
    2>>"$dir/log/lpadmin.out"
  lpadmin -d QuotientlingPDF 2>>"$dir/log/lpadmin.out"
fi

# A home of its own keeps the user's lpoptions (their default printer) and Qt
# settings out of the run.
export HOME=$dir/home
export QUOTIENTLING_PDF_OUT=$out
export QUOTIENTLING_CUPS_ACCESS_LOG=$dir/log/access_log
"$@"
