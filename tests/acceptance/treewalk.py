"""The controls below an accessible, read straight from the accessibility
bus with many calls in flight at once.

Asking through pyatspi takes one round trip to the program for each child,
role and state, one after another; here each control costs up to three
calls (its children, role and state), sent as soon as its parent's answer
comes, so a window of a few hundred controls takes a few round trips in all;
a control's role is asked once a session. The
controls found are then taken through pyatspi (one call a level), so callers
get the same objects as everywhere else.
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

_ACCESSIBLE = "org.a11y.atspi.Accessible"
_PROPERTIES = "org.freedesktop.DBus.Properties"
_TIMEOUT_MS = 10000
_SHOWING = int(pyatspi.STATE_SHOWING)

# Reply types, and how to read each without GLib.Variant.unpack (slow in Python).
_REPLIES = {t: GLib.VariantType(t) for t in ("(u)", "(au)", "(a(so))", "(v)")}


def _children_of(reply):
    refs = reply.get_child_value(0)
    out = []
    for i in range(refs.n_children()):
        ref = refs.get_child_value(i)
        out.append((ref.get_child_value(0).get_string(), ref.get_child_value(1).get_string()))
    return out


_DECODE = {
    "(u)": lambda r: r.get_child_value(0).get_uint32(),
    "(au)": lambda r: r.get_child_value(0).unpack(),
    "(a(so))": _children_of,
    "(v)": lambda r: r.get_child_value(0).get_variant().get_string(),
}
_GONE = object()  # the control went away before it answered
_connection = None
# The role of each control met, by (bus name, object path), for the session: a
# control's role stays while it lives, and the program gives no path twice.
_roles = {}


class TreeChanged(Exception):
    """A control found is no longer where the walk saw it."""


def _bus():
    global _connection
    if _connection is None:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, _TIMEOUT_MS, None).unpack()[0]
        _connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
    return _connection


def _role_name(number, ref):
    if 0 <= number < int(Atspi.Role.LAST_DEFINED) and number != int(Atspi.Role.EXTENDED):
        return Atspi.role_get_name(Atspi.Role(number))
    return _bus().call_sync(ref[0], ref[1], _ACCESSIBLE, "GetRoleName", None, GLib.VariantType("(s)"),
                            Gio.DBusCallFlags.NONE, _TIMEOUT_MS, None).unpack()[0]


class _Node:
    __slots__ = ("ref", "parent", "index", "key", "role", "states", "name", "acc")

    def __init__(self, ref, parent, index):
        self.ref, self.parent, self.index = ref, parent, index
        self.key = (parent.key if parent else ()) + ((index,) if parent else ())
        self.role = self.states = self.name = self.acc = None

    def showing(self):
        word = _SHOWING // 32
        return word < len(self.states) and bool((self.states[word] >> (_SHOWING % 32)) & 1)


class _Walk:
    def __init__(self, leaf_roles, into_items, showing_only, wants_name):
        self.leaf_roles, self.into_items, self.showing_only = leaf_roles, into_items, showing_only
        self.wants_name = wants_name  # role name -> whether its name is asked for
        self.context = GLib.MainContext.new()
        self.pending = 0
        self.visited = []

    def _call(self, node, interface, method, args, reply, done):
        self.pending += 1
        _bus().call(node.ref[0], node.ref[1], interface, method, args, _REPLIES[reply], Gio.DBusCallFlags.NONE,
                    _TIMEOUT_MS, None, self._finished, (reply, done))

    def _finished(self, connection, result, data):
        self.pending -= 1
        reply, done = data
        try:
            value = _DECODE[reply](connection.call_finish(result))
        except GLib.Error:
            value = None
        done(value)

    def run(self, root):
        self.context.push_thread_default()
        try:
            if root.ref in _roles:
                root.role = _roles[root.ref]
                self._descend(root)
            else:
                self._call(root, _ACCESSIBLE, "GetRole", None, "(u)", lambda v: self._root_role(root, v))
            while self.pending:
                self.context.iteration(True)
        finally:
            self.context.pop_thread_default()
        self.visited.sort(key=lambda n: n.key)
        return self.visited

    def _root_role(self, root, value):
        if value is not None:
            root.role = _roles[root.ref] = _role_name(value, root.ref)
            self._descend(root)

    def _descend(self, node):
        if self.into_items or node.role not in self.leaf_roles:
            self._call(node, _ACCESSIBLE, "GetChildren", None, "(a(so))", lambda v: self._children(node, v))

    def _children(self, node, value):
        if value is None:
            return
        for i, ref in enumerate(value):
            if not ref[0] or ref[1].endswith("/null"):
                continue
            child = _Node(ref, node, i)
            child.role = _roles.get(ref)
            if child.role is None:
                self._call(child, _ACCESSIBLE, "GetRole", None, "(u)", lambda v, c=child: self._role(c, v))
            if self.showing_only:
                self._call(child, _ACCESSIBLE, "GetState", None, "(au)", lambda v, c=child: self._states(c, v))
            elif child.role is not None:
                self._known(child)

    def _role(self, node, value):
        if value is None:
            node.role = _GONE
        else:
            node.role = _roles[node.ref] = _role_name(value, node.ref)
        self._known(node)

    def _states(self, node, value):
        node.states = _GONE if value is None else value
        self._known(node)

    def _known(self, node):
        if node.role is None or (self.showing_only and node.states is None):
            return  # an answer is still to come
        if node.role is _GONE or node.states is _GONE or (self.showing_only and not node.showing()):
            return
        self.visited.append(node)
        if self.wants_name(node.role):
            self._call(node, _PROPERTIES, "Get", GLib.Variant("(ss)", (_ACCESSIBLE, "Name")), "(v)",
                       lambda v, n=node: setattr(n, "name", v))
        self._descend(node)


def _accessible(node):
    """The pyatspi object of a node, through its parent's children."""
    if node.acc is None:
        parent = _accessible(node.parent)
        try:
            child = parent.getChildAtIndex(node.index)
        except Exception:
            child = None
        if child is None or child.path != node.ref[1]:
            raise TreeChanged(node.ref[1])
        node.acc = child
    return node.acc


def find_all(acc, leaf_roles, role_name, name, predicate, showing_only, into_items):
    """What window.find_all answers, in the same (depth-first) order."""
    root = _Node((acc.app.bus_name, acc.path), None, 0)
    root.acc = acc
    walk = _Walk(leaf_roles, into_items, showing_only,
                 lambda role: name is not None and (role_name is None or role == role_name))
    found = []
    for node in walk.run(root):
        if role_name is not None and node.role != role_name:
            continue
        try:
            if name is not None and (node.name if isinstance(name, str) else None) != name and not (
                    callable(name) and name(node.name)):
                continue
        except Exception:
            continue
        a = _accessible(node)
        try:
            if predicate is not None and not predicate(a):
                continue
        except Exception:
            continue
        found.append(a)
    return found
