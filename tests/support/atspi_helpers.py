"""Finding and driving Tallbrio over AT-SPI, as a screen reader does."""

import sys
import time

import pyatspi


def wait_for(find, what, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what} did not appear")


def application(name="Tallbrio"):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def press(node):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click"):
            actions.doAction(i)
            return True
    return False


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


failures = []


def check(what, actual, expected):
    """Notes a difference; the test goes on, and finish() reports them all."""
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def finish():
    """Prints every difference and the closing line, and exits with the test's status."""
    for failure in failures:
        print("FAIL:", failure)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    sys.exit(1 if failures else 0)
