#!/usr/bin/env python3
"""Turns the program's .ui layouts into the page's markup and layout style.

The Qt program builds its windows from the same .ui files and the Win32
program from the table win32/tools/ui_to_layout.py makes of them; this reads
them with that same reader (scripts/layout/ui_layout.py), so a control moved
in the layout moves in all three. Usage:

    ui_to_html.py TEMPLATE.html OUT.html OUT.css MAIN.ui INFO.ui [NAME=PICTURE ...]

TEMPLATE holds @TITLE@, @MAIN_WINDOW@, @INFO_WINDOW@ and @HIDDEN@; NAME=PICTURE
puts a picture (a path relative to the page, a PNG made before the page) on
the control NAME; the page gives each picture its size, so nothing moves
while the pictures arrive.

Each window becomes a framed box with its title bar; each control an element
with the control's name as its id, placed as the layout places it, in the
stacking order of creation. The elements that take the keyboard come first in
the markup, in the window's tab order, so the page's own Tab order is the
window's. Controls the layout hides are not part of the window: they go to
@HIDDEN@ (the report holder, which only printing shows). A caption label
names the control it stands beside (its buddy in the layout) in data-buddy.
"""

import html
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "layout"))
import ui_layout as layout  # noqa: E402

# The Windows faces the layouts name, and what a machine without them shows.
FACES = {
    "MS Sans Serif": '"MS Sans Serif", "Microsoft Sans Serif", Tahoma, "Liberation Sans", Arial, sans-serif',
    "Arial": 'Arial, "Liberation Sans", Helvetica, sans-serif',
}


class PageError(Exception):
    pass


def attr(text):
    return html.escape(text, quote=True)


def pixels(points):
    """A point size as Windows draws it at 96 dots per inch."""
    return (points * 96 + 36) // 72


def font_css(f):
    if not f or not f["family"]:
        return ""
    face = FACES.get(f["family"], '"%s", sans-serif' % f["family"])
    weight = "bold " if f["bold"] else ""
    rule = "font: %s%dpx %s;" % (weight, pixels(f["pointSize"]), face)
    if f["underline"]:
        rule += " text-decoration: underline;"
    return rule


def colour_css(c):
    return "#%02x%02x%02x" % c


def accessible(c):
    name = c["accessibleName"]
    description = c["accessibleDescription"]
    out = ""
    if name:
        out += ' aria-label="%s"' % attr(name)
    if description:
        out += ' aria-description="%s"' % attr(description)
    return out


def hint(c):
    return ' title="%s"' % attr(c["hint"]) if c["hint"] else ""


