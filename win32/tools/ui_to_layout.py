#!/usr/bin/env python3
"""Turns a Qt Designer .ui file into a C++ layout table for the Win32 window.

The Qt program builds its windows from the same .ui files, so a control moved
in the layout moves in both programs. Usage:

    ui_to_layout.py INPUT.ui OUTPUT.h

The header defines, in namespace layout::<form name>: IDC_<control> (a window
ID derived from the control's name, so it stays the same when controls are
added or reordered), the enum class Ctl with each control's index in kControls,
kControls (in creation order), kTabOrder, the group boxes (kGroupBoxes), the
caption labels with the control each names (kCaptions, from their buddies),
kWindow, IndexNamed (a control by its layout name) and Members, the window's
controls as members named as in the layout. The layout is read by
scripts/layout/ui_layout.py, as the page's generator reads it.
"""

import os
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "layout"))
import ui_layout  # noqa: E402
from ui_layout import LayoutError  # noqa: E402

# Window IDs live between these; below is left to the dialog IDs (IDOK...).
ID_FIRST, ID_COUNT = 0x1000, 0x6000


def wide(text):
    """A C++ wide string literal; non-ASCII as universal character names."""
    if text is None:
        return "nullptr"
    out = []
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\t":
            out.append("\\t")
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    return 'L"' + "".join(out) + '"'


def boolean(value):
    return "true" if value else "false"


def font_literal(f):
    if f is None:
        return "{nullptr, 0, false, false}"
    return "{%s, %d, %s, %s}" % (wide(f["family"]), f["pointSize"], boolean(f["bold"]), boolean(f["underline"]))


def colour_literal(c):
    if c is None:
        return "{false, 0, 0, 0}"
    return "{true, %d, %d, %d}" % c


def control_ids(names):
    """IDC values from the names alone: each name hashes to a slot and takes
    the next free one in name order, so a control keeps its ID when others
    are added, removed or moved."""
    ids, taken = {}, set()
    for name in sorted(names):
        slot = zlib.crc32(name.encode("utf-8")) % ID_COUNT
        while slot in taken:
            slot = (slot + 1) % ID_COUNT
        taken.add(slot)
        ids[name] = ID_FIRST + slot
    return ids


def generate(ui_path):
    form = ui_layout.read(ui_path)
    controls, names = form.controls, form.names
    ids = control_ids(names)
    tab_names = form.tab_stops

    lines = [
        "// Generated from %s by win32/tools/ui_to_layout.py at build time; edit the .ui file instead."
        % ui_path.replace("\\", "/").split("/")[-1],
        "#pragma once",
        "",
        "#include <windows.h>",
        "",
        "#include <string_view>",
        "#include <vector>",
        "",
        '#include "win32/layout_types.h"',
        "",
        "namespace layout::%s {" % form.name,
        "",
    ]
    for n in names:
        lines.append("inline constexpr int IDC_%s = %d;" % (n, ids[n]))
    lines += ["", "enum class Ctl : int {"]
    lines += ["    %s = %d," % (n, i) for i, n in enumerate(names)]
    lines += ["};", "inline constexpr int kControlCount = %d;" % len(names), ""]

    for c in controls:
        if c["items"]:
            lines.append("inline constexpr const wchar_t* k%sItems[] = {%s};"
                         % (c["name"], ", ".join(wide(i) for i in c["items"])))
    lines += ["", "inline constexpr Control kControls[kControlCount] = {"]
    for c in controls:
        x, y, w, h = c["geometry"]
        tab = form.tab_index(c["name"])
        items = ("k%sItems" % c["name"], len(c["items"])) if c["items"] else ("nullptr", 0)
        fields = [
            '"%s"' % c["name"],
            "IDC_%s" % c["name"],
            "Kind::%s" % c["kind"],
            str(c["parent"]),
            str(x), str(y), str(w), str(h),
            wide(c["text"]),
            wide(c["accessibleName"]),
            wide(c["accessibleDescription"]),
            font_literal(c["font"]),
            colour_literal(c["textColour"]),
            colour_literal(c["backColour"]),
            boolean(c["fills"]),
            wide(c["hint"]),
            str(c["hintDuration"]),
            str(tab),
            boolean(c["takesFocus"]),
            boolean(c["visible"]),
            boolean(c["checked"]),
            boolean(c["default"]),
            boolean(c["editable"]),
            boolean(c["wordWrap"]),
            boolean(c["vscroll"]),
            boolean(c["pointing"]),
            "Align::%s" % c["align"],
            "Frame::%s" % c["frame"],
            "Shadow::%s" % c["shadow"],
            str(c["lineWidth"]),
            str(c["maxLength"]),
            items[0], str(items[1]),
            str(c["currentItem"]),
            str(c["visibleItems"]),
        ]
        lines.append("    {%s}," % ", ".join(fields))
    lines += ["};", ""]

    def ctl_list(names):
        return ", ".join("Ctl::%s" % n for n in names)

    lines.append("inline constexpr Ctl kTabOrder[] = {%s};" % ctl_list(tab_names))
    # Left out where the layout has none, rather than an empty array.
    boxes = form.group_boxes()
    if boxes:
        lines.append("inline constexpr Ctl kGroupBoxes[] = {%s};" % ctl_list(boxes))
    captions = form.captions()
    if captions:
        lines.append("inline constexpr Caption<Ctl> kCaptions[] = {%s};"
                     % ", ".join("{Ctl::%s, Ctl::%s}" % (label, buddy) for buddy, label in captions))
    lines.append("inline constexpr Window kWindow = {\"%s\", %s, %d, %d, %s};"
                 % (form.name, wide(form.title), form.width, form.height, font_literal(form.font)))
    lines += [
        "",
        "// The control a layout name stands for; kControlCount for none.",
        "constexpr int IndexNamed(std::string_view name)",
        "{",
        "    for (int i = 0; i < kControlCount; ++i)",
        "        if (name == kControls[i].name)",
        "            return i;",
        "    return kControlCount;",
        "}",
        "",
        "// The window's controls as members named as in the layout, as uic gives",
        "// the Qt window its Ui class; Take fills them from the controls made",
        "// from kControls, in its order.",
        "struct Members {",
    ]
    lines += ["    HWND %s = nullptr;" % n for n in names]
    lines += [
        "",
        "    void Take(const std::vector<HWND>& windows)",
        "    {",
        "        if (windows.size() != kControlCount)",
        "            return;",
    ]
    lines += ["        %s = windows[%d];" % (n, i) for i, n in enumerate(names)]
    lines += ["    }", "};"]
    lines += ["", "}  // namespace layout::%s" % form.name, ""]
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: ui_to_layout.py INPUT.ui OUTPUT.h\n")
        return 2
    try:
        text = generate(argv[1])
    except (LayoutError, AttributeError, ValueError) as error:
        sys.stderr.write("ui_to_layout.py: %s: %s\n" % (argv[1], error))
        return 1
    with open(argv[2], "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
