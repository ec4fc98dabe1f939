#!/usr/bin/env python3
"""End to end: the Windows main window as a screen reader meets it through
MSAA, read from outside by the probe (AccessibleObjectFromWindow,
accDoDefaultAction, SetWinEventHook out of context) while real X keys drive it.

    accessibility_e2e.py --exe Quotientling.exe --probe probe.exe --layout Unit1_layout.h
                         --info-layout infobox_unit_layout.h

Run it inside a wine session (tests/harness/wine-session.sh run -- ...).

The program answers a reader's request for each named control's object
itself, with the names, descriptions and roles of its layout and core, so
every row is read the same way on Windows and under wine, whose oleacc does
not apply the annotations the program also sets. A check that no further
event or call came waits first for a later action's answer that must come
after it. The links' actions are followed to the desktop: under wine the
shell hands them to winebrowser, which starts xdg-open or xdg-email, here
stand-ins first on the PATH that record what they were given.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
from urllib.parse import urlsplit, urlunsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from harness import Program, Report, constants, control_names, reg_add, unescape, wait_for, x11  # noqa: E402
from harness.windows import close_by_keys  # noqa: E402

TITLE = constants.TITLE_MAIN
CLIENT, DIALOG, GROUPING, LINK, TEXT, PUSHBUTTON = "10", "18", "20", "30", "42", "43"
# The program's label for announcements, outside the layout's IDs.
ANNOUNCER_ID = 0x7F01
# The text field of the decimals box, which the system makes with this ID.
DECIMALS_FIELD_ID = 1001
PRESS, OPEN = "Drücken", "Öffnen"

# Control -> (role, name, default action), None where the system's own
# answer is taken as it is. The program answers these itself.
OWN_ROWS = {
    "SpeedButton1": (PUSHBUTTON, constants.TITLE_INFO, PRESS),
    "detailsBtn": (PUSHBUTTON, "Details anzeigen", PRESS),
    "druckBtn": (PUSHBUTTON, "Details drucken", PRESS),
    "kopierenBtn": (PUSHBUTTON, "Alles in die Zwischenablage kopieren", PRESS),
    # The captions have a space either side in the layout, not in the names.
    "GroupBox1": (GROUPING, "Eingabe", None),
    "Quotientling": (GROUPING, "Quotientling", None),
    "GroupBox2": (GROUPING, "Dezimalstellen", None),
    "GroupBox3": (GROUPING, "Details", None),
}
# The tool buttons' keys: the shortcut a reader gives (accKeyboardShortcut),
# the X keys that press it from the grade input, and what it then says.
SHORTCUT_ROWS = {
    "detailsBtn": ("Strg+D", "ctrl+d", "Details angezeigt"),
    "kopierenBtn": ("Strg+Umschalt+C", "ctrl+shift+c", "In die Zwischenablage kopiert"),
    "SpeedButton1": ("F1", "F1", "Info: Vielen Dank, dass Sie dieses Programm testen und nutzen."),
    "druckBtn": ("Strg+P", "ctrl+p", None),
}
STATE_PRESSED, STATE_EXPANDED, STATE_COLLAPSED, STATE_INVISIBLE = 0x8, 0x200, 0x400, 0x8000
# Derived by the system from the layout: the caption of the window and of
# the check box.
DERIVED_ROWS = {
    "window": (None, constants.TITLE_MAIN, None),
    "rundenCB": (None, "runden", None),
}
# The displays before the first result: the row of dots is no result yet.
START_ROWS = {
    "Label1": ("Quotientling: noch kein Ergebnis", ""),
    "ergebnisLB": ("Quotientling: 0", ""),
    "gesamtLB": ("Gesamtzahl: 0", ""),
}
# The controls besides the grade input that the tool buttons' keys are
# pressed from, and the Tab presses that reach each from the grade input.
OTHER_FOCUS_ROWS = {"rundenCB": 1, "dezimal": 3}
# The program's names and descriptions, after typing 122 with two decimals.
NAMED_ROWS = {
    "Edit1": ("Eingabe", "Eingabe der Zahlen von 1 bis 6"),
    "dezimal": ("Dezimalstellen", "Anzahl der Stellen nach dem Komma"),
    "BitBtn1": ("Beenden", ""),
    "BitBtn2": ("Eingaben löschen", ""),
    "rundenCB": ("runden", "Ergebnis wird nicht gerundet"),
    "einsLB": ("Note 1: 1", ""),
    "zweiLB": ("Note 2: 2", ""),
    "dreiLB": ("Note 3: 0", ""),
    "gesamtLB": ("Gesamtzahl: 3", ""),
    "ergebnisLB": ("Quotientling: 1,66", ""),
    "Label1": ("Quotientling: 1,66", ""),
}


# Stand-ins for the desktop's openers, first on the PATH: each records the
# name it was called by and its arguments, one call a line, tab-separated.
STAND_IN = """#!/bin/sh
{ printf '%s' "${0##*/}"; for arg in "$@"; do printf '\\t%s' "$arg"; done; printf '\\n'; } >>"$OPENED_LINKS"
"""


def maker_settings(generated_dir):
    with open(os.path.join(generated_dir, "maker_settings.h"), encoding="utf-8") as header:
        return dict(re.findall(r'\b(k\w+) = "(.*)";', header.read()))


def canonical(url):
    """A URL as wine hands it on: an empty web path written as "/"."""
    parts = urlsplit(url)
    if parts.scheme in ("http", "https") and not parts.path:
        parts = parts._replace(path="/")
    return urlunsplit(parts)


def captions(layout):
    """(caption label, the control it names) as the layout pairs them: each
    label's buddy."""
    with open(layout, encoding="utf-8") as header:
        table = re.search(r"kCaptions\[\] = \{(.*)\};", header.read())
    return re.findall(r"\{Ctl::(\w+), Ctl::(\w+)\}", table.group(1)) if table else []


