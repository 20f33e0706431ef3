"""F8 in the editor of a new machine of demo G: "Принять" of the operators'
dialog writes nothing yet; No to adding the machine and "Отменить" leave
meh_rzrd.dbf byte for byte (the next machine of that code inherits no row).
Added, the machine brings its operators' row in its own command, and
Правка > Отменить takes both back."""

import steps
import window as w
from machine_operators import DIALOG, machine_row, ranks_bytes, text, type_count

EDITOR = "Создание нового норматива"
COUNTS = [(0, "2", "2"), (1, "1", "1")]  # rank row, typed, stored


def new_machine(s):
    """Правка > Создать новый норматив: the editor with its proposed code;
    F8, the counts typed, "Принять"."""
    s.menu("Правка", "Создать новый норматив в НБ...")
    editor = s.window(EDITOR)
    field = w.find(editor, "text", "Код:")
    w.wait_until(lambda: w.text_of(field).strip().startswith("Х91-"), 5,
                 lambda: f"a machine's code proposed (the box shows {w.text_of(field)!r})")
    code = w.text_of(field).strip()
    labour = w.labelled_by(editor, "Кол-во машинистов:")
    s.click(labour)
    s.key("F8")
    dialog = s.window(DIALOG)
    ranks = w.Grid(w.find(dialog, "table", "Разряды"))
    for r, typed, stored in COUNTS:
        type_count(s, ranks, r, typed)
        w.wait_until(lambda: ranks.text(r, 1) == stored, 5,
                     lambda: f"{stored!r} in rank {r + 1} (it shows {ranks.text(r, 1)!r})")
    s.click(w.find(dialog, "push button", "Принять"))
    s.no_window(DIALOG)
    number = str(sum(int(stored) for _, _, stored in COUNTS))
    w.wait_until(lambda: w.text_of(labour) == number, 5,
                 lambda: f"{number} in the labour box (it shows {w.text_of(labour)!r})")
    return editor, code


def run(s):
    steps.undo_on(s)
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    before = ranks_bytes(s)

    with s.step("F8 in the new machine, No, Отменить"):
        editor, code = new_machine(s)
        assert machine_row(s, code) is None, f"F8's Принять wrote a row of {code}, a machine not created yet"
        assert ranks_bytes(s) == before, "the dialog wrote meh_rzrd.dbf for a machine not created"
        s.click(w.find(editor, "push button", "Принять"))
        steps.answer(s, steps.box(s, f"Добавить ресурс {code}"), "No")
        s.click(w.find(editor, "push button", "Отменить"))
        s.no_window(EDITOR)
        steps.settle(0.5)
        assert ranks_bytes(s) == before, f"meh_rzrd.dbf keeps a row of {code}, a machine never created"

    with s.step("F8 in the new machine, added"):
        editor, again = new_machine(s)
        assert again == code, f"the same free code proposed again ({again}, not {code})"
        s.click(w.find(editor, "push button", "Принять"))
        steps.answer(s, steps.box(s, f"Добавить ресурс {code}"), "Yes")
        s.no_window(EDITOR)
        row = w.wait_until(lambda: machine_row(s, code), 10, f"the row of {code} in meh_rzrd.dbf")
        for n in range(10):
            stored = dict((r, v) for r, _, v in COUNTS).get(n, "")
            assert text(row[f"R{n + 1:02d}"]) == stored, f"R{n + 1:02d}: {row[f'R{n + 1:02d}']!r}"
        assert text(row["TRUD_4"]) == "3", row["TRUD_4"]
        grid = steps.positions(s)
        column = grid.column_of("Код норматива")
        w.wait_until(lambda: code in [t.strip() for t in steps.positions(s).column_texts(column)], 10,
                     f"{code} in the list of positions")

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: ranks_bytes(s) == before, 10,
                     lambda: f"meh_rzrd.dbf as before the machine (the row of {code}: {machine_row(s, code)})")
