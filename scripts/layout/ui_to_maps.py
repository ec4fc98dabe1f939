#!/usr/bin/env python3
"""Writes the maps of a .ui layout as a portable C++ header, for the tests
that hold the core's lists of controls against the layout. Usage:

    ui_to_maps.py INPUT.ui OUTPUT.h

The header defines, in namespace layout_maps::<form name>, std::arrays of
the layout's names: kControls (creation order), kLabels, kTabOrder,
kToolButtons, and kCaptions, each caption label with the control it stands
beside (its buddy).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_layout  # noqa: E402


def names(values):
    return "std::array<std::string_view, %d>{%s}" % (len(values), ", ".join('"%s"' % v for v in values))


def generate(ui_path):
    form = ui_layout.read(ui_path)
    labels = [c["name"] for c in form.controls if c["kind"] == "Label"]
    captions = form.captions()
    lines = [
        "// Generated from %s by scripts/layout/ui_to_maps.py at build time; edit the .ui file instead."
        % os.path.basename(ui_path),
        "#pragma once",
        "",
        "#include <array>",
        "#include <string_view>",
        "",
        "namespace layout_maps::%s {" % form.name,
        "",
        "struct Caption {",
        "    std::string_view control;",
        "    std::string_view caption;",
        "};",
        "",
        "inline constexpr auto kControls = %s;" % names(form.names),
        "inline constexpr auto kLabels = %s;" % names(labels),
        "inline constexpr auto kTabOrder = %s;" % names(form.tab_stops),
        "inline constexpr auto kToolButtons = %s;" % names(form.tool_buttons()),
        "inline constexpr auto kCaptions = std::array<Caption, %d>{{%s}};"
        % (len(captions), ", ".join('{"%s", "%s"}' % pair for pair in captions)),
        "",
        "}  // namespace layout_maps::%s" % form.name,
        "",
    ]
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: ui_to_maps.py INPUT.ui OUTPUT.h\n")
        return 2
    try:
        text = generate(argv[1])
    except (ui_layout.LayoutError, OSError, AttributeError, ValueError) as error:
        sys.stderr.write("ui_to_maps.py: %s: %s\n" % (argv[1], error))
        return 1
    with open(argv[2], "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
