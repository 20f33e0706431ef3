"""Free resource codes in the materials of the demo base G: a pasted
material is proposed the next free code after the current one, F9 of "Ввод
новой расценки" takes a code from the runs, and the base holds the pasted
position under it."""

import basefiles
import freecodes
import steps
import window as w

COLLECTION = "С101"
INPUT = "Ввод новой расценки"


def run(s):
    steps.open_base(s)
    code = freecodes.current_code(s, COLLECTION)
    with s.step(f"copy {code}"):
        s.menu("Правка", "Копировать норматив")
    with s.step("paste: the next free code proposed"):
        s.menu("Правка", "Вставить норматив")
        dialog = s.window(INPUT)
        field = w.find(dialog, "text", "Код расценки:")
        w.wait_until(lambda: w.text_of(field) == f"{code}-0001", 5,
                     lambda: f"the next free code {code}-0001 proposed (the box shows {w.text_of(field)!r})")
    new = freecodes.first_free(s, COLLECTION)
    with s.step("F9 of the new rate's code"):
        freecodes.take_first_run(s, field, COLLECTION, new)
    with s.step(f"pasted as {new}"):
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(INPUT, 20)
        w.wait_until(lambda: basefiles.resource_key_g(new) in freecodes.keys(s), 10, f"{new} in o_poz.dbf")

