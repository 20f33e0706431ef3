"""Free resource codes in the materials of the demo base G: a new position
is proposed the next free code after the current one, and F9 in the editor
lists the runs of free codes and takes the first."""

import freecodes
import steps
import window as w

COLLECTION = "С101"
EDITOR = "Создание нового норматива"


def run(s):
    steps.open_base(s)
    code = freecodes.current_code(s, COLLECTION)
    with s.step(f"a new position after {code}"):
        s.menu("Правка", "Создать новый норматив в НБ...")
        editor = s.window(EDITOR)
        field = w.find(editor, "text", "Код:")
        w.wait_until(lambda: w.text_of(field) == f"{code}-0001", 5,
                     lambda: f"the next free code {code}-0001 proposed (the box shows {w.text_of(field)!r})")
    with s.step("F9 in the editor"):
        freecodes.take_first_run(s, field, COLLECTION, freecodes.first_free(s, COLLECTION))

