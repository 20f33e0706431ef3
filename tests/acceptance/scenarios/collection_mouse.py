"""A collection chosen with the mouse: the wizard's chooser and the tool
button "Сборник", each with a click on the collection and on "Далее"."""

import steps
import window as w


def shown_codes(s):
    grid = steps.positions(s)
    return [t.strip() for t in grid.column_texts(grid.column_of("Код норматива"), 30)]


def run(s):
    steps.open_base(s, collection="Е02")
    with s.step("the wizard's collection"):
        codes = shown_codes(s)
        assert codes and all(c.startswith("Е02-") for c in codes), codes
    with s.step("the tool button"):
        s.click(w.find(s.main, "push button", "Сборник"))
    steps.choose_collection(s, "Ц01")
    with s.step("the chosen collection"):
        w.wait_until(lambda: shown_codes(s) and all(c.startswith("Ц01-") for c in shown_codes(s)), 10,
                     lambda: f"the positions of Ц01 (the list shows {shown_codes(s)[:5]})")
