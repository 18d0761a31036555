"""Tallbrio follows the desktop's regional settings while it runs. GNOME: GSettings' key
`region` (keyfile backend, private configuration folder) set from another process; KDE: its
plasma-localerc replaced by a rename, as configuration writers do. Results already shown
stay; the next result and the next tick use the new formats. A configuration folder made
after the start is followed, and a FIFO in place of the file neither hangs the window nor
counts as settings; nor does a FIFO or a link to /dev/zero in place of GSettings' own files,
for the keyfile and the dconf backend. Runs inside x-session, read and driven over AT-SPI.
Usage: desktop_formats_test.py TALLBRIO"""

import os
import re
import subprocess
import sys
import tempfile

import pyatspi

# The helpers are imported from the source tree, which stays as it was checked out.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_helpers import (  # noqa: E402
    application, check, descendants, failures, finish, press, text_of, wait_for)


config = tempfile.mkdtemp()
environment = dict(os.environ, LC_ALL="nb_NO.UTF-8", GSETTINGS_BACKEND="keyfile",
                   XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=tempfile.mkdtemp())


def gsettings(*arguments):
    subprocess.run(["gsettings", *arguments], env=environment, check=True)


def write_kde(text, folder=config):
    path = os.path.join(folder, "plasma-localerc")
    with open(path + ".new", "w", encoding="utf-8") as new:
        new.write(text)
    os.rename(path + ".new", path)


program = subprocess.Popen([sys.argv[1]], env=environment, stderr=subprocess.PIPE)
try:
    app = wait_for(application, "the Tallbrio application")
    controls = list(descendants(app))
    buttons = {c.name: c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    first, second, answer = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT]

    def result_after_beregn(expected, what):
        def computed():
            press(buttons["Beregn"])
            return text_of(answer) == expected or None
        if wait_for(computed, what, 5) is None:
            failures.append(what)

    def status_time():
        labels = [n.name for n in descendants(app) if n.getRole() == pyatspi.ROLE_LABEL]
        return next((t for t in labels if re.search(r"\d\d[.:]\d\d[.:]\d\d", t)), "")

    first.queryEditableText().setTextContents("7")
    second.queryEditableText().setTextContents("2")
    press(buttons["/"])
    result_after_beregn("3,5", "3,5 in nb_NO")

    # GNOME: Settings → Region & Language → Formats writes the key; the window follows.
    gsettings("set", "org.gnome.system.locale", "region", "en_US.UTF-8")
    result_after_beregn("3.5", "3.5 after GNOME's region became en_US")
    wait_for(lambda: re.fullmatch(r"\d\d:\d\d:\d\d (AM|PM)", status_time()) or None,
             "a 12-hour time after the change", 5)

    # Back to "as the language": the environment's nb_NO again.
    gsettings("reset", "org.gnome.system.locale", "region")
    result_after_beregn("3,5", "3,5 after GNOME's region was reset")

    # KDE: System Settings writes [Formats] into a new file and renames it over the old one.
    write_kde("[Formats]\nLANG=nb_NO.UTF-8\nLC_NUMERIC=en_US.UTF-8\n")
    result_after_beregn("3.5", "3.5 after KDE's LC_NUMERIC became en_US")
    write_kde("[Formats]\nLANG=de_DE.ISO-8859-1\n")
    result_after_beregn("3,5", "3,5 after KDE's formats became de_DE")
    check("still running", program.poll(), None)
finally:
    program.terminate()
    _, said = program.communicate(timeout=10)

check("standard error", said.decode(errors="replace"), "")

# A new user's configuration folder, made after the start, with a FIFO where the file belongs
# at first: the window answers throughout, and the file written over the FIFO is followed.
# Without GSettings, whose keyfile backend would make the folder itself.
late = os.path.join(tempfile.mkdtemp(), "home", ".config")
program = subprocess.Popen(
    [sys.argv[1]],
    env={k: v for k, v in dict(environment, XDG_CONFIG_HOME=late).items()
         if k != "GSETTINGS_BACKEND"},
    stderr=subprocess.PIPE)
