#!/usr/bin/env python3
"""Turns a Qt Designer .ui file into a C++ layout table for the Win32 window.

The Qt program builds its windows from the same .ui files, so a control moved
in the layout moves in both programs. Usage:

    ui_to_layout.py INPUT.ui OUTPUT.h

The header defines, in namespace layout::<form name>: IDC_<control> (a window
ID derived from the control's name, so it stays the same when controls are
added or reordered), the enum class Ctl with each control's index in kControls,
kControls (in creation order), kTabOrder and kWindow.
"""

import sys
import xml.etree.ElementTree as ET
import zlib

KINDS = {
    "QGroupBox": "GroupBox",
    "QLineEdit": "LineEdit",
    "QLabel": "Label",
    "QCheckBox": "CheckBox",
    "QPushButton": "PushButton",
    "QToolButton": "ToolButton",
    "QComboBox": "ComboBox",
    "QFrame": "Panel",
    "QTextEdit": "RichText",
    "QTextBrowser": "RichText",
    "QPlainTextEdit": "PlainText",
}
FRAMES = {"NoFrame": "None", "Box": "Box", "Panel": "Panel", "WinPanel": "WinPanel", "StyledPanel": "StyledPanel"}
SHADOWS = {"Plain": "Plain", "Raised": "Raised", "Sunken": "Sunken"}
# Window IDs live between these; below is left to the dialog IDs (IDOK...).
ID_FIRST, ID_COUNT = 0x1000, 0x6000


class LayoutError(Exception):
    pass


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


def properties(widget):
    return {p.get("name"): p for p in widget.findall("property")}


def prop_text(props, name):
    p = props.get(name)
    if p is None:
        return None
    s = p.find("string")
    return (s.text or "") if s is not None else None


def prop_number(props, name, default):
    p = props.get(name)
    if p is None or p.find("number") is None:
        return default
    return int(p.find("number").text)


def prop_bool(props, name, default):
    p = props.get(name)
    if p is None or p.find("bool") is None:
        return default
    return p.find("bool").text.strip() == "true"


def prop_enum(props, name):
    p = props.get(name)
    if p is None:
        return None
    e = p.find("enum")
    if e is None:
        e = p.find("set")
    return e.text.strip() if e is not None else None


def geometry(props, name):
    p = props.get("geometry")
    if p is None:
        raise LayoutError("%s has no geometry" % name)
    r = p.find("rect")
    return tuple(int(r.find(k).text) for k in ("x", "y", "width", "height"))


def font(props):
    p = props.get("font")
    if p is None:
        return None
    f = p.find("font")

    def child(key):
        c = f.find(key)
        return c.text.strip() if c is not None and c.text else None

    return {
        "family": child("family"),
        "pointSize": int(child("pointsize") or 0),
        "bold": child("bold") == "true",
        "underline": child("underline") == "true",
    }


def font_literal(f):
    if f is None:
        return "{nullptr, 0, false, false}"
    return "{%s, %d, %s, %s}" % (wide(f["family"]), f["pointSize"], boolean(f["bold"]), boolean(f["underline"]))


def colour(props, roles):
    """The active colour of the first palette role present."""
    p = props.get("palette")
    if p is None:
        return None
    active = p.find("palette/active")
    if active is None:
        return None
    for role in roles:
        for entry in active.findall("colorrole"):
            if entry.get("role") == role:
                c = entry.find("brush/color")
                return tuple(int(c.find(k).text) for k in ("red", "green", "blue"))
    return None


def colour_literal(c):
    if c is None:
        return "{false, 0, 0, 0}"
    return "{true, %d, %d, %d}" % c


def align(props):
    value = prop_enum(props, "alignment") or ""
    if "AlignHCenter" in value or "AlignCenter" in value.split("|"):
        return "Centre"
    if "AlignRight" in value or "AlignTrailing" in value:
        return "Right"
    return "Left"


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


