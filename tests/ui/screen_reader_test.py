#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tolvane as a screen reader finds it: read over AT-SPI from a process of its
own, as Orca reads it. Starts the program on an X server of its own (Xvfb),
with Qt's accessibility bridge on, on the D-Bus session this test runs in
(CTest starts it under dbus-run-session), types as a user would (xdotool)
and walks the accessibility tree of the main window, Locations Setup and the
location editor. Every wait is bounded; the whole run ends within a minute
and a half whatever the program does.

    screen_reader_test.py PROGRAM
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 20
RUN_SECONDS = 90

LOCATIONS = (
    "CurSel: 0\r\n"
    "Home,FN31pr,41.714,72.727,0\r\n"
    "South Pole Station,JA00aa,-89.979,-179.958,1\r\n"
)

# Controls whose label is an abbreviation, named in full.
RENAMED = {"Latitude and longitude": "Lat/Lon"}

failures = 0


def check(what, ok, detail=""):
    global failures
    if ok:
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAILED: {what}" + (f" ({detail})" if detail else ""))
    return ok


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Calls probe until it returns something true, for at most `seconds`,
    letting AT-SPI events in meanwhile."""
    deadline = time.monotonic() + seconds
    while True:
        pump_events()
        try:
            found = probe()
        except Exception:  # a window closing under us: try again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited {seconds} s for {what}")
        time.sleep(0.1)


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


# --- the accessibility tree ---------------------------------------------------

def descendants(node, depth=0):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        # A combo box's list and a table's cells are read through their owner.
        if child.getRole() not in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE,
                                   pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE) and depth < 8:
            yield from descendants(child, depth + 1)


def has_state(node, state):
    return node.getState().contains(state)


def related(node, relation):
    for r in node.getRelationSet():
        if r.getRelationType() == relation:
            return [r.getTarget(i) for i in range(r.getNTargets())]
    return []


def spoken(text):
    """A label's text as a name: without its mnemonic mark and closing colon."""
    text = text.replace("&", "").strip()
    return text[:-1] if text.endswith(":") else text


def name_of(node):
    """What a screen reader says a control is called: its name, or for a
    combo box (which Qt names by its current text) the label it is labelled by."""
    labels = related(node, pyatspi.RELATION_LABELLED_BY)
    if node.getRole() == pyatspi.ROLE_COMBO_BOX and labels:
        return spoken(labels[0].name)
    return node.name


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tolvane":
            return app
    return None


def window(title):
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == title and has_state(child, pyatspi.STATE_SHOWING):
            return child
    return None


def controls(win):
    """Everything in the window a user can act on: what takes the focus."""
    return [n for n in descendants(win)
            if has_state(n, pyatspi.STATE_FOCUSABLE) and n.getRole() != pyatspi.ROLE_TABLE_CELL]


def by_name(win, name):
    for node in controls(win):
        if name_of(node) == name:
            return node
    return None


def check_named_once_by_label(title, win, expected):
    names = [name_of(n) for n in controls(win)]
    check(f"{title}: every control has a name", all(names), names)
    check(f"{title}: no two controls share a name",
          len(names) == len(set(names)), sorted(names))
    for name in expected:
        check(f"{title}: a control is named \"{name}\"", name in names, sorted(names))
    for node in controls(win):
        # A group's title labels what it holds besides the control's own label.
        for label in [n for n in related(node, pyatspi.RELATION_LABELLED_BY)
                      if n.getRole() not in (pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING)]:
            name = name_of(node)
            check(f"{title}: \"{name}\" is named by its label",
                  name == spoken(label.name) or RENAMED.get(name) == spoken(label.name),
                  f"label \"{label.name}\"")


def table_of(node):
    try:
        return node.queryTable()
    except NotImplementedError:
        return None


def cell_texts(table, row):
    texts = []
    for column in range(table.nColumns):
        cell = table.getAccessibleAt(row, column)
        texts.append(cell.name if cell is not None else "")
    return texts


def headers(table):
    out = []
    for column in range(table.nColumns):
        header = table.getColumnHeader(column)
        out.append(header.name if header is not None else table.getColumnDescription(column))
    return out


def focused(win):
    for node in descendants(win):
        if has_state(node, pyatspi.STATE_FOCUSED):
            return node
    for node in controls(win):
        table = table_of(node)
        if table is not None and table.nRows > 0:
            for column in range(table.nColumns):
                cell = table.getAccessibleAt(0, column)
                if cell is not None and has_state(cell, pyatspi.STATE_FOCUSED):
                    return node
    return None


# --- the keyboard -------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, timeout=WAIT_SECONDS,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def focus_x_window(title):
    def found():
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True, timeout=WAIT_SECONDS).stdout.split()
        return out[0] if out else None
    xid = wait_for(f"the X window \"{title}\"", found)
    xdotool("windowfocus", "--sync", xid)


def tab_to(win, name, limit=20):
    for _ in range(limit):
        node = focused(win)
        if node is not None and name_of(node) == name:
            return node
        xdotool("key", "Tab")
        time.sleep(0.15)
        pump_events()
    raise TimeoutError(f"Tab never reached \"{name}\"")


# --- the checks ---------------------------------------------------------------

