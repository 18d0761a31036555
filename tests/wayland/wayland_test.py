"""Tallbrio as a native Wayland client on a headless compositor, read and driven over
AT-SPI: 7 / 2 gives 3,5 in nb_NO, the division-by-zero box opens and closes, the status line
shows the clock caption and the time, and the program says nothing on standard error. On
GNOME the window's title bar has buttons, with or without the desktop settings portal.
Run by wayland_test.sh. Usage: wayland_test.py TALLBRIO"""

import os
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_helpers import (  # noqa: E402
    application, check, descendants, finish, press, text_of, wait_for)


environment = dict(os.environ, LC_ALL="nb_NO.UTF-8", QT_QPA_PLATFORM="wayland")
environment.pop("DISPLAY", None)  # nothing to fall back on: the window is Wayland's or none
for name in ("XDG_CURRENT_DESKTOP", "QT_WAYLAND_DECORATION", "QT_QPA_PLATFORMTHEME"):
    environment.pop(name, None)
program = subprocess.Popen([sys.argv[1]], env=environment, stderr=subprocess.PIPE)
try:
    app = wait_for(application, "the Tallbrio application")
    controls = list(descendants(app))
    buttons = {c.name: c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    fields = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT]
    first, second, answer = fields

    first.queryEditableText().setTextContents("7")
    second.queryEditableText().setTextContents("2")
    press(buttons["/"])
    press(buttons["Beregn"])
    wait_for(lambda: text_of(answer) == "3,5" or None, "3,5 in the result field", 5)

    # Division by zero: the box opens, says why, and closes with its OK button.
    second.queryEditableText().setTextContents("0")
    press(buttons["Beregn"])

    def error_box():
        for node in descendants(app):
            if (node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                    and node.getState().contains(pyatspi.STATE_SHOWING)):
                return node
        return None

    box = wait_for(error_box, "the error box", 5)
    texts = [n.name for n in descendants(box) if n.getRole() == pyatspi.ROLE_LABEL]
    check("error box text", "Floating point division by zero." in texts, True)
    ok = [n for n in descendants(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check("error box buttons", [n.name for n in ok], ["OK"])
    press(ok[0])
    wait_for(lambda: error_box() is None or None, "the box to close", 5)
    check("result kept", text_of(answer), "3,5")

    # The clock: caption and a time in nb_NO's format in the status line.
    wait_for(lambda: any(n.name == "Klokka er nå" for n in descendants(app)) or None,
             "the clock caption", 5)
    times = [n.name for n in descendants(app)
             if n.getRole() == pyatspi.ROLE_LABEL and re.fullmatch(r"\d\d\.\d\d\.\d\d", n.name)]
    check("a time in the status line", len(times), 1)

    check("still running", program.poll(), None)
finally:
    program.terminate()
    _, said = program.communicate(timeout=10)

check("standard error", said.decode(errors="replace"), "")


def title_bar(portal_layout=None, **settings):
    """The title bar plugin Qt loads for the window on GNOME, with a settings portal giving
    PORTAL_LAYOUT for the buttons, or with none."""
    portal = None
    if portal_layout is not None:
        portal = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(here, "fake_settings_portal.py"), portal_layout],
            stdout=subprocess.PIPE, text=True)
        check("the portal starts", portal.stdout.readline().strip(), "ready")
    gnome = dict(environment, XDG_CURRENT_DESKTOP="ubuntu:GNOME", **settings)
    tallbrio = subprocess.Popen([sys.argv[1]], env=gnome, stderr=subprocess.DEVNULL)

    def loaded():
        with open(f"/proc/{tallbrio.pid}/maps") as maps:
            found = re.search(r"wayland-decoration-client/lib(\w+)\.so", maps.read())
        return found.group(1) if found else None

    try:
        return wait_for(loaded, "a title bar plugin")
    finally:
        tallbrio.terminate()
        tallbrio.wait(timeout=10)
        if portal:
            portal.terminate()
            portal.wait(timeout=10)


here = os.path.dirname(os.path.abspath(__file__))
qt_plugins = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_PLUGINS"], capture_output=True,
                            text=True, check=True).stdout.strip()
# Qt 6.8 has an Adwaita-like title bar for GNOME; Qt 6.4 has only its own.
gnome_title_bar = ("adwaita" if os.path.exists(
    f"{qt_plugins}/wayland-decoration-client/libadwaita.so") else "bradient")
check("title bar without a portal", title_bar(), "bradient")
check("title bar with the portal's buttons",
      title_bar("appmenu:minimize,maximize,close"), gnome_title_bar)
check("title bar with a layout Qt cannot read", title_bar("close"), "bradient")
check("the user's own title bar", title_bar(QT_WAYLAND_DECORATION="adwaita"), gnome_title_bar)
finish()
