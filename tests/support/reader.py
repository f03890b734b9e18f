"""What a screen reader gets from the program: its objects and their events
on the accessibility bus of a test's session, read through AT-SPI."""

import os

NAME_CHANGED = "object:property-change:accessible-name"
TEXT_CHANGED = "object:text-changed"


class Node:
    """One object of the tree as read at one moment."""

    def __init__(self, accessible, atspi):
        self.accessible = accessible
        self.role = accessible.get_role_name()
        self.name = accessible.get_name()
        self.description = accessible.get_description()
        self.text = (atspi.Text.get_text(accessible, 0, -1)
                     if "Text" in accessible.get_interfaces() and self.role in ("text", "spin button") else None)
        box = atspi.Component.get_extents(accessible, atspi.CoordType.SCREEN)
        self.box = (box.x, box.y, box.width, box.height)
        self.showing = accessible.get_state_set().contains(atspi.StateType.SHOWING)
        self.leaf = accessible.get_child_count() == 0

    def __repr__(self):
        return f"{self.role} {self.name!r}" + (f" text {self.text!r}" if self.text is not None else "")


class Reader:
    """A screen reader's view of the program: the tree and the events on the accessibility bus."""

    def __init__(self, session):
        self.s = session
        # The bus and the display are the session's; the bindings read them when loaded.
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=session.env["DBUS_SESSION_BUS_ADDRESS"],
                          DISPLAY=session.display)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.atspi, self.context = Atspi, GLib.MainContext.default()
        Atspi.init()
        self.events = []
        self.listener = Atspi.EventListener.new(self._record)
        for kind in (NAME_CHANGED, TEXT_CHANGED):
            self.listener.register(kind)
        self.app = self._wait_app()
        # Every read asks the program, never a copy kept by the bindings.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def _record(self, event):
        self.events.append((event.type, event.source))

    def pump(self):
        while self.context.iteration(False):
            pass

    def _wait_app(self):
        desktop = self.atspi.get_desktop(0)

        def app():
            self.pump()
            return next((child for child in map(desktop.get_child_at_index, range(desktop.get_child_count()))
                         if child is not None and child.get_name() == "Morvane"), None)
        return self.s.poll(app, "the program did not appear on the accessibility bus")

    def window(self, title):
        """The top-level object of the window with this title, waited for."""
        return self.wait(f"the window {title!r} in the tree", lambda: next(
            (child for child in self._children(self.app) if child.get_name() == title), None))

    def _children(self, accessible):
        return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]

    def tree(self, window):
        """The window's descendants in order, depth first."""
        nodes = []

        def walk(accessible):
            for child in self._children(accessible):
                nodes.append(Node(child, self.atspi))
                walk(child)
        walk(window)
        return nodes

    def wait(self, what, probe):
        """Polls probe() until it gives something true; returns that."""
        def pumped():
            self.pump()
            return probe()
        return self.s.poll(pumped, f"timed out waiting for {what}")

    def wait_told(self, kind, node):
        """Waits until an event of this kind has been told about the object since the last forget()."""
        self.wait(f"{kind} told of {node}",
                  lambda: any(k.startswith(kind) and source == node.accessible for k, source in self.events))

    def forget(self):
        self.pump()
        self.events.clear()
