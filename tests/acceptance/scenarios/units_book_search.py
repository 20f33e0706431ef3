"""Справочники > "&Единицы измерения..." on demo base G: the older units
editor on the units book (Ei1.dbf of the base). A name of the book, read
with dbfread, typed into the search box makes it the current row (the status
bar shows it); Enter hands the focus to the grid; Esc closes the editor with
no question, and the book keeps every byte (nothing was written, so nothing
is packed either)."""

import basefiles
import steps
import window as w

ITEM = ("Справочники", "Единицы измерения...")
TITLE = "Редактор единиц измерения"


def name_of(record):
    field = "ED_IZ_W" if "ED_IZ_W" in record else "ED_IZ"
    return record[field].decode("cp1251" if field == "ED_IZ_W" else "cp866").strip()


def run(s):
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "Ei1.dbf")
    with open(path, "rb") as f:
        before = f.read()
    records = basefiles.live_records(path)
    names = [name_of(r) for r in records]
    lower = [n.lower() for n in names]
    # A name no other name equals or begins (letter case ignored), of letters only.
    name = next(n for n in names if n.isalpha() and lower.count(n.lower()) == 1
                and not any(o != n.lower() and o.startswith(n.lower()) for o in lower))
    steps.open_base(s)

    with s.step("Справочники > Единицы измерения..."):
        s.menu(*ITEM)
        editor = s.window(TITLE)
    with s.step("the name searched"):
        box = w.find(editor, "text", "Поиск:")
        steps.type_into(s, box, name)
        w.find(editor, "label", predicate=lambda a: w.text_of(a).split("  :  ")[0] == name, timeout=10)
    with s.step("Enter moves to the grid"):
        s.key("Return")
        grid = w.find(editor, "table", "Единицы измерения")
        w.wait_until(lambda: w.focused(grid), 5, "the grid focused")
    with s.step("closed"):
        s.key("Escape")
        s.no_window(TITLE)
    assert basefiles.live_records(path) == records, "the units book's records as they were"
    with open(path, "rb") as f:
        after = f.read()
    assert after == before, "the units book byte for byte"
    steps.quit_program(s)
