#!/usr/bin/env python3
"""Checks that a Windows program file is one file to copy and run.

    check_imports.py OBJDUMP PROGRAM.exe ARCH      (ARCH: x86_64 or i686)

Reads the file's headers with the mingw objdump and fails when
- it imports a DLL that is not part of Windows itself (a C++ runtime, a
  threads library or anything else that would have to lie beside the
  program),
- it imports a DLL that it loads on first use instead (printing and the
  shell: under wine they pull CUPS and TLS libraries into every start),
- it is not a GUI program for ARCH,
- its resources lack the icon, the version information or the manifest.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from harness import Report  # noqa: E402

# DLLs every Windows since Vista has in its system folder, and only those a
# program of this kind has a reason to use: the kernel, windows and drawing,
# and the C runtime that mingw-w64 links against (msvcrt.dll, part of Windows
# since 2000; the Universal CRT's api-ms-win-crt-* forwarders where a
# toolchain targets it). RichEdit (msftedit.dll, riched20.dll) is loaded at
# run time and never shows up here. Anything else
# fails: a libstdc++-6.dll, libgcc_s_*.dll or libwinpthread-1.dll means the
# static linking broke, and a DLL outside this list (ws2_32 for a network, say)
# should be a decision, not an accident.
SYSTEM_DLLS = {
    "kernel32.dll",
    "user32.dll",
    "gdi32.dll",
    "shlwapi.dll",
    "advapi32.dll",
    "ole32.dll",
    "oleaut32.dll",
    "uxtheme.dll",
    "version.dll",
    "msvcrt.dll",
    "ucrtbase.dll",
}
SYSTEM_PREFIXES = ("api-ms-win-crt-", "api-ms-win-core-")

# System DLLs the program loads when a feature is first used (print button,
# links of the info window, tool tips on the first mouse movement), never at
# start-up.
LOADED_ON_FIRST_USE = {"comdlg32.dll", "winspool.drv", "shell32.dll", "comctl32.dll"}

FORMATS = {"x86_64": "pei-x86-64", "i686": "pei-i386"}

# Resource type IDs in the top-level resource directory.
RESOURCES = {3: "icon", 14: "icon group", 16: "version information", 24: "manifest"}

GUI_SUBSYSTEM = "00000002"


def objdump(tool, program, option):
    result = subprocess.run([tool, option, program], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{tool} {option} {program} failed:\n{result.stderr}")
    return result.stdout


def is_system_dll(name):
    lower = name.lower()
    return lower in SYSTEM_DLLS or lower.startswith(SYSTEM_PREFIXES)


def resource_types(headers):
    """The type IDs of the resource directory's first level."""
    section = headers.partition("The .rsrc Resource Directory section")[2]
    types = set()
    for line in section.splitlines():
        # Entries of the first level are indented by one space more than the
        # type table itself; deeper levels further.
        match = re.match(r"^\S+\s{3}Entry: ID: (0x[0-9a-fA-F]+)", line)
        if match:
            types.add(int(match.group(1), 16))
    return types


def problems(headers, file_format, arch):
    found = []
    actual_format = re.search(r"file format (\S+)", file_format)
    actual_format = actual_format.group(1) if actual_format else "?"
    if actual_format != FORMATS[arch]:
        found.append(f"not a {arch} program: file format {actual_format}")
    subsystem = re.search(r"^Subsystem\s+(\S+)", headers, re.M)
    if not subsystem or subsystem.group(1) != GUI_SUBSYSTEM:
        found.append("not a GUI program (Subsystem %s)" % (subsystem.group(1) if subsystem else "?"))
    dlls = re.findall(r"DLL Name: (\S+)", headers)
    if not dlls:
        found.append("no imports found at all")
    for dll in dlls:
        if dll.lower() in LOADED_ON_FIRST_USE:
            found.append(f"imports {dll}, which is loaded on first use instead")
        elif not is_system_dll(dll):
            found.append(f"imports {dll}, which is not part of Windows")
    types = resource_types(headers)
    for type_id, what in RESOURCES.items():
        if type_id not in types:
            found.append(f"no {what} in the resources")
    return dlls, found


def main(argv):
    if len(argv) != 4 or argv[3] not in FORMATS:
        sys.exit(__doc__)
    tool, program, arch = argv[1:]

    def body(report):
        dlls, found = problems(objdump(tool, program, "-p"), objdump(tool, program, "-f"), arch)
        print(f"{program}: imports {' '.join(sorted(dlls, key=str.lower))}")
        report.differences(f"{os.path.basename(program)}: one file for {arch}, imports of Windows only, "
                           "its icon, version and manifest", found)

    Report().run(body)


if __name__ == "__main__":
    main(sys.argv)
