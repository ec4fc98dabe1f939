#!/usr/bin/env python3
"""Tests of the build-time generators on small fixtures: the Windows layout
table, the portable maps of a layout (both over scripts/layout/ui_layout.py)
and the pictures."""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.abspath(__file__))
UI_TO_LAYOUT = os.path.join(TOOLS, "ui_to_layout.py")
XPM_TO_BITMAP = os.path.join(TOOLS, "xpm_to_bitmap.py")
UI_TO_MAPS = os.path.join(TOOLS, "..", "..", "scripts", "layout", "ui_to_maps.py")


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def run(tool, *args):
    return subprocess.run([sys.executable, tool, *args], capture_output=True, text=True)


def widget(cls, name, x, y, w, h, extra="", children=""):
    return ('<widget class="%s" name="%s"><property name="geometry"><rect><x>%d</x><y>%d</y>'
            "<width>%d</width><height>%d</height></rect></property>%s%s</widget>"
            % (cls, name, x, y, w, h, extra, children))


def form(children, tabstops=(), custom=""):
    stops = "".join("<tabstop>%s</tabstop>" % t for t in tabstops)
    return ('<?xml version="1.0" encoding="UTF-8"?><ui version="4.0"><class>Form9</class>'
            '<widget class="QWidget" name="Form9">'
            "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>200</width><height>100</height></rect></property>"
            "<property name=\"windowTitle\"><string>Titel</string></property>%s</widget>"
            "<tabstops>%s</tabstops>%s</ui>" % (children, stops, custom))


TEXT = '<property name="text"><string>%s</string></property>'


BUDDY = '<property name="buddy"><cstring>%s</cstring></property>'


def generate(tool, ui_text):
    with tempfile.TemporaryDirectory() as folder:
        ui = os.path.join(folder, "Form9.ui")
        header = os.path.join(folder, "Form9_out.h")
        with open(ui, "w", encoding="utf-8") as f:
            f.write(ui_text)
        result = run(tool, ui, header)
        text = read(header) if result.returncode == 0 else ""
        return result, text


# A window with what the maps are made of: a tool button, a caption beside
# its value, a group box and two tab stops.
MAPPED = form(widget("QToolButton", "infoBtn", 1, 1, 9, 9)
              + widget("QGroupBox", "GroupBox1", 0, 20, 90, 40, "",
                       widget("QLabel", "Label2", 1, 1, 9, 9, TEXT % "1:" + BUDDY % "einsLB")
                       + widget("QLabel", "einsLB", 12, 1, 9, 9, TEXT % "0"))
              + widget("QLineEdit", "Edit1", 1, 70, 50, 21) + widget("QPushButton", "OKButton", 60, 70, 20, 20),
              ["OKButton", "Edit1"])