class Accessible:
    def __init__(self, fields):
        self.id, self.hwnd, self.cls, self.role, self.name, self.description, self.action = fields[1:8]
        self.shortcut, state, window_state = (fields[8:11] + ["", "", ""])[:3]
        self.state = int(state, 16) if state else 0
        self.window_state = int(window_state, 16) if window_state else 0


def objects(program, names, title=TITLE):
    found = {}
    for fields in program.probe.records("acc", title):
        if fields[0] != "acc":
            continue
        accessible = Accessible(fields)
        name = "window" if accessible.id == "window" else names.get(int(accessible.id))
        if name:
            found[name] = accessible
    return found


class Events:
    """probe events, running while the window is driven."""

    def __init__(self, probe_exe, env, seconds):
        self.out = tempfile.NamedTemporaryFile(prefix="events", suffix=".txt")
        self.process = subprocess.Popen(["wine", probe_exe, "events", TITLE, str(seconds)], stdin=subprocess.DEVNULL,
                                        stdout=self.out, stderr=subprocess.DEVNULL, env=env)
        if wait_for(lambda: self.records(), lambda r: [] if ["ready"] in r else ["not ready"], timeout=30):
            raise RuntimeError("probe events: the hooks did not come in")

    def records(self):
        with open(self.out.name, encoding="utf-8") as out:
            return [[unescape(f) for f in line.rstrip("\n").split("\t")] for line in out if line.strip()]

    def events(self):
        return [r[1:] for r in self.records() if r[0] == "event"]

    def close(self):
        self.process.kill()
        self.process.wait()
        self.out.close()


