"""The materials of demo base G, undo on, the list on С101-0001: on its
current material "Привязать транспортную калькуляцию..." (Alt+T) opens the
book with its apply button; a calculation clicked and F5, then Yes to
"Внести транспортную калькуляцию для текущей позиции?", and KTR of the
material in ZEN\\z_poz_c.dbf holds its number. Two rows of the list selected
with Ctrl, "Привязать ресурс-представитель..." (Alt+R) opens the resource
chooser; a code typed and taken with Enter, Yes to "Внести код
ресурса-представителя для выделенных позиций?", and REP_KOD_TR of both
holds the code, no other field or row changed. Правка > Отменить twice puts
the file back byte for byte."""

import basefiles
import steps
import window as w

BOOK = "Справочник транспортных калькуляций"
PICKER = "Ресурсы"
REPRESENTATIVE = "С101-0010"


def prices_path(s):
    return basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")


def file_bytes(s):
    with open(prices_path(s), "rb") as f:
        return f.read()


def rows(s):
    return {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r for r in basefiles.live_records(prices_path(s))}


def changes(before, after):
    """(code, field, new text) of every field that differs."""
    out = set()
    for key, row in after.items():
        for field, value in row.items():
            if before[key][field] != value:
                out.add((code_of(key), field, basefiles.oem(value).strip()))
    return out


def code_of(key):
    """The printable code of a material key of kind "G" ("С101-0001")."""
    return key[0:1].decode("cp866") + basefiles.unpack(key[1:4]).strip() + "-" + (
        basefiles.unpack(key[7:9]).strip() + key[9:10].decode("cp866")).strip()


def current(grid, column):
    selected = grid.table.getSelectedRows()
    return grid.text(selected[0], column).strip() if len(selected) == 1 else None


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    steps.go_to_resource(s, "С101-0001")
    pristine = file_bytes(s)
    positions = steps.positions(s)
    column = positions.column_of("Код ресурса")
    first, second, third = (positions.text(r, column).strip() for r in (0, 1, 2))

    with s.step(f"Alt+T on {first}"):
        s.click(positions.cell(0, column))
        before = rows(s)
        s.key("alt+t")
        book = s.window(BOOK)
        w.find(book, "push button", "F5 - Применить к текущей позиции")
        grid = w.Grid(w.find(book, "table", "Транспортные калькуляции"))
        w.wait_until(lambda: grid.rows > 3, 10, "the calculations")
        # A number the material does not hold yet.
        held = basefiles.oem(before[basefiles.resource_key_g(first)[:10]]["KTR"]).strip()
        row = next(r for r in range(grid.rows) if grid.text(r, 0).strip() not in ("", held))
        s.click(grid.cell(row, 0))
        number = grid.text(row, 0).strip()
        s.key("F5")
        s.no_window(BOOK)
        steps.answer(s, steps.box(s, "Внести транспортную калькуляцию для текущей позиции?"), "Yes")
        w.wait_until(lambda: changes(before, rows(s)) == {(first, "KTR", number)}, 10,
                     lambda: f"KTR {number} of {first} alone ({changes(before, rows(s))})")

    with s.step(f"Alt+R on {second} and {third}"):
        s.click(positions.cell(1, column))
        s.click(positions.cell(2, column), modifiers="ctrl")
        before = rows(s)
        s.key("alt+r")
        picker = s.window(PICKER)
        table = w.Grid(w.find(picker, "table", PICKER))
        s.type(REPRESENTATIVE)
        w.wait_until(lambda: current(table, 0) == REPRESENTATIVE, 10,
                     lambda: f"the list on {REPRESENTATIVE} ({current(table, 0)!r})")
        s.key("Return")
        s.key("Return")
        s.no_window(PICKER)
        steps.answer(s, steps.box(s, "Внести код ресурса-представителя для выделенных позиций?"), "Yes")
        want = {(second, "REP_KOD_TR", REPRESENTATIVE), (third, "REP_KOD_TR", REPRESENTATIVE)}
        w.wait_until(lambda: changes(before, rows(s)) == want, 10,
                     lambda: f"REP_KOD_TR of {second} and {third} ({changes(before, rows(s))})")

    with s.step("undo, undo"):
        assert s.menu_item("Правка", steps.UNDO_ITEM).name == "Отменить: Привязать ресурс-представитель"
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: s.menu_item("Правка", steps.UNDO_ITEM).name ==
                     "Отменить: Привязать транспортную калькуляцию", 10, "the binding's step next")
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 10, "the price file as it was")