def png_size(path):
    """Width and height from a PNG's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise PageError("%s is no PNG" % path)
    return struct.unpack(">II", head[16:24])


class Window:
    def __init__(self, ui_path, pictures, site, prefix=""):
        # Both windows have a Label1 and a Panel1: the second window's ids
        # carry its name.
        self.prefix = prefix
        form = layout.read(ui_path)
        self.name = form.name
        self.title = form.title or ""
        self.width, self.height = form.width, form.height
        self.font = form.font
        self.controls = form.controls
        self.tab_names = form.tab_stops
        self.pictures = pictures
        self.site = site

    def tab_rank(self, index):
        """Where a control's subtree first takes the keyboard, for the markup order."""
        ranks = []
        name = self.controls[index]["name"]
        if name in self.tab_names:
            ranks.append(self.tab_names.index(name))
        for i, c in enumerate(self.controls):
            if c["parent"] == index:
                ranks.append(self.tab_rank(i))
        return min(ranks) if ranks else len(self.tab_names)

    def children(self, parent):
        indices = [i for i, c in enumerate(self.controls) if c["parent"] == parent and c["visible"]]
        return sorted(indices, key=lambda i: (self.tab_rank(i), i))

    def picture(self, name, alt=""):
        src = self.pictures.get(name)
        if not src:
            return ""
        width, height = png_size(os.path.join(self.site, src))
        return '<img src="%s" alt="%s" width="%d" height="%d" draggable="false">' % (
            attr(src), attr(alt), width, height)

    def element(self, index):
        c = self.controls[index]
        kind = c["kind"]
        picture_name = c["name"]
        name = self.prefix + c["name"]
        text = c["text"] or ""
        inner = "".join(self.element(i) for i in self.children(index))
        aria = accessible(c)
        z = ' data-z="%d"' % index
        if kind == "GroupBox":
            # Named by the caption without the blanks either side of it,
            # which only make the gap in the frame line.
            return ('<div id="%s" class="GroupBox" role="group" aria-label="%s"%s>'
                    '<span class="caption" aria-hidden="true">%s</span>%s</div>'
                    % (name, attr(text.strip()), z, attr(text), inner))
        if kind == "Panel":
            style = "%s %s" % (c["frame"], c["shadow"])
            return '<div id="%s" class="Panel %s"%s>%s</div>' % (name, style, z, inner)
        if kind == "LineEdit":
            return ('<input id="%s" class="LineEdit" type="text" value="%s" autocomplete="off" '
                    'autocapitalize="off" autocorrect="off" spellcheck="false" inputmode="numeric" '
                    'enterkeyhint="done" readonly%s%s%s>' % (name, attr(text), hint(c), aria, z))
        if kind == "CheckBox":
            checked = " checked" if c["checked"] else ""
            return ('<label id="%s-box" class="CheckBox"%s%s><input id="%s" type="checkbox"%s%s>'
                    '<span>%s</span></label>' % (name, hint(c), z, name, checked, aria, attr(text)))
        if kind == "PushButton":
            kinds = "PushButton default" if c["default"] else "PushButton"
            label = ('<span class="text">%s</span>' % attr(text)) if text else ""
            return ('<button id="%s" class="%s" type="button"%s%s%s>%s%s</button>'
                    % (name, kinds, hint(c), aria, z, self.picture(picture_name), label))
        if kind == "ToolButton":
            # Outside the Tab order, pressable all the same (mouse, touch, a
            # reader's press action).
            return ('<button id="%s" class="ToolButton" type="button" tabindex="-1"%s%s%s>%s</button>'
                    % (name, hint(c), aria, z, self.picture(picture_name)))
        if kind == "ComboBox":
            items = "".join('<li id="%s-item%d" role="option" aria-selected="%s">%s</li>'
                            % (name, i, "true" if i == c["currentItem"] else "false", attr(item))
                            for i, item in enumerate(c["items"]))
            current = c["items"][c["currentItem"]] if c["currentItem"] >= 0 else ""
            length = ' maxlength="%d"' % c["maxLength"] if c["maxLength"] else ""
            return ('<div id="%s-box" class="ComboBox"%s%s><input id="%s" type="text" role="combobox" '
                    'value="%s" aria-expanded="false" aria-controls="%s-list" aria-autocomplete="none" '
                    'autocomplete="off" spellcheck="false" inputmode="numeric" data-visible-items="%d" '
                    'data-current-item="%d"%s%s><span class="drop" aria-hidden="true"></span>'
                    '<ul id="%s-list" role="listbox" aria-label="%s" hidden>%s</ul></div>'
                    % (name, hint(c), z, name, attr(current), name, c["visibleItems"], c["currentItem"],
                       length, aria, name, attr(c["accessibleName"] or name), items))
        if kind == "PlainText":
            return ('<textarea id="%s" class="PlainText" spellcheck="false"%s%s>%s</textarea>'
                    % (name, aria, z, html.escape(text)))
        if kind == "RichText":
            return '<pre id="%s" class="RichText">%s</pre>' % (name, html.escape(text))
        if kind == "Label":
            if picture_name in self.pictures:
                return '<span id="%s" class="Picture"%s>%s</span>' % (
                    name, z, self.picture(picture_name, c["accessibleName"] or ""))
            if c["pointing"]:
                # A link: its address comes with the maker's settings.
                return ('<a id="%s" class="Label Link" target="_blank" rel="noopener noreferrer"%s%s>%s</a>'
                        % (name, aria, z, attr(text)))
            fixed = " fixed" if c["align"] == "Centre" else ""
            buddy = ' data-buddy="%s"' % (self.prefix + c["buddy"]) if c["buddy"] else ""
            return '<span id="%s" class="Label%s"%s%s%s>%s</span>' % (name, fixed, buddy, aria, z, attr(text))
        raise PageError("%s: no page element for a %s" % (name, c["class"]))

    def css(self, start_height=None):
        rules = ["#%s .client { width: %dpx; height: %dpx; %s }"
                 % (self.name, self.width, start_height or self.height, font_css(self.font))]
        for index, c in enumerate(self.controls):
            x, y, w, h = c["geometry"]
            name = self.prefix + c["name"]
            target = "#%s-box" % name if c["kind"] in ("CheckBox", "ComboBox") else "#" + name
            if not c["visible"]:
                rules.append("%s { %s }" % (target, font_css(c["font"])))
                continue
            width = "" if c["kind"] == "Label" and c["align"] != "Centre" else " width: %dpx;" % w
            rule = "left: %dpx; top: %dpx;%s height: %dpx; z-index: %d;" % (x, y, width, h, index)
            rule += " " + font_css(c["font"])
            if c["textColour"]:
                rule += " color: %s;" % colour_css(c["textColour"])
            if c["backColour"] and (c["fills"] or c["kind"] == "Panel"):
                rule += " background-color: %s;" % colour_css(c["backColour"])
            rules.append("%s { %s }" % (target, rule.strip()))
        return "\n".join(rules) + "\n"

    def markup(self, title_bar_buttons, role="", title_tag="span"):
        body = "".join(self.element(i) for i in self.children(-1))
        return ('<div id="%s" class="Window" data-width="%d"%s>'
                '<div class="titlebar"><%s id="%s-title" class="title">%s</%s>%s</div>'
                '<div class="client">%s</div></div>'
                % (self.name, self.width, role, title_tag, self.name, attr(self.title), title_tag, title_bar_buttons,
                   body))

    def hidden(self):
        return "".join(self.element_hidden(i) for i, c in enumerate(self.controls) if not c["visible"])

    def element_hidden(self, index):
        c = self.controls[index]
        if c["kind"] != "RichText":
            raise PageError("%s: only the report holder may be hidden" % c["name"])
        return '<pre id="%s" class="RichText" aria-hidden="true">%s</pre>' % (
            self.prefix + c["name"], html.escape(c["text"] or ""))