class Run:
    def __init__(self, args, report):
        self.args = args
        self.report = report
        self.names = control_names(args.layout)
        self.ids = {name: str(i) for i, name in self.names.items()}
        self.openers = tempfile.TemporaryDirectory(prefix="openers")
        self.opened = os.path.join(self.openers.name, "opened.txt")
        for opener in ("xdg-open", "xdg-email"):
            path = os.path.join(self.openers.name, opener)
            with open(path, "w", encoding="utf-8") as script:
                script.write(STAND_IN)
            os.chmod(path, 0o755)
        env = {**constants.GERMAN, "OPENED_LINKS": self.opened, "PATH": f"{self.openers.name}:{os.environ['PATH']}"}
        # No print scheduler to wait for: Ctrl+P is answered at once.
        env["CUPS_SERVER"] = os.path.join(self.openers.name, "no-scheduler.sock")
        self.route_links_to_the_desktop(env)
        self.program = Program([args.exe], TITLE, env=env, names=self.names, probe_exe=args.probe)

    @staticmethod
    def route_links_to_the_desktop(env):
        """Web and mail links through wine's winebrowser to the desktop's
        openers: wine's own association, which another test of the session
        may have replaced, and the openers winebrowser tries named, for its
        list of mail programs begins with macOS's /usr/bin/open, which is
        another program on some Linux systems."""
        settings = [(rf"HKCR\{scheme}\shell\open\command", "/ve", r'"C:\windows\system32\winebrowser.exe" "%1"')
                    for scheme in ("http", "mailto")]
        settings += [(r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "xdg-open"),
                     (r"HKCU\Software\Wine\WineBrowser", "/v", "Mailers", "xdg-email")]
        for key, switch, *value in settings:
            reg_add(key, value[0] if switch == "/v" else None, value[-1], env=env)

    def roles_names_actions(self):
        found = objects(self.program, self.names)
        for name, (role, label, action) in {**OWN_ROWS, **DERIVED_ROWS}.items():
            accessible = found.get(name)
            if not accessible:
                self.report.check(f"{name}: accessible object", "present", None)
                continue
            if role:
                self.report.check(f"{name}: role", role, accessible.role)
            self.report.check(f"{name}: name", label, accessible.name)
            if action:
                self.report.check(f"{name}: default action", action, accessible.action)

    def names_descriptions(self):
        """The names and descriptions the program gives, at the start and once
        the displays have changed."""
        found = objects(self.program, self.names)
        for name, (label, description) in START_ROWS.items():
            self.report.check(f"{name}: name at the start", label, found[name].name)
            self.report.check(f"{name}: description at the start", description, found[name].description)
        self.program.type("122")
        wait_for(lambda: self.program.snapshot().text("Label1"), lambda t: [] if t == "1,66" else [t])
        found = objects(self.program, {**self.names, DECIMALS_FIELD_ID: "dezimal's text field"})
        for name, (label, description) in NAMED_ROWS.items():
            self.report.check(f"{name}: name", label, found[name].name)
            self.report.check(f"{name}: description", description, found[name].description)
        field = found["dezimal's text field"]
        self.report.check("dezimal's text field: role, name, description",
                          (TEXT, *NAMED_ROWS["dezimal"]), (field.role, field.name, field.description))
        # The rounding switch's description follows its hint, the result's
        # name the rounded result; and back.
        for rounded, result, hint in ((True, "1,67", "Ergebnis wird gerundet"),
                                      (False, "1,66", "Ergebnis wird nicht gerundet")):
            self.program.click("rundenCB")
            wait_for(lambda: self.program.snapshot().text("Label1"), lambda t: [] if t == result else [t])
            found = objects(self.program, self.names)
            where = "rounded" if rounded else "not rounded"
            self.report.check(f"rundenCB: description, {where}", hint, found["rundenCB"].description)
            self.report.check(f"Label1: name, {where}", f"Quotientling: {result}", found["Label1"].name)

    def captions_hidden(self):
        """With the details shown, each caption beside a display is hidden
        from readers, as its window and as its client, for the display's
        name says it already ("1:" beside "Note 1: 2"); the display stays
        in sight."""
        pairs = captions(self.args.layout)
        self.report.check("the layout pairs captions with their displays", True, bool(pairs))
        self.program.probe.records("do", TITLE, self.ids["detailsBtn"])
        wait_for(lambda: self.program.snapshot().client[1], lambda h: [] if h == 262 else [h])
        found = objects(self.program, self.names)
        snapshot = self.program.snapshot()
        for caption, display in pairs:
            text = snapshot.text(caption)
            self.report.check(f"{caption} ({text!r}): hidden from readers (client, window)", (True, True),
                              (bool(found[caption].state & STATE_INVISIBLE),
                               bool(found[caption].window_state & STATE_INVISIBLE)))
            self.report.check(f"{display}: in sight of readers (client, window)", (False, False),
                              (bool(found[display].state & STATE_INVISIBLE),
                               bool(found[display].window_state & STATE_INVISIBLE)))
            self.report.check(f"{display}: its name says {caption}'s caption", True,
                              bool(text) and f"{text} " in found[display].name)
        self.program.probe.records("do", TITLE, self.ids["detailsBtn"])
        wait_for(lambda: self.program.snapshot().client[1], lambda h: [] if h == 112 else [h])

    def default_actions(self):
        """The details button, never focused, pressed through its action:
        the details show and hide, the grade input keeps the keyboard."""
        for want in ("expanded", "compact"):
            result = self.program.probe.records("do", TITLE, self.ids["detailsBtn"])[0]
            self.report.check(f"detailsBtn: accDoDefaultAction ({want})", "00000000", result[2])
            height = {"expanded": 262, "compact": 112}[want]
            wait_for(lambda: self.program.snapshot().client[1], lambda h: [] if h == height else [h])
            snapshot = self.program.snapshot()
            self.report.check(f"detailsBtn: details {want} by the action", height, snapshot.client[1])
            self.report.check(f"detailsBtn: focus after the action ({want})", "Edit1", snapshot.focus)

    def result_events(self):
        """Each change of the result is told to readers in the words the
        other platforms use ("Quotientling 1,33"), from the announcer, and
        renews Label1's name, which a reader looking there reads; a key that
        leaves the result as it is raises nothing. What a key raised is all
        that comes before the announcement of the copy key pressed after it,
        which the program handles after the key."""
        self.program.keys("Escape")
        events = Events(self.args.probe, self.program.probe.env, 60)
        label1, announcer = self.ids["Label1"], str(ANNOUNCER_ID)
        who = {label1: "Label1", announcer: "announcer"}
        copied = SHORTCUT_ROWS["kopierenBtn"][2]

        def copies_announced(all_events):
            return [i for i, event in enumerate(all_events) if event == ["liveregion", announcer, copied]]

        try:
            steps = [("1", True, "1,00"), ("1", False, "1,00"), ("2", True, "1,33")]
            seen = 0
            for count, (key, changes, result) in enumerate(steps, 1):
                self.program.type(key)
                wait_for(lambda: self.program.snapshot().text("Label1"), lambda t: [] if t == result else [t])
                said = ["liveregion", announcer, f"Quotientling {result}"]
                if changes:
                    # Heard before the copy's words replace the announcer's.
                    wait_for(events.events, lambda e: [] if said in e[seen:] else ["waiting"], timeout=30)
                self.program.keys("ctrl+shift+c")
                wait_for(events.events, lambda e: [] if len(copies_announced(e)) >= count else ["waiting"], timeout=30)
                all_events = events.events()
                self.report.check(f"copy after typing {key!r}: announced", True,
                                  len(copies_announced(all_events)) >= count)
                new = all_events[seen:]
                # The copy's own words begin with its name change.
                raised = new[:next((i for i, event in enumerate(new) if event[1:] == [announcer, copied]), len(new))]
                self.report.check(f"events after typing {key!r} ({result})",
                                  {("liveregion", "announcer"), ("namechange", "announcer"), ("namechange", "Label1")}
                                  if changes else set(),
                                  {(kind, who.get(ident, ident)) for kind, ident, *_ in raised})
                self.report.check(f"announced after typing {key!r}", [said[2]] if changes else [],
                                  [(event + [""])[2] for event in raised if event[:2] == ["liveregion", announcer]])
                announced = copies_announced(all_events)
                seen = announced[count - 1] + 1 if len(announced) >= count else len(all_events)
            self.report.check("one announcement per copy", len(steps), len(copies_announced(events.events())))
            on_label1 = [name for _, ident, name in events.events() if ident == label1]
            last = on_label1[-1] if on_label1 else ""
            self.report.check(f"the name a reader reads at Label1's last event ({last!r})", "Quotientling: 1,33", last)
        finally:
            events.close()

    def shortcuts(self):
        """Each tool button's key works from the grade input, types nothing
        into it, and is the button's keyboard shortcut for readers; what it
        did is announced, the details button says whether it is pressed, and
        the details' controls are hidden while the details are."""
        found = objects(self.program, self.names)
        for name, (spoken, _, _) in SHORTCUT_ROWS.items():
            self.report.check(f"{name}: keyboard shortcut", spoken, found[name].shortcut)
        self.report.check("detailsBtn: collapsed, not pressed", STATE_COLLAPSED,
                          found["detailsBtn"].state & (STATE_PRESSED | STATE_EXPANDED | STATE_COLLAPSED))
        self.report.check("GroupBox3: invisible with the details", True,
                          bool(found["GroupBox3"].state & STATE_INVISIBLE))
        grades = self.program.snapshot().text("Edit1")
        events = Events(self.args.probe, self.program.probe.env, 300)
        try:
            for name, (_, keys, said) in SHORTCUT_ROWS.items():
                self.program.keys(keys)
                if said:
                    wait_for(events.events, lambda e: [] if ["liveregion", str(ANNOUNCER_ID), said] in e else [e])
                    self.report.check(f"{keys}: announced", True,
                                      ["liveregion", str(ANNOUNCER_ID), said] in events.events())
                else:  # printing: without a scheduler its error box, or a dialog for printers wine still lists
                    wait_for(self.printing_asked, lambda asked: [] if asked else ["nothing"], timeout=30)
                    self.report.check(f"{keys}: printing asked", True, bool(self.printing_asked()))
                    self.dismiss_printing()
                snapshot = self.program.snapshot()
                self.report.check(f"{keys}: grade text unchanged", grades, snapshot.text("Edit1"))
                self.report.check(f"{keys}: focus stays", "Edit1", snapshot.focus)
                if name == "detailsBtn":
                    found = objects(self.program, self.names)
                    self.report.check("detailsBtn: pressed and expanded by its key",
                                      STATE_PRESSED | STATE_EXPANDED,
                                      found["detailsBtn"].state & (STATE_PRESSED | STATE_EXPANDED | STATE_COLLAPSED))
                    self.report.check("GroupBox3: shown with the details", False,
                                      bool(found["GroupBox3"].state & STATE_INVISIBLE))
            self.program.keys("ctrl+d")
            wait_for(events.events, lambda e: [] if ["liveregion", str(ANNOUNCER_ID), "Details ausgeblendet"] in e
                     else [e])
            self.report.check("ctrl+d again: announced", True, ["liveregion", str(ANNOUNCER_ID), "Details ausgeblendet"]
                              in events.events())
        finally:
            events.close()
        self.program.close_window(constants.TITLE_INFO)
        for focus, tabs in OTHER_FOCUS_ROWS.items():
            self.shortcuts_from(focus, tabs, grades)

    def shortcuts_from(self, focus, tabs, grades):
        """The tool buttons' keys work from the rounding switch and the
        decimals field as from the grade input, and change neither."""
        before = self.program.snapshot()
        events = Events(self.args.probe, self.program.probe.env, 180)
        try:
            for name, (_, keys, said) in SHORTCUT_ROWS.items():
                self.shortcut_from(focus, tabs, name, keys, said, events)
                snapshot = self.program.snapshot()
                where = f"{keys} from {focus}"
                self.report.check(f"{where}: grade text unchanged", grades, snapshot.text("Edit1"))
                self.report.check(f"{where}: decimals unchanged", before.text("dezimal"), snapshot.text("dezimal"))
                self.report.check(f"{where}: rounding unchanged", before.controls["rundenCB"].checked,
                                  snapshot.controls["rundenCB"].checked)
        finally:
            events.close()

    def shortcut_from(self, focus, tabs, name, keys, said, events):
        """Presses one tool button's key with the keyboard in `focus` and
        sees that the button did its work."""
        self.program.click("Edit1")
        self.program.keys(*["Tab"] * tabs)
        wait_for(lambda: self.program.snapshot().focus, lambda f: [] if f == focus else [f])
        height = self.program.snapshot().client[1]
        self.program.keys(keys)
        where = f"{keys} from {focus}"
        if name == "detailsBtn":
            want = {262: 112, 112: 262}[height]
            wait_for(lambda: self.program.snapshot().client[1], lambda h: [] if h == want else [h])
            self.report.check(f"{where}: details switched", want, self.program.snapshot().client[1])
        elif name == "SpeedButton1":
            shown = wait_for(lambda: [w[4:6] for w in self.program.probe.records("windows")],
                             lambda w: [] if ["TAboutBox", constants.TITLE_INFO] in w else ["not shown"], timeout=10)
            self.report.check(f"{where}: info window shown", True, not shown)
            self.program.close_window(constants.TITLE_INFO)
        elif name == "druckBtn":
            wait_for(self.printing_asked, lambda asked: [] if asked else ["nothing"], timeout=30)
            self.report.check(f"{where}: printing asked", True, bool(self.printing_asked()))
            self.dismiss_printing()
        elif name == "kopierenBtn":
            announced = ["liveregion", str(ANNOUNCER_ID), said]
            wait_for(events.events, lambda e: [] if announced in e else ["waiting"])
            self.report.check(f"{where}: announced", True, announced in events.events())

    def printing_asked(self):
        windows = [record[4:6] for record in self.program.probe.records("windows")]
        return self.program.snapshot().msgboxes or [w for w in windows if w[0] == "#32770" and w[1] == "Drucken"]

    def dismiss_printing(self):
        boxes = self.program.snapshot().msgboxes
        if boxes:
            self.program.keys("Return", xwindow=boxes[0]["xwindow"])
        else:
            self.program.keys("Escape", xwindow=x11.windows_named("^Drucken$")[0])
        wait_for(self.printing_asked, lambda asked: ["still open"] if asked else [], timeout=30)

    def info_window(self):
        """The info window, opened through the info button's action: its
        links read as links whose default action opens them."""
        info_names = control_names(self.args.info_layout)
        self.program.probe.records("do", TITLE, self.ids["SpeedButton1"])
        self.program.probe.records("wait", constants.TITLE_INFO)
        found = objects(self.program, info_names, constants.TITLE_INFO)
        for name in ("Label1", "Label2"):
            self.report.check(f"info {name}: role", LINK, found[name].role)
            self.report.check(f"info {name}: named", True, bool(found[name].name))
            self.report.check(f"info {name}: default action", OPEN, found[name].action)
        self.info_ids = {name: str(i) for i, name in info_names.items()}
        self.report.check("info window: role", DIALOG, found["window"].role)
        self.report.check("info window: name", constants.TITLE_INFO, found["window"].name)
        self.report.check("info Memo1: name", "Hinweis", found["Memo1"].name)

    def links_open(self):
        """Each link's default action hands exactly its address to the shell,
        which under wine goes through winebrowser to the desktop's opener:
        the web link to xdg-open, the mail link to xdg-email."""
        maker = maker_settings(os.path.dirname(self.args.info_layout))
        web = maker["kWebAddress"]
        links = [("Label1", "xdg-open", web if "://" in web else f"http://{web}"),
                 ("Label2", "xdg-email", f"mailto:{maker['kMailAddress']}?subject={constants.MAIL_SUBJECT}")]
        for count, (name, opener, address) in enumerate(links, 1):
            result = self.program.probe.records("do", constants.TITLE_INFO, self.info_ids[name])[0]
            self.report.check(f"info {name}: accDoDefaultAction", "00000000", result[2])
            wait_for(self.opened_links, lambda opened: [] if len(opened) >= count else ["waiting"], timeout=30)
            opened = self.opened_links()[count - 1:count]
            self.report.check(f"info {name}: opened by", [opener], [call[0] for call in opened])
            self.report.check(f"info {name}: address handed on", [[canonical(address)]],
                              [[canonical(a) for a in call[1:]] for call in opened])
        # The details button's action is posted as the links' are, so once
        # it has been handled the clicks have been too, and every opener they
        # started is on its way; once none of those runs, no call can follow.
        height = self.program.snapshot().client[1]
        self.program.probe.records("do", TITLE, self.ids["detailsBtn"])
        want = {262: 112, 112: 262}[height]
        self.report.check("the details button's action after the links", [],
                          wait_for(lambda: self.program.snapshot().client[1], lambda h: [] if h == want else [h]))
        self.report.check("the openers the links started have ended", [],
                          wait_for(self.openers_running, lambda running: running, timeout=30))
        self.report.check("links opened, one call each", len(links), len(self.opened_links()))

    def openers_running(self):
        """The processes on the way from the shell to the desktop's opener
        that this run's program started (they have its environment): wine's
        winebrowser and the stand-ins."""
        marker = f"OPENED_LINKS={self.opened}".encode()
        running = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if marker not in environ.read().split(b"\0"):
                        continue
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    command = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            if "winebrowser" in command.lower() or self.openers.name in command:
                running.append(f"{pid}: {command}")
        return running

    def opened_links(self):
        if not os.path.exists(self.opened):
            return []
        with open(self.opened, encoding="utf-8") as opened:
            return [line.rstrip("\n").split("\t") for line in opened if line.strip()]

    def close(self):
        # Ended as its user ends it, and judged by how it ends.
        self.report.differences("Alt+F4 on the main window ends the program cleanly", close_by_keys(self.program))
        self.openers.cleanup()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", default=os.environ.get("QUOTIENTLING_PROBE_EXE"))
    parser.add_argument("--layout", required=True)
    parser.add_argument("--info-layout", required=True)
    args = parser.parse_args()

    def body(report):
        run = Run(args, report)
        try:
            run.roles_names_actions()
            run.names_descriptions()
            run.captions_hidden()
            run.default_actions()
            run.result_events()
            run.shortcuts()
            run.info_window()
            run.links_open()
        finally:
            run.close()

    Report().run(body)


if __name__ == "__main__":
    main()