class LayoutTest(unittest.TestCase):
    def generate(self, ui_text):
        return generate(UI_TO_LAYOUT, ui_text)

    def test_maps_and_members_come_from_the_layout(self):
        result, header = self.generate(MAPPED)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("kTabOrder[] = {Ctl::OKButton, Ctl::Edit1};", header)
        self.assertIn("kGroupBoxes[] = {Ctl::GroupBox1};", header)
        self.assertIn("kCaptions[] = {{Ctl::Label2, Ctl::einsLB}};", header)
        # Every control a member, filled from its place in kControls.
        members = re.findall(r"^    HWND (\w+) = nullptr;$", header, re.M)
        taken = re.findall(r"^        (\w+) = windows\[(\d+)\];$", header, re.M)
        self.assertEqual(members, ["infoBtn", "GroupBox1", "Label2", "einsLB", "Edit1", "OKButton"])
        self.assertEqual(taken, [(name, str(i)) for i, name in enumerate(members)])

    def test_a_layout_without_group_boxes_or_captions_has_no_list_of_them(self):
        result, header = self.generate(form(widget("QLabel", "Label1", 0, 0, 9, 9)))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("kGroupBoxes", header)
        self.assertNotIn("kCaptions", header)

    def ids(self, header):
        return dict(re.findall(r"inline constexpr int IDC_(\w+) = (\d+);", header))

    def rows(self, header):
        return {m[0]: m[1] for m in re.findall(r'^    \{"(\w+)", (.*)\},$', header, re.M)}

    def test_ids_stay_when_controls_are_added_or_reordered(self):
        a = widget("QLineEdit", "Edit1", 1, 1, 10, 10)
        b = widget("QLabel", "Label1", 2, 2, 10, 10)
        c = widget("QCheckBox", "rundenCB", 3, 3, 10, 10)
        _, first = self.generate(form(a + b))
        _, second = self.generate(form(c + b + a))
        ids1, ids2 = self.ids(first), self.ids(second)
        self.assertEqual(ids1["Edit1"], ids2["Edit1"])
        self.assertEqual(ids1["Label1"], ids2["Label1"])
        self.assertEqual(len(set(ids2.values())), 3)
        for value in ids2.values():
            self.assertTrue(0x1000 <= int(value) < 0x7000)

    def test_parents_kinds_and_tab_order(self):
        inner = widget("QLabel", "Label2", 16, 8, 11, 16, TEXT % "1:")
        panel = widget("BevelPanel", "Panel1", 8, 16, 100, 50, "", inner)
        group = widget("QGroupBox", "GroupBox3", 8, 112, 150, 80,
                       '<property name="title"><string> Details </string></property>', panel)
        edit = widget("QLineEdit", "Edit1", 5, 14, 50, 21,
                      '<property name="maxLength"><number>2147483647</number></property>')
        custom = ("<customwidgets><customwidget><class>BevelPanel</class><extends>QFrame</extends>"
                  "</customwidget></customwidgets>")
        result, header = self.generate(form(group + edit, ["Edit1"], custom))
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = self.rows(header)
        # Fields after the name: id, kind, parent index, x, y, ...
        self.assertRegex(rows["GroupBox3"], r"^IDC_GroupBox3, Kind::GroupBox, -1, 8, 112, ")
        self.assertRegex(rows["Panel1"], r"^IDC_Panel1, Kind::Panel, 0, 8, 16, ")
        self.assertRegex(rows["Label2"], r'^IDC_Label2, Kind::Label, 1, 16, 8, 11, 16, L"1:"')
        # Qt's "no limit" becomes no limit, not a limit of two thousand million.
        self.assertRegex(rows["Edit1"], r"Kind::LineEdit, -1, .*, 0, nullptr, 0, -1, 0$")
        self.assertIn("kTabOrder[] = {Ctl::Edit1};", header)
        self.assertRegex(rows["Edit1"], r"nullptr, 0, 0, true, true")  # no hint, tab index 0, takes focus

    def test_reader_names_and_descriptions_are_carried(self):
        names = ('<property name="accessibleName"><string>Eingabe</string></property>'
                 '<property name="accessibleDescription"><string>Eingabe der Zahlen</string></property>')
        edit = widget("QLineEdit", "Edit1", 5, 14, 50, 21, names)
        label = widget("QLabel", "Label1", 1, 1, 10, 10, TEXT % "1:")
        result, header = self.generate(form(edit + label))
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = self.rows(header)
        # After the text: the name, then the description, none where not given.
        self.assertRegex(rows["Edit1"], r'^IDC_Edit1, Kind::LineEdit, -1, 5, 14, 50, 21, nullptr, L"Eingabe", '
                                        r'L"Eingabe der Zahlen", ')
        self.assertRegex(rows["Label1"], r'L"1:", nullptr, nullptr, ')

    def test_texts_become_exact_wide_literals(self):
        cases = [
            ("Eingaben l\u00f6schen", r'L"Eingaben l\u00F6schen"'),
            ('Sag "Hallo"', r'L"Sag \"Hallo\""'),
            ("C:\\Pfad", r'L"C:\\Pfad"'),
            ("\u20ac", r'L"\u20AC"'),
            ("Zeile&#10;zwei", r'L"Zeile\nzwei"'),
        ]
        for text, literal in cases:
            with self.subTest(text=text):
                _, header = self.generate(form(widget("QLabel", "Label1", 0, 0, 9, 9, TEXT % text)))
                self.assertIn(literal, header)

    def test_broken_layouts_fail_with_a_message(self):
        cases = {
            "unknown tab stop": form(widget("QLabel", "Label1", 0, 0, 9, 9), ["Edit7"]),
            "repeated name": form(widget("QLabel", "Label1", 0, 0, 9, 9) + widget("QLabel", "Label1", 1, 1, 9, 9)),
            "no geometry": form('<widget class="QLabel" name="Label1"></widget>'),
            "caption of nothing": form(widget("QLabel", "Label1", 0, 0, 9, 9, BUDDY % "einsLB")),
            "not XML": "<ui><widget",
        }
        for name, text in cases.items():
            with self.subTest(name):
                result, _ = self.generate(text)
                self.assertEqual(result.returncode, 1)
                self.assertIn("ui_to_layout.py:", result.stderr)


class MapsTest(unittest.TestCase):
    """The portable maps the core's lists are held against."""

    def test_names_in_the_layouts_order(self):
        result, header = generate(UI_TO_MAPS, MAPPED)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("namespace layout_maps::Form9 {", header)
        self.assertIn('kTabOrder = std::array<std::string_view, 2>{"OKButton", "Edit1"};', header)
        self.assertIn('kToolButtons = std::array<std::string_view, 1>{"infoBtn"};', header)
        self.assertIn('kLabels = std::array<std::string_view, 2>{"Label2", "einsLB"};', header)
        self.assertIn('kCaptions = std::array<Caption, 1>{{{"einsLB", "Label2"}}};', header)

    def test_broken_layout_fails_with_a_message(self):
        result, _ = generate(UI_TO_MAPS, form(widget("QLabel", "Label1", 0, 0, 9, 9), ["Edit7"]))
        self.assertEqual(result.returncode, 1)
        self.assertIn("ui_to_maps.py:", result.stderr)