try:
    app = wait_for(application, "Tallbrio with no configuration folder")
    controls = list(descendants(app))
    buttons = {c.name: c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    first, second, answer = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT]

    def result_after(a, b, expected, what):
        first.queryEditableText().setTextContents(a)
        second.queryEditableText().setTextContents(b)
        press(buttons["/"])

        def computed():
            press(buttons["Beregn"])
            return text_of(answer) == expected or None
        if wait_for(computed, what) is None:
            failures.append(what)

    result_after("7", "2", "3,5", "3,5 with no configuration folder")
    os.makedirs(late)
    os.mkfifo(os.path.join(late, "plasma-localerc"))
    result_after("7", "4", "1,75", "1,75 with a FIFO in the new folder")
    write_kde("[Formats]\nLC_NUMERIC=en_US.UTF-8\n", late)
    result_after("7", "2", "3.5", "3.5 after KDE's file replaced the FIFO")
    check("still running", program.poll(), None)
finally:
    program.terminate()
    _, said = program.communicate(timeout=10)

check("standard error, late folder", said.decode(errors="replace"), "")

# GLib opens its backend's file itself, before the window exists, and would wait for a
# writer at a FIFO or read /dev/zero up to its limit: the window must appear at once with the
# environment's formats all the same, and memory stay small. The configuration folder is
# where GLib itself takes it from, also when XDG_CONFIG_HOME is relative or empty.
def glib_config_dir(env, cwd):
    asked = subprocess.run(
        [sys.executable, "-c", "from gi.repository import GLib; print(GLib.get_user_config_dir())"],
        env=env, cwd=cwd, check=True, capture_output=True, text=True)
    return os.path.join(cwd, asked.stdout.strip())


files = {"keyfile": "glib-2.0/settings/keyfile", "dconf": "dconf/user"}
for backend, kind, folder in [
        ("keyfile", "FIFO", "absolute"), ("keyfile", "link to /dev/zero", "absolute"),
        ("dconf", "FIFO", "absolute"), ("dconf", "link to /dev/zero", "absolute"),
        ("keyfile", "FIFO", "relative"), ("keyfile", "FIFO", "empty"),
        ("dconf", "FIFO", "empty")]:
    what = f"{backend} backend, {kind} at {files[backend]}, {folder} XDG_CONFIG_HOME"
    hostile = tempfile.mkdtemp()
    start = dict(environment, HOME=os.path.join(hostile, "home"), XDG_CONFIG_HOME={
        "absolute": os.path.join(hostile, "config"), "relative": "config", "empty": ""}[folder])
    if backend == "dconf":  # GLib's default, used in a GNOME session
        del start["GSETTINGS_BACKEND"]
        start["XDG_CURRENT_DESKTOP"] = "GNOME"
    path = os.path.join(glib_config_dir(start, hostile), files[backend])
    os.makedirs(os.path.dirname(path))
    if kind == "FIFO":
        os.mkfifo(path)
    else:
        os.symlink("/dev/zero", path)
    program = subprocess.Popen([sys.argv[1]], env=start, cwd=hostile, stderr=subprocess.PIPE)
    try:
        app = wait_for(application, f"the window with the {what}", 10)
        controls = list(descendants(app))
        buttons = {c.name: c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        first, second, answer = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT]
        first.queryEditableText().setTextContents("7")
        second.queryEditableText().setTextContents("2")
        press(buttons["/"])

        def computed():
            press(buttons["Beregn"])
            return text_of(answer) == "3,5" or None
        if wait_for(computed, f"3,5 with the {what}", 5) is None:
            failures.append(what)
        # Read whole, /dev/zero would have taken GLib's 4 GiB limit before the window.
        with open(f"/proc/{program.pid}/status", encoding="ascii") as status:
            peak = int(re.search(r"VmHWM:\s+(\d+) kB", status.read()).group(1))
        if peak > 512 * 1024:
            failures.append(f"{what}: {peak} kB at the peak")
    finally:
        program.kill()  # a start blocked in open() answers no polite request
        _, said = program.communicate(timeout=10)
    check(f"standard error, {what}", said.decode(errors="replace"), "")

finish()
