"""The window as a screen reader sees it, over AT-SPI: every control's name and description,
in square-root mode too, and a division done through AT-SPI actions alone. Run by atspi_test.sh inside a private D-Bus
session and X server. Usage: atspi_test.py TALLBRIO"""

import os
import subprocess
import sys
import time

import pyatspi

# The helpers are imported from the source tree, which stays as it was checked out.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_helpers import (  # noqa: E402
    application, check, descendants, failures, finish, press, text_of, wait_for)


program = subprocess.Popen([sys.argv[1]], env=dict(os.environ, LC_ALL="nb_NO.UTF-8"))
try:
    app = wait_for(application, "the Tallbrio application")
    controls = list(descendants(app))
    role = pyatspi.ROLE_PUSH_BUTTON
    buttons = {c.name: c for c in controls if c.getRole() == role}
    fields = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT]
    labels = [c for c in controls if c.getRole() == pyatspi.ROLE_LABEL]

    expected_buttons = {"+": "Addere", "-": "Substrahere", "*": "Multiplisere", "/": "Dividere",
                        "Beregn": "Beregne", "C": "Slette tall", "√": "Kvadratrot"}
    check("buttons", sorted(buttons), sorted(expected_buttons))
    for name, description in expected_buttons.items():
        if name in buttons:
            check(f"description of {name}", buttons[name].description, description)
    check("fields", [(f.name, f.description) for f in fields],
          [("Tall 1", "Tall 1"), ("Tall 2", "Tall 2"), ("Svar", "Svar")])
    check("sign labels", [l.name for l in labels[:3]], ["", "=", ""])

    first, second, answer = fields
    first.queryEditableText().setTextContents("7")
    second.queryEditableText().setTextContents("2")
    for name in ("/", "Beregn"):
        if not press(buttons[name]):
            failures.append(f"{name!r} offers no press action")
    wait_for(lambda: text_of(answer) == "3,5" or None, "3,5 in the result field", 5)
    check("result field read-only", answer.getState().contains(pyatspi.STATE_READ_ONLY), True)
    check("first field read-only", first.getState().contains(pyatspi.STATE_READ_ONLY), False)

    # Square-root mode names the two fields it uses as the status line does, and C names
    # them back; Edit3, hidden there, keeps its name.
    def names():
        return [(f.name, f.description) for f in fields]

    def settled(read, expected, seconds=5.0):
        deadline = time.monotonic() + seconds
        while read() != expected and time.monotonic() < deadline:
            time.sleep(0.1)
        return read()

    root_mode = [("Tall", "Tall"), ("Svar", "Svar"), ("Svar", "Svar")]
    for button, expected in (("√", root_mode), ("C", [("Tall 1", "Tall 1"), ("Tall 2", "Tall 2"),
                                                     ("Svar", "Svar")])):
        if not press(buttons[button]):
            failures.append(f"{button!r} offers no press action")
        check(f"fields after {button}", settled(names, expected), expected)
        check(f"buttons after {button}",
              sorted((b.name, b.description) for b in buttons.values()),
              sorted(expected_buttons.items()))

    # The status panels are readable too: after a second the clock caption is there.
    wait_for(lambda: any(l.name == "Klokka er nå" for l in descendants(app)) or None,
             "the clock caption", 5)
finally:
    program.terminate()
    program.wait(10)

finish()
