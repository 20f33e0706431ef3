"""Действия > "Работа с НБ Ruvudoduv" > "8.1 Просмотр и редактирование списка
заявочных позиций..." on demo base G whose first two materials (in key order)
are request positions (STATUS "З" on their base rows): the window "Список
заявочных позиций" lists both in key order; a double click on the second row
takes the main window to that material; "7.1 Очистить статус у текущей
позиции..." with Yes empties its STATUS in the file (every other row as it
was) and the list, following the change, keeps only the first; undo gives the
status back and the list both rows again."""

import basefiles
import steps
import window as w

SUBMENU = ("Действия", "Работа с НБ Ruvudoduv")
LIST = "Список заявочных позиций"
REQUEST = "З".encode("cp866")
BASE_ROW = "А".encode("cp866")


def key_of(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def code_of(key):
    """The printable code of a two-group resource key of kind "G"."""
    return (key[0:1].decode("cp866") + basefiles.unpack(key[1:4]).strip() + "-" +
            basefiles.unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip())


def current_code(s):
    grid = steps.positions(s)
    rows = grid.table.getSelectedRows()
    return grid.text(rows[0], grid.column_of("Код ресурса")) if len(rows) == 1 else None


def statuses(path):
    return {key_of(r) + r["ROST"]: r["STATUS"] for r in basefiles.live_records(path)}


def run(s):
    steps.undo_on(s)
    base = s.base_folder("G")
    positions = basefiles.table_path(base, "ZEN/o_poz.dbf")
    materials = sorted({key_of(r) for r in basefiles.live_records(positions)
                        if r["ROST"] == BASE_ROW and r["TIP"] == "С".encode("cp866")})[:2]
    basefiles.set_fields(positions, lambda r: key_of(r) in materials and r["ROST"] == BASE_ROW,
                         {"STATUS": lambda size: REQUEST.ljust(size)})
    codes = [code_of(k) for k in materials]
    before = statuses(positions)
    steps.open_base(s)

    with s.step("8.1"):
        s.menu(*SUBMENU, "8.1 Просмотр и редактирование списка заявочных позиций...")
        window = s.window(LIST, active=False)
        grid = w.Grid(w.find(window, "table", "Список позиций"))
        w.wait_until(lambda: grid.column_texts(0) == codes, 10, lambda: f"{codes} listed ({grid.column_texts(0)})")

    with s.step(f"double click: {codes[1]}"):
        s.click(grid.cell(1, 1), double=True)
        w.wait_until(lambda: current_code(s) == codes[1], 10,
                     lambda: f"the positions list on {codes[1]} (it shows {current_code(s)!r})")

    with s.step("7.1"):
        s.menu(*SUBMENU, "7.1 Очистить статус у текущей позиции...")
        steps.answer(s, steps.box(s, "Очистить статус у текущей позиции?"), "Yes")
        w.wait_until(lambda: grid.column_texts(0) == codes[:1], 10,
                     lambda: f"only {codes[0]} listed ({grid.column_texts(0)})")
    after = statuses(positions)
    changed = {k for k in before if before[k] != after.get(k)}
    assert changed == {materials[1] + BASE_ROW}, changed
    assert after[materials[1] + BASE_ROW].strip() == b"", after[materials[1] + BASE_ROW]

    with s.step("undo"):
        steps.undo_step(s, "7.1 Очистить статус у текущей позиции...")
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: grid.column_texts(0) == codes, 10, lambda: f"{codes} listed again ({grid.column_texts(0)})")
    assert statuses(positions) == before
    steps.quit_program(s)
