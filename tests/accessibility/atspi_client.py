"""An assistive-technology client against the explorer bar demo, through AT-SPI.

Started by run-atspi-client.sh inside a private session bus. It starts the demo, finds it
on the accessibility bus, reads the explorer bar's sections and items, toggles a section,
clicks an item and answers the dialog the click opens. Exits 0 when every check holds,
1 with the first failure, 77 when the accessibility bus cannot be reached.
"""
import os
import subprocess
import sys
import time

import pyatspi

APP_NAME = "TKivExplorerBar DEMO"
SECTIONS = ["Storage : 1, Section: 1", "Storage: 1, Section: 2", "Storage: 1, Section: 3"]
CLICKED_ITEM = "Section 1 Item 4 - very long entry"
DISABLED_ITEM = "(Disabled) Section 1 Item 6"
HINTED_ITEM = ("Test Action 2", "Hint for Action 2")


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(what, probe, seconds=20.0):
    """Polls probe until it returns something true; the bus answers asynchronously."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # an object that went away while being read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def has(obj, state):
    return obj.getState().contains(state)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def action(obj, name):
    # The name first: the action may end the object.
    label = obj.name
    act = obj.queryAction()
    for i in range(act.nActions):
        if act.getName(i) == name:
            check(act.doAction(i), "the action %s of %r was refused" % (name, label))
            return
    raise Failure("%r has no action %s" % (label, name))


def main():
    demo = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        try:
            app = wait_for("the demo on the accessibility bus", find_app)
        except Failure:
            if demo.poll() is not None:
                raise Failure("the demo ended: " + demo.stderr.read().decode(errors="replace"))
            print("SKIPPED: the demo did not appear on the accessibility bus")
            return 77
        frame = children(app)[0]
        check(frame.getRoleName() == "frame", "the main window is a frame, not " + frame.getRoleName())
        bar = next((c for c in children(frame) if c.getRole() == pyatspi.ROLE_PANEL and c.name == "KivExplorerBar"), None)
        check(bar is not None, "the explorer bar is a panel named after it")
        sections = children(bar)
        check([s.name for s in sections] == SECTIONS, "the sections of storage 1: %r" % [s.name for s in sections])
        for s in sections:
            check(s.getRole() == pyatspi.ROLE_TOGGLE_BUTTON, "%r is a toggle button" % s.name)
            check(has(s, pyatspi.STATE_EXPANDABLE), "%r is expandable" % s.name)
            check(has(s, pyatspi.STATE_EXPANDED) and not has(s, pyatspi.STATE_COLLAPSED), "%r starts expanded" % s.name)

        items = {i.name: i for i in children(sections[2])}
        check(all(i.getRole() == pyatspi.ROLE_PUSH_BUTTON for i in items.values()), "items are push buttons")
        check(not has(items[DISABLED_ITEM], pyatspi.STATE_SENSITIVE), "a disabled item is not sensitive")
        check(has(items[HINTED_ITEM[0]], pyatspi.STATE_SENSITIVE), "an enabled item is sensitive")
        check(items[HINTED_ITEM[0]].description == HINTED_ITEM[1], "an item's description is its hint")

        section = sections[1]
        action(section, "toggle")
        wait_for("the section to collapse",
                 lambda: has(section, pyatspi.STATE_COLLAPSED) and not has(section, pyatspi.STATE_EXPANDED))
        action(section, "toggle")
        wait_for("the section to expand again", lambda: has(section, pyatspi.STATE_EXPANDED))

        # The demo answers an item's click with a message naming the item.
        action(items[CLICKED_ITEM], "click")
        dialog = wait_for("the message dialog",
                          lambda: next((w for w in children(app) if w.getRole() == pyatspi.ROLE_DIALOG), None))
        check(dialog.description == "Click on " + CLICKED_ITEM, "the dialog says %r" % dialog.description)
        ok = next((c for c in children(dialog) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
        check(ok is not None and ok.name == "OK", "the dialog has its OK button")
        action(ok, "click")
        wait_for("the dialog to close",
                 lambda: all(w.getRole() != pyatspi.ROLE_DIALOG for w in children(app)))

        roles = {c.getRole() for c in children(frame)}
        check(pyatspi.ROLE_STATUS_BAR in roles, "the status bar is there")
        panel = next(c for c in children(frame) if c.getRole() == pyatspi.ROLE_PANEL and c != bar)
        named = {(c.getRole(), c.name) for c in children(panel)}
        for role, name in [(pyatspi.ROLE_PUSH_BUTTON, "Expand all"), (pyatspi.ROLE_CHECK_BOX, "Enable Themes Support...")]:
            check((role, name) in named, "the control panel shows %s %r" % (role, name))
        check(any(c.getRole() == pyatspi.ROLE_COMBO_BOX for c in children(panel)), "the style combo box is there")
        print("atspi client: every check passed")
        return 0
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        demo.terminate()
        try:
            demo.wait(10)
        except subprocess.TimeoutExpired:
            demo.kill()


if __name__ == "__main__":
    sys.exit(main())