def main_window_checks(title):
    win = wait_for(f"the window \"{title}\" in the accessibility tree", lambda: window(title))
    check_named_once_by_label("main window", win, [
        "Grid 2", "Bearings and distances", "Save", "Recently Used Grids",
        "Latitude and longitude", "Grid", "Use", "Select", "Setup", "Exit", "Grid 1", "Pin",
        "Help"])

    group = next((n for n in descendants(win) if n.name == "My Location"), None)
    inside = [name_of(n) for n in descendants(group)] if group else []
    check("the My Location group holds its controls",
          {"Latitude and longitude", "Grid", "Use", "Select", "Setup"} <= set(inside), inside)

    # Typing a grid into Grid 2, where the focus is when the window opens:
    # the screen reader is told the new first row. Orca reads out a
    # notification that comes into view, wherever the focus is.
    told = []

    def heard(event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                told.append(event.source.name)
        except GLib.GError:
            pass  # replaced by a newer one meanwhile, as a screen reader finds too
    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    focus_x_window(title)
    check("Grid 2 has the focus when the window opens",
          name_of(wait_for("the focus", lambda: focused(win))) == "Grid 2")
    xdotool("type", "--delay", "80", "JN58TD")

    results = by_name(win, "Bearings and distances")
    table = table_of(results) if results else None
    check("the results list is a table (AT-SPI Table)", table is not None,
          results.getRoleName() if results else "missing")
    if table is None:
        return win
    wait_for("two rows in the results", lambda: table.nRows == 2)
    check("the results table has its column headings",
          headers(table) == ["From", "To", "Bearing", "Reverse", "Miles", "kM"], headers(table))
    first = cell_texts(table, 0)
    check("its cells hold the far station and the figures",
          first[1].upper() == "JN58TD" and
          all(re.fullmatch(r"\d+\.\d\d", text) for text in first[2:]), first)
    beacon = cell_texts(table, 1)
    check("its second row is the beacon's", "(B)" in " ".join(beacon), beacon)

    summary = wait_for("the announcement of the new rows", lambda: next(
        (text for text in reversed(told) if text.startswith("Bearings and distances, 2 rows")),
        None))
    check("the change of the rows is told, with the first row's figures",
          all(text in summary for text in first), summary)
    pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing")

    for grid in ("Grid 1", "Grid 2"):
        shown = [n.name for n in descendants(win)
                 if n.name.startswith(f"{grid} latitude and longitude: ")]
        check(f"the coordinates beside {grid} are read as {grid}'s",
              len(shown) == 1 and re.search(r"\d+\.\d{3}", shown[0]), shown)
        node = next((n for n in descendants(win) if shown and n.name == shown[0]), None)
        labels = [spoken(n.name) for n in related(node, pyatspi.RELATION_LABELLED_BY)] if node else []
        check(f"and are labelled by {grid}'s label", labels == [grid], labels)

    xdotool("key", "Tab")
    check("Tab takes the focus from Grid 2 to the results",
          wait_for("the focus on the results", lambda: (lambda n: n is not None and
                   name_of(n) == "Bearings and distances")(focused(win)), 5))
    return win


def setup_checks(main):
    tab_to(main, "Setup")
    xdotool("key", "space")
    win = wait_for("Locations Setup", lambda: window("Locations Setup"))
    focus_x_window("Locations Setup")
    check_named_once_by_label("Locations Setup", win,
                              ["Saved locations", "OK", "New Location"])
    table = table_of(by_name(win, "Saved locations"))
    check("the saved locations are a table", table is not None)
    if table is not None:
        rows = [cell_texts(table, row) for row in range(table.nRows)]
        check("its cells hold each location's name and grid",
              len(rows) == 2 and rows[0][0] == "Home" and "FN31pr" in rows[0], rows)
    tab_to(win, "New Location")
    xdotool("key", "space")
    editor = wait_for("the location editor", lambda: window("Edit or Create Location"))
    focus_x_window("Edit or Create Location")
    check_named_once_by_label("the location editor", editor, [
        "Location Name", "Beacon", "Grid", "Latitude", "South latitude", "Longitude",
        "East longitude", "OK", "Cancel"])
    group = next((n for n in descendants(editor) if n.name == "Instructions"), None)
    check("the editor's Instructions group holds its texts",
          group is not None and group.childCount == 3)
    xdotool("key", "Escape")
    wait_for("the editor to close", lambda: window("Edit or Create Location") is None)
    focus_x_window("Locations Setup")
    xdotool("key", "Escape")
    wait_for("Locations Setup to close", lambda: window("Locations Setup") is None)


def main():
    program = os.path.abspath(sys.argv[1])
    version = subprocess.run([program, "--version"], capture_output=True, text=True,
                             timeout=WAIT_SECONDS).stdout.split()[-1]
    title = f"Tolvane {version}"
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(TimeoutError("run too long")))
    signal.alarm(RUN_SECONDS)

    scratch = tempfile.mkdtemp(prefix="tolvane-sr-")
    home = os.path.join(scratch, "home")
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(os.path.join(home, ".config"))
    os.makedirs(runtime, mode=0o700)
    with open(os.path.join(home, "Tolv.dat"), "w", newline="") as out:
        out.write(LOCATIONS)

    # An X server on a display it picks itself and reports when ready.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    tolvane = None
    try:
        with os.fdopen(read_end) as display:
            os.environ["DISPLAY"] = ":" + display.readline().strip()
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        tolvane = subprocess.Popen([program], cwd=home, env=env)
        main_window = main_window_checks(title)
        setup_checks(main_window)
        focus_x_window(title)
        xdotool("key", "Escape")
        check("Esc ends the program", tolvane.wait(timeout=WAIT_SECONDS) == 0)
    except TimeoutError as error:
        check("the run finishes in time", False, str(error))
    finally:
        signal.alarm(0)
        for process in (tolvane, xvfb):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait(timeout=WAIT_SECONDS)
        subprocess.run(["rm", "-rf", scratch], check=False)
    print(f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
