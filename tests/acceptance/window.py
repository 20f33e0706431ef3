"""Reading the program's windows through accessibility (AT-SPI).

Controls are found by role and accessible name; grids and trees are read
cell by cell through their table interface. Import this module only after
the desktop set the display and the buses in the environment.
"""

import time

import pyatspi

import treewalk

# Children of these roles are items or cells: a search for a control does
# not go into them (a grid of many rows would cost a call for every cell).
_LEAF_CONTAINERS = {"table", "tree table", "tree", "list"}


class NotFound(AssertionError):
    pass


def role(acc):
    return acc.getRoleName()


def states(acc):
    return set(acc.getState().getStates())


def enabled(acc):
    return pyatspi.STATE_ENABLED in states(acc)


def checked(acc):
    return pyatspi.STATE_CHECKED in states(acc)


def showing(acc):
    return pyatspi.STATE_SHOWING in states(acc)


def focused(acc):
    return pyatspi.STATE_FOCUSED in states(acc)


def active(acc):
    return pyatspi.STATE_ACTIVE in states(acc)


def children(acc):
    out = []
    for i in range(acc.childCount):
        try:
            c = acc.getChildAtIndex(i)
        except Exception:
            continue
        if c is not None:
            out.append(c)
    return out


def walk(acc, into_items=False, showing_only=False):
    """Every accessible below acc, depth first (items of grids only when asked)."""
    stack = [acc]
    while stack:
        a = stack.pop()
        yield a
        if not into_items and role(a) in _LEAF_CONTAINERS:
            continue
        kids = children(a)
        if showing_only:
            kids = [k for k in kids if showing(k)]
        stack.extend(reversed(kids))


def find_all(acc, role_name=None, name=None, predicate=None, showing_only=False, into_items=False):
    """The controls below acc (not acc itself) of that role and name (a text
    or a test of the text) for which the predicate holds, depth first."""
    for _ in range(2):
        try:
            return treewalk.find_all(acc, _LEAF_CONTAINERS, role_name, name, predicate, showing_only, into_items)
        except treewalk.TreeChanged:
            pass
    # The window keeps changing under the walk: a call at a time, as it stands.
    found = []
    for a in walk(acc, into_items=into_items, showing_only=showing_only):
        if a is acc:
            continue
        try:
            if role_name is not None and role(a) != role_name:
                continue
            if name is not None and (a.name if isinstance(name, str) else None) != name and not (
                    callable(name) and name(a.name)):
                continue
            if predicate is not None and not predicate(a):
                continue
        except Exception:
            continue
        found.append(a)
    return found


def pauses(longest=0.1):
    """The pauses between two looks at the window: short at first, since most
    changes show within a few milliseconds, then growing to `longest`."""
    pause = 0.005
    while True:
        yield pause
        pause = min(longest, 2 * pause)


def find(acc, role_name=None, name=None, predicate=None, showing_only=True, timeout=5.0, into_items=False):
    """The one control of that role and name below acc, waiting for it to show."""
    deadline = time.time() + timeout
    for pause in pauses():
        found = find_all(acc, role_name, name, predicate, showing_only, into_items)
        if len(found) == 1:
            return found[0]
        if len(found) > 1:
            raise NotFound(f"{len(found)} controls [{role_name}] {name!r} below {describe(acc)}")
        if time.time() > deadline:
            raise NotFound(f"no control [{role_name}] {name!r} below {describe(acc)}")
        time.sleep(pause)


def labelled_by(acc, label_text):
    """The control a label of that text below acc names (its buddy): an
    editable combo box takes the typed text as its name, so it is found
    through its label."""
    label = find(acc, "label", label_text)
    for relation in label.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR and relation.getNTargets():
            return relation.getTarget(0)
    raise NotFound(f"the label {label_text!r} names no control")


def describe(acc):
    try:
        return f"[{role(acc)}] {acc.name!r}"
    except Exception:
        return "<gone>"


def center(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if e.width <= 0 or e.height <= 0:
        raise AssertionError(f"{describe(acc)} has no place on the screen ({e.width}x{e.height})")
    return e.x + e.width // 2, e.y + e.height // 2


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def text_of(acc):
    """The text of an edit, a label or a cell."""
    try:
        t = acc.queryText()
        return t.getText(0, -1)
    except NotImplementedError:
        return acc.name


class Grid:
    """A table (grid or tree) read through its table interface."""

    def __init__(self, acc):
        self.acc = acc
        self.table = acc.queryTable()

    @property
    def rows(self):
        return self.table.nRows

    @property
    def columns(self):
        return self.table.nColumns

    def header(self, column):
        h = self.table.getColumnHeader(column)
        return h.name if h is not None else self.table.getColumnDescription(column)

    def row_header(self, row):
        h = self.table.getRowHeader(row)
        return h.name if h is not None else self.table.getRowDescription(row)

    def column_of(self, heading):
        for c in range(self.columns):
            if self.header(c) == heading:
                return c
        raise NotFound(f"no column {heading!r} in {describe(self.acc)}: "
                       f"{[self.header(c) for c in range(self.columns)]}")

    def cell(self, row, column):
        return self.table.getAccessibleAt(row, column)

    def text(self, row, column):
        c = self.cell(row, column)
        return text_of(c) if c is not None else ""

    def column_texts(self, column, limit=None):
        n = self.rows if limit is None else min(limit, self.rows)
        return [self.text(r, column) for r in range(n)]


def wait_until(check, timeout=10.0, what="the condition", interval=0.1):
    """Waits until check() answers a true value and returns it, looking again
    after pauses that grow to `interval`. `what` may be a function, asked only
    on time-out (for what the window or file holds then)."""
    deadline = time.time() + timeout
    last_error = None
    for pause in pauses(interval):
        try:
            value = check()
            if value:
                return value
        except Exception as e:  # the window is still changing
            last_error = e
        if time.time() > deadline:
            if callable(what):
                try:
                    what = what()
                except Exception as e:
                    what = f"the condition ({e})"
            raise AssertionError(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))
        time.sleep(pause)
