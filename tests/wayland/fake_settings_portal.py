"""The desktop settings portal of a GNOME session, as far as title bars go: it owns
org.freedesktop.portal.Desktop on the session bus and answers for the title bar buttons with
LAYOUT. Prints "ready" once the name is its own, then serves until it is stopped.
Usage: fake_settings_portal.py LAYOUT"""

import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""

layout = sys.argv[1]
settings = {
    "org.gnome.desktop.wm.preferences": {"button-layout": GLib.Variant("s", layout)},
    "org.freedesktop.appearance": {"color-scheme": GLib.Variant("u", 0)},
}


def on_call(connection, sender, path, interface, method, arguments, invocation):
    if method == "Read":
        namespace, key = arguments.unpack()
        if key in settings.get(namespace, {}):
            # Wrapped twice, as the real portal does.
            value = GLib.Variant("v", settings[namespace][key])
            invocation.return_value(GLib.Variant("(v)", (value,)))
            return
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such key")
    elif method == "ReadAll":
        invocation.return_value(GLib.Variant("(a{sa{sv}})", (settings,)))


def on_property(connection, sender, path, interface, name):
    return GLib.Variant("u", 1)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], on_call,
                    on_property, None)
loop = GLib.MainLoop()
Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                               Gio.BusNameOwnerFlags.NONE,
                               lambda *_: print("ready", flush=True), lambda *_: loop.quit())
loop.run()
