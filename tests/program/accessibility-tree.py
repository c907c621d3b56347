#!/usr/bin/env python3
"""Reads the running tool's accessibility tree through AT-SPI, as a screen reader does: the
names of the lists, the nudge buttons and the readouts, the map as an image whose description
tells the scene, and a Write's confirmation there.

    accessibility-tree.py <at-spi-bus-launcher> <program> <work folder>

Run inside a session bus, with DISPLAY set. Exit 0 when all is found, 1 when something is
missing, 77 when AT-SPI cannot be started at all."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

launcher, program, work = sys.argv[1:4]
children = []


def note_pid(process):
    children.append(process)
    with open(os.path.join(work, "pids"), "a") as pids:
        pids.write(f"{process.pid}\n")


def wait_for(what, seconds, probe):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    return None


def bus_running():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameHasOwner",
                          GLib.Variant("(s)", ("org.a11y.Bus",)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, 5000, None)
    return reply.unpack()[0]


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    if node is None or depth > 12 or len(out) > 500:
        return out
    out.append(node)
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), depth + 1, out)
    return out


def find_application():
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "map-utility":
            return app
    return None


def main():
    note_pid(subprocess.Popen([launcher, "--launch-immediately"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    if not wait_for("the accessibility bus", 15, bus_running):
        print("SKIP: the accessibility bus does not start")
        return 77
    Atspi.init()
    Atspi.set_timeout(5000, 15000)

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.path.join(work, "program.log"), "w")
    note_pid(subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT))

    def window_ready():
        app = find_application()
        if app is None:
            return None
        nodes = walk(app)
        return nodes if any(n.get_name() == "Map view" for n in nodes) else None

    nodes = wait_for("the tool's window", 60, window_ready)
    if nodes is None:
        print("FAIL: the tool's window is not in the accessibility tree")
        print(open(os.path.join(work, "program.log")).read())
        return 1

    def named(name, role):
        return [n for n in nodes if n.get_name() == name and n.get_role() == role]

    R = Atspi.Role
    expected = [
        ("Map", R.COMBO_BOX),
        ("Colour", R.COMBO_BOX),
        ("Move the zero point left (Left arrow; Shift 10, Ctrl 100)", R.PUSH_BUTTON),
        ("Move the zero point right (Right arrow; Shift 10, Ctrl 100)", R.PUSH_BUTTON),
        ("Move the zero point up (Up arrow; Shift 10, Ctrl 100)", R.PUSH_BUTTON),
        ("Move the zero point down (Down arrow; Shift 10, Ctrl 100)", R.PUSH_BUTTON),
        ("Pixel x of point 1", R.TEXT),
        ("Pixel y of point 1", R.TEXT),
        ("Pixel x of point 2", R.TEXT),
        ("Pixel y of point 2", R.TEXT),
        ("Lon1", R.TEXT),
        ("Lat2", R.TEXT),
        ("Write change to current CFG", R.PUSH_BUTTON),
        ("Map view", R.IMAGE),
    ]
    failures = []
    for name, role in expected:
        if len(named(name, role)) != 1:
            seen = [(n.get_role_name(), n.get_name()) for n in nodes if n.get_name() == name]
            failures.append(f"no one {role.value_nick} named {name!r} (seen: {seen})")

    maps = named("Map view", R.IMAGE)
    description = maps[0].get_description() if maps else ""
    if not description.startswith("Map World.") or "Label: zero 318, 146" not in description:
        failures.append(f"the map's description does not tell the scene: {description!r}")

    # A nudge and a Write, pressed as a screen reader's user presses them.
    for name in ("Move the zero point up (Up arrow; Shift 10, Ctrl 100)",
                 "Write change to current CFG"):
        buttons = named(name, R.PUSH_BUTTON)
        try:
            buttons[0].do_action(0)
        except (IndexError, GLib.Error) as error:
            failures.append(f"cannot press {name!r}: {error}")
        time.sleep(0.3)

    def confirmed():
        if not maps:
            return None
        maps[0].clear_cache()
        text = maps[0].get_description()
        return text if "Label: Wrote World.cfg" in text else None

    if not wait_for("the Write's confirmation", 10, confirmed):
        failures.append("the map's description does not confirm the Write: "
                        f"{maps[0].get_description() if maps else ''!r}")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"every name is in the tree ({len(nodes)} objects); the Write is confirmed")
    return 1 if failures else 0


try:
    status = main()
finally:
    for child in reversed(children):
        child.terminate()
    for child in children:
        try:
            child.wait(timeout=5)
        except subprocess.TimeoutExpired:
            child.kill()
sys.exit(status)
