#!/usr/bin/env python3
"""Gives an MSI package written by wixl the same summary every time.

wixl stamps the package's summary with the time of the build and a random
package code. Both are rewritten in place here: the times (created, last
saved, last printed) to SOURCE_DATE_EPOCH, the package code to the one given,
which the caller derives from the version, the architecture and the release's
time, so that a package with other contents never shares it.

    msi_summary.py PACKAGE.msi PACKAGE_CODE

The summary stream is found by its format id and must lie in one piece, as
wixl writes it; anything else is an error rather than a half-patched file.
"""

import os
import re
import struct
import sys

SUMMARY_FMTID = bytes.fromhex("e0859ff2f94f6810ab9108002b27b3d9")
PID_REVNUMBER = 9  # the package code, as text "{GUID}"
PID_TIMES = (11, 12, 13)  # last printed, created, last saved
VT_LPSTR = 30
VT_FILETIME = 64
FILETIME_1970 = 116444736000000000  # 100 ns intervals from 1601 to 1970


class SummaryError(Exception):
    pass


def find_section(data):
    """Offset of the summary's property section in the file."""
    hits = [m.start() for m in re.finditer(re.escape(SUMMARY_FMTID), data)]
    for fmtid in hits:
        stream = fmtid - 28  # byte order, version, system id, class id, section count
        if stream < 0 or data[stream:stream + 2] != b"\xfe\xff":
            continue
        (count,) = struct.unpack_from("<I", data, stream + 24)
        if count < 1:
            continue
        (offset,) = struct.unpack_from("<I", data, fmtid + 16)
        return stream + offset
    raise SummaryError("no summary information found")


def patch(data, code, epoch):
    section = find_section(data)
    size, count = struct.unpack_from("<II", data, section)
    if count > 64 or size > 4096:
        raise SummaryError("implausible summary section (%d properties, %d bytes)" % (count, size))
    filetime = FILETIME_1970 + epoch * 10_000_000
    done = set()
    for i in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
        at = section + offset
        (vtype,) = struct.unpack_from("<I", data, at)
        if pid == PID_REVNUMBER and vtype == VT_LPSTR:
            (length,) = struct.unpack_from("<I", data, at + 4)
            old = bytes(data[at + 8:at + 8 + length]).rstrip(b"\0")
            new = ("{%s}" % code.upper()).encode("ascii")
            if not re.fullmatch(rb"\{[0-9A-Fa-f-]{36}\}", old) or len(new) != len(old):
                raise SummaryError("unexpected package code %r" % old)
            data[at + 8:at + 8 + len(new)] = new
            done.add(pid)
        elif pid in PID_TIMES and vtype == VT_FILETIME:
            struct.pack_into("<Q", data, at + 4, filetime)
            done.add(pid)
    if PID_REVNUMBER not in done:
        raise SummaryError("the summary has no package code")


def main(argv):
    if len(argv) != 3:
        print("usage: msi_summary.py PACKAGE.msi PACKAGE_CODE", file=sys.stderr)
        return 2
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not epoch.isdigit():
        print("msi_summary.py: SOURCE_DATE_EPOCH is not set", file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        data = bytearray(f.read())
    try:
        patch(data, argv[2], int(epoch))
    except SummaryError as error:
        print("msi_summary.py: %s: %s" % (argv[1], error), file=sys.stderr)
        return 1
    with open(argv[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