def main(argv):
    # The main window's client height as it starts, before the page's script
    # has the core that knows it.
    start_height = details_height = None
    while len(argv) > 1 and argv[1].startswith("--"):
        option, _, value = argv.pop(1).partition("=")
        if option == "--start-height":
            start_height = int(value)
        elif option == "--details-height":
            # With the details shown: the size the page fits to the screen.
            details_height = int(value)
        else:
            sys.stderr.write("ui_to_html.py: unknown option %s\n" % option)
            return 2
    if len(argv) < 6:
        sys.stderr.write("usage: ui_to_html.py [--start-height=PX] [--details-height=PX] TEMPLATE.html OUT.html OUT.css MAIN.ui INFO.ui "
                         "[NAME=PICTURE ...]\n")
        return 2
    template_path, html_path, css_path, main_ui, info_ui = argv[1:6]
    pictures = dict(arg.split("=", 1) for arg in argv[6:])
    try:
        site = os.path.dirname(os.path.abspath(html_path))
        main_window = Window(main_ui, pictures, site)
        info_window = Window(info_ui, pictures, site, prefix="AboutBox-")
        close = '<button id="%s-close" class="closebox" type="button" tabindex="-1" aria-label="Schließen"></button>'
        icon = pictures.get("%s-icon" % main_window.name)
        main_bar = ('<img class="icon" src="%s" alt="" width="16" height="16">' % attr(icon) if icon else "")
        details = (' data-compact-height="%d"' % start_height if start_height else "") + (
            ' data-details-height="%d"' % details_height if details_height else "")
        # The page's heading is the program's window title.
        main_markup = main_window.markup(close % main_window.name,
                                         ' role="main" aria-labelledby="%s-title"%s' % (main_window.name, details),
                                         "h1").replace(
            '<h1 id="%s-title"' % main_window.name, main_bar + '<h1 id="%s-title"' % main_window.name, 1)
        # The info window is made hidden; it stays on top of the main window
        # without holding the keyboard of the page.
        info_markup = info_window.markup(close % info_window.name,
                                         ' role="dialog" aria-modal="false" aria-labelledby="%s-title" hidden'
                                         % info_window.name)
        with open(template_path, encoding="utf-8") as f:
            page = f.read()
        for key, value in (("@TITLE@", attr(main_window.title)), ("@MAIN_WINDOW@", main_markup),
                           ("@INFO_WINDOW@", info_markup),
                           ("@HIDDEN@", main_window.hidden() + info_window.hidden())):
            if key not in page:
                raise PageError("%s has no %s" % (template_path, key))
            page = page.replace(key, value)
        css = ("/* Generated from the .ui layouts by web/tools/ui_to_html.py; edit those instead. */\n"
               + main_window.css(start_height) + info_window.css())
    except (PageError, layout.LayoutError, OSError, ValueError, AttributeError) as error:
        sys.stderr.write("ui_to_html.py: %s\n" % error)
        return 1
    with open(html_path, "w", encoding="utf-8") as out:
        out.write(page)
    with open(css_path, "w", encoding="utf-8") as out:
        out.write(css)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