def xpm(width, height, colours, rows):
    lines = ['"%d %d %d 1"' % (width, height, len(colours))]
    lines += ['"%s c %s"' % (key, value) for key, value in colours]
    lines += ['"%s"' % row for row in rows]
    return "/* XPM */\nstatic const char *const t_xpm[] = {\n" + ",\n".join(lines) + "\n};\n"


def read_dib(data, offset):
    """Width, height, bits and a pixel reader of a DIB at offset."""
    size, width, height, _, bits = struct.unpack_from("<IiiHH", data, offset)
    colours = struct.unpack_from("<I", data, offset + 32)[0] or (1 << bits)
    table = [struct.unpack_from("BBBB", data, offset + size + 4 * i)[:3][::-1] for i in range(colours)]
    pixels = offset + size + 4 * colours
    stride = ((width * bits + 31) // 32) * 4

    def pixel(x, y, rows):
        row = pixels + (rows - 1 - y) * stride
        if bits == 8:
            return table[data[row + x]]
        byte = data[row + x // 2]
        return table[(byte >> 4) if x % 2 == 0 else (byte & 15)]

    return width, height, bits, pixel


class PictureTest(unittest.TestCase):
    def convert(self, text, extension):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "t.xpm")
            target = os.path.join(folder, "t." + extension)
            with open(source, "w") as f:
                f.write(text)
            result = run(XPM_TO_BITMAP, source, target)
            data = read(target, "rb") if result.returncode == 0 else b""
            return result, data

    # Three rows, so that a picture stored top-down instead of bottom-up shows.
    GLYPH = xpm(3, 3, [("o", "#808000"), ("r", "#FF0000"), ("w", "#FFFFFF")], ["rww", "wrw", "owr"])

    def test_bitmap_keeps_every_pixel_in_place(self):
        result, data = self.convert(self.GLYPH, "bmp")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(data[:2], b"BM")
        width, height, bits, pixel = read_dib(data, 14)
        self.assertEqual((width, height, bits), (3, 3, 4))
        expected = {(0, 0): (255, 0, 0), (1, 0): (255, 255, 255), (0, 2): (128, 128, 0), (2, 2): (255, 0, 0),
                    (1, 1): (255, 0, 0)}
        for (x, y), colour in expected.items():
            with self.subTest(x=x, y=y):
                self.assertEqual(pixel(x, y, 3), colour)

    def test_more_than_sixteen_colours_take_eight_bits(self):
        colours = [("%c" % (65 + i), "#%02X0000" % (i * 10)) for i in range(17)]
        row = "".join(key for key, _ in colours)
        result, data = self.convert(xpm(17, 1, colours, [row]), "bmp")
        self.assertEqual(result.returncode, 0, result.stderr)
        _, _, bits, pixel = read_dib(data, 14)
        self.assertEqual(bits, 8)
        self.assertEqual(pixel(16, 0, 1), (160, 0, 0))

    def test_icon_masks_exactly_the_none_pixels(self):
        text = xpm(2, 2, [(" ", "None"), ("y", "#FFFF00")], [" y", "y "])
        result, data = self.convert(text, "ico")
        self.assertEqual(result.returncode, 0, result.stderr)
        reserved, kind, count = struct.unpack_from("<HHH", data, 0)
        self.assertEqual((reserved, kind, count), (0, 1, 1))
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
        self.assertEqual((width, height, bits, offset + size), (2, 2, 4, len(data)))
        _, dib_height, _, pixel = read_dib(data, offset)
        self.assertEqual(dib_height, 4)  # colour and mask rows together
        self.assertEqual(pixel(1, 0, 2), (255, 255, 0))
        # The mask follows the colour rows, bottom-up, one bit a pixel.
        xor_end = offset + 40 + 16 * 4 + 2 * 4
        bottom, top = data[xor_end], data[xor_end + 4]
        self.assertEqual(top & 0xC0, 0x80)     # " y": left transparent
        self.assertEqual(bottom & 0xC0, 0x40)  # "y ": right transparent

    def test_broken_pictures_fail_with_a_message(self):
        cases = {
            "short row": xpm(3, 1, [("a", "#000000")], ["aa"]),
            "missing row": xpm(1, 2, [("a", "#000000")], ["a"]),
            "named colour": xpm(1, 1, [("a", "red")], ["a"]),
            "unknown key": xpm(1, 1, [("a", "#000000")], ["b"]),
        }
        for name, text in cases.items():
            with self.subTest(name):
                result, _ = self.convert(text, "bmp")
                self.assertEqual(result.returncode, 1)
                self.assertIn("xpm_to_bitmap.py:", result.stderr)


if __name__ == "__main__":
    unittest.main()