def collect(form):
    controls = []

    def walk(widget, parent_index):
        for child in widget.findall("widget"):
            cls, name = child.get("class"), child.get("name")
            props = properties(child)
            kind = KINDS.get(cls, "Other")
            items = [i.find("property/string").text or "" for i in child.findall("item")]
            text = prop_text(props, "text")
            if text is None:
                text = prop_text(props, "title")
            if text is None:
                text = prop_text(props, "plainText")
            cursor = props.get("cursor")
            cursor_shape = cursor.find("cursorShape").text if cursor is not None and cursor.find("cursorShape") is not None else ""
            focus = prop_enum(props, "focusPolicy")
            wrap = prop_enum(props, "lineWrapMode") or ""
            entry = {
                "name": name,
                "class": cls,
                "kind": kind,
                "parent": parent_index,
                "geometry": geometry(props, name),
                "text": text,
                "font": font(props),
                "textColour": colour(props, ("WindowText", "Text", "ButtonText")),
                "backColour": colour(props, ("Window", "Base", "Button")),
                "fills": prop_bool(props, "autoFillBackground", False),
                "hint": prop_text(props, "toolTip"),
                "hintDuration": max(prop_number(props, "toolTipDuration", 0), 0),
                "accessibleName": prop_text(props, "accessibleName"),
                "accessibleDescription": prop_text(props, "accessibleDescription"),
                "takesFocus": focus != "Qt::NoFocus" and kind not in ("GroupBox", "Label", "Panel"),
                "visible": prop_bool(props, "visible", True),
                "checked": prop_bool(props, "checked", False),
                "default": prop_bool(props, "default", False),
                "editable": prop_bool(props, "editable", False),
                "wordWrap": (kind == "Label" and prop_bool(props, "wordWrap", False)) or wrap.endswith("WidgetWidth"),
                "vscroll": prop_enum(props, "verticalScrollBarPolicy") == "Qt::ScrollBarAlwaysOn",
                "pointing": cursor_shape == "PointingHandCursor",
                "align": align(props),
                "frame": FRAMES.get((prop_enum(props, "frameShape") or "QFrame::NoFrame").split("::")[-1], "None"),
                "shadow": SHADOWS.get((prop_enum(props, "frameShadow") or "QFrame::Plain").split("::")[-1], "Plain"),
                "lineWidth": prop_number(props, "lineWidth", 1 if kind == "Panel" else 0),
                "maxLength": prop_number(props, "maxLength", 0),
                "items": items,
                "currentItem": prop_number(props, "currentIndex", 0 if items else -1),
                "visibleItems": prop_number(props, "maxVisibleItems", 10 if kind == "ComboBox" else 0),
            }
            # Qt's "no limit" is its largest int; the Win32 side lifts limits itself.
            if entry["maxLength"] >= 2147483647 or entry["maxLength"] == 32767:
                entry["maxLength"] = 0
            controls.append(entry)
            walk(child, len(controls) - 1)

    walk(form, -1)
    return controls


def custom_kinds(root):
    """Custom widgets take the kind of the Qt class they extend."""
    extends = {}
    for cw in root.findall("customwidgets/customwidget"):
        extends[cw.find("class").text] = cw.find("extends").text
    return extends


def generate(ui_path):
    root = ET.parse(ui_path).getroot()
    form = root.find("widget")
    if form is None:
        raise LayoutError("%s holds no widget" % ui_path)
    form_name = form.get("name")
    form_props = properties(form)
    for cls, base in custom_kinds(root).items():
        if base in KINDS:
            KINDS.setdefault(cls, KINDS[base])

    controls = collect(form)
    names = [c["name"] for c in controls]
    if len(set(names)) != len(names):
        raise LayoutError("control names repeat in %s" % ui_path)
    ids = control_ids(names)
    index = {n: i for i, n in enumerate(names)}
    tab_names = [t.text for t in root.findall("tabstops/tabstop")]
    for t in tab_names:
        if t not in index:
            raise LayoutError("tab stop %s names no control" % t)

    _, _, width, height = geometry(form_props, form_name)
    lines = [
        "// Generated from %s by win32/tools/ui_to_layout.py at build time; edit the .ui file instead."
        % ui_path.replace("\\", "/").split("/")[-1],
        "#pragma once",
        "",
        '#include "win32/layout_types.h"',
        "",
        "namespace layout::%s {" % form_name,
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
        tab = tab_names.index(c["name"]) if c["name"] in tab_names else -1
        items = ("k%sItems" % c["name"], len(c["items"])) if c["items"] else ("nullptr", 0)
        fields = [
            '"%s"' % c["name"],
            "IDC_%s" % c["name"],
            "Kind::%s" % KINDS.get(c["class"], c["kind"]),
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
    lines.append("inline constexpr Ctl kTabOrder[] = {%s};"
                 % ", ".join("Ctl::%s" % t for t in tab_names))
    lines.append("inline constexpr Window kWindow = {\"%s\", %s, %d, %d, %s};"
                 % (form_name, wide(prop_text(form_props, "windowTitle")), width, height,
                    font_literal(font(form_props))))
    lines += ["", "}  // namespace layout::%s" % form_name, ""]
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: ui_to_layout.py INPUT.ui OUTPUT.h\n")
        return 2
    try:
        text = generate(argv[1])
    except (LayoutError, ET.ParseError, AttributeError, ValueError) as error:
        sys.stderr.write("ui_to_layout.py: %s: %s\n" % (argv[1], error))
        return 1
    with open(argv[2], "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
