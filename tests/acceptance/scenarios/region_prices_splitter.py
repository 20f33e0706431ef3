"""The bar above the price and attribute panel, dragged with the mouse on the
card's page "Цены по всем районам" of a machine of demo G: the page grows by
what the bar moved. The place is kept per set of collections: dragged again in
the materials collection С101 (a resource collection), it comes back to the
first place when the machines collection Х91 is chosen again."""

import steps
import window as w
from pricespage import PAGE
BAR = "Граница панели цен и атрибутов"
MATERIALS = "С101"


def top(bar):
    return w.extents(bar)[1]


def page_height(s):
    return w.extents(steps.main_grid(s, PAGE))[3]


def choose(s, code, heading):
    """The button "Сборник", then the collection typed in the chooser's tree."""
    with s.step(f"collection {code}"):
        s.click(w.find(s.main, "push button", "Сборник"))
        dialog = s.window(steps.SBORNIK_DIALOG)
        s.click(w.find(dialog, "tree", "Сборники"))
        s.type(code)
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
        grid = steps.positions(s)
        column = grid.column_of(heading)
        w.wait_until(lambda: grid.rows > 0 and grid.text(0, column).startswith(code), 15,
                     lambda: f"the collection {code} listed (the list begins {grid.column_texts(column, 3)})")


def drag(s, bar, dy):
    """Drags the bar by dy pixels and waits until it stands there."""
    there = top(bar) + dy
    s.drag(bar, 0, dy)
    w.wait_until(lambda: abs(top(bar) - there) <= 2, 5, lambda: f"the bar at {there} (it stands at {top(bar)})")
    return top(bar)


def run(s):
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    positions = steps.positions(s)

    with s.step(PAGE):
        s.click(positions.cell(0, 1))
        s.click(w.find(s.main, "page tab", PAGE))
        grid = w.Grid(steps.main_grid(s, PAGE))
        w.wait_until(lambda: grid.columns > 0, 10, "the region columns")

    with s.step("the bar dragged up"):
        bar = w.find(s.main, None, BAR)
        height = page_height(s)
        machines = drag(s, bar, -50)
        w.wait_until(lambda: abs(page_height(s) - (height + 50)) <= 2, 5,
                     lambda: f"the page {height + 50} high (it is {page_height(s)})")

    choose(s, MATERIALS, "Код ресурса")
    with s.step(f"the bar dragged down in {MATERIALS}"):
        assert abs(top(bar) - machines) <= 2, f"the bar stays at {machines} (it stands at {top(bar)})"
        materials = drag(s, bar, 30)

    choose(s, "Х91", "Код норматива")
    with s.step("the machines' place again"):
        w.wait_until(lambda: abs(top(bar) - machines) <= 2, 5,
                     lambda: f"the bar back at {machines} (it stands at {top(bar)}, {materials} in {MATERIALS})")
