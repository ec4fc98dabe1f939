"""The reader of the program's Qt Designer layouts (resources/*.ui).

The Qt program builds its windows from these files through uic; the Windows
program's layout tables (win32/tools/ui_to_layout.py), the page
(web/tools/ui_to_html.py) and the maps the core's lists are checked against
(scripts/layout/ui_to_maps.py) are all made from what this reads, so a
control placed, named, captioned or put into the Tab order in the layout is
so in every front end.

read(path) gives a Form: the window's name, title, client size and font, its
controls in creation order (each a dict of what the generators use), the Tab
order, the tool buttons and the captions (a label's buddy: the value it
stands beside).
"""

import xml.etree.ElementTree as ET

# The kinds of control the front ends know, by the Qt class the layout names.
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


class LayoutError(Exception):
    pass


def properties(widget):
    return {p.get("name"): p for p in widget.findall("property")}


def prop_text(props, name):
    p = props.get(name)
    if p is None:
        return None
    s = p.find("string")
    return (s.text or "") if s is not None else None


def prop_name(props, name):
    """A property that names another widget (<cstring>), as buddy does."""
    p = props.get(name)
    if p is None:
        return None
    s = p.find("cstring")
    if s is None:
        s = p.find("string")
    return (s.text or "").strip() if s is not None else None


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


def align(props):
    value = prop_enum(props, "alignment") or ""
    if "AlignHCenter" in value or "AlignCenter" in value.split("|"):
        return "Centre"
    if "AlignRight" in value or "AlignTrailing" in value:
        return "Right"
    return "Left"


def custom_kinds(root):
    """Custom widgets take the kind of the Qt class they extend."""
    kinds = dict(KINDS)
    for cw in root.findall("customwidgets/customwidget"):
        base = cw.find("extends").text
        if base in KINDS:
            kinds.setdefault(cw.find("class").text, KINDS[base])
    return kinds


def collect(form, kinds=KINDS):
    controls = []

    def walk(widget, parent_index):
        for child in widget.findall("widget"):
            cls, name = child.get("class"), child.get("name")
            props = properties(child)
            kind = kinds.get(cls, "Other")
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
                "buddy": prop_name(props, "buddy") if kind == "Label" else None,
            }
            # Qt's "no limit" is its largest int; the front ends lift limits themselves.
            if entry["maxLength"] >= 2147483647 or entry["maxLength"] == 32767:
                entry["maxLength"] = 0
            controls.append(entry)
            walk(child, len(controls) - 1)

    walk(form, -1)
    return controls


class Form:
    """One window of a layout, read and checked."""

    def __init__(self, path):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError as error:
            raise LayoutError(str(error)) from error
        form = root.find("widget")
        if form is None:
            raise LayoutError("%s holds no widget" % path)
        self.path = path
        self.name = form.get("name")
        props = properties(form)
        self.title = prop_text(props, "windowTitle")
        _, _, self.width, self.height = geometry(props, self.name)
        self.font = font(props)
        self.kinds = custom_kinds(root)
        self.controls = collect(form, self.kinds)
        self.names = [c["name"] for c in self.controls]
        if len(set(self.names)) != len(self.names):
            raise LayoutError("control names repeat in %s" % path)
        self.index = {n: i for i, n in enumerate(self.names)}
        self.tab_stops = [t.text for t in root.findall("tabstops/tabstop")]
        for t in self.tab_stops:
            if t not in self.index:
                raise LayoutError("tab stop %s names no control" % t)
        for c in self.controls:
            if c["buddy"] is not None and c["buddy"] not in self.index:
                raise LayoutError("%s is the caption of %s, which is no control" % (c["name"], c["buddy"]))

    def control(self, name):
        return self.controls[self.index[name]]

    def tab_index(self, name):
        return self.tab_stops.index(name) if name in self.tab_stops else -1

    def tool_buttons(self):
        """The tool buttons, in creation order."""
        return [c["name"] for c in self.controls if c["kind"] == "ToolButton"]

    def captions(self):
        """(control, its caption label) for each label with a buddy, in the
        captions' creation order."""
        return [(c["buddy"], c["name"]) for c in self.controls if c["buddy"]]

    def group_boxes(self):
        return [c["name"] for c in self.controls if c["kind"] == "GroupBox"]


def read(path):
    return Form(path)
