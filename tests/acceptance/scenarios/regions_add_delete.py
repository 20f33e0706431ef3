"""Regions of demo G added and deleted through Правка > "Модификация районов и
ценовых файлов": a new empty region Q1 typed into "Создание нового района"
(into the cell it opens on, no click first), a region Q2 copied from the
region chosen in its "Клон. район" cell, Правка >
Отменить bringing every table back as it was before Q2, then Q1 deleted in
"Выбор районов" (its row and fields gone). Undo is switched on in the settings
file."""

import basefiles
import steps
import window as w

MOD = "Модификация районов и ценовых файлов"
ADD = "Добавление районов"
DIALOG = "Создание нового района"


def tables(s):
    return basefiles.tables(s.base_folder("G"))


def regions(s):
    rows = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))
    return [r["RAYON"].decode("cp866").strip() for r in rows if r["RAYON"].strip()]


def materials(s):
    return basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf"))


def fields(s):
    return set(materials(s)[0].keys())


def type_row(s, dialog, code, name, click=True):
    """The code, the print code and the name of the first row, cell by cell;
    without the click, typed into the cell the dialog opens on."""
    grid = w.Grid(w.find(dialog, "table", "Перечень добавляемых районов"))
    if click:
        s.click(grid.cell(0, 0))
    for text in (code, code, name):
        s.type(text)
        s.key("Tab")
    return grid


def accept(s, dialog):
    s.click(w.find(dialog, "push button", "Принять"))
    s.no_window(DIALOG)
    question = steps.box(s, "Склонировать транспортные калькуляции?")
    steps.answer(s, question, "Yes")


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    first = regions(s)[0]

    with s.step("an empty region Q1"):
        s.menu("Правка", MOD, ADD, "Добавление нового района...")
        dialog = s.window(DIALOG)
        type_row(s, dialog, "Q1", "Новый район", click=False)
        grid = w.Grid(w.find(dialog, "table", "Перечень добавляемых районов"))
        w.wait_until(lambda: [grid.text(0, c).strip() for c in range(3)] == ["Q1", "Q1", "Новый район"], 5,
                     lambda: f"the row typed (it shows {[grid.text(0, c) for c in range(3)]})")
        accept(s, dialog)
        w.wait_until(lambda: "Q1" in regions(s), 20, lambda: f"Q1 in rayon.dbf ({regions(s)})")
        w.wait_until(lambda: "C5_RQ1" in fields(s), 20, "C5_RQ1 in z_poz_c.dbf")
        assert all(r["C5_RQ1"] == b"\x11" * len(r["C5_RQ1"]) for r in materials(s)), "Q1's prices are not empty"

    before = tables(s)
    with s.step(f"Q2 copied from {first}"):
        s.menu("Правка", MOD, ADD, "Добавление нового района с копированием значений из выбранного...")
        dialog = s.window(DIALOG)
        grid = type_row(s, dialog, "Q2", "Копия")
        s.click(grid.cell(0, grid.column_of("Клон. район")))
        steps.choose_rayon(s)
        w.wait_until(lambda: grid.text(0, grid.column_of("Клон. район")).strip() != "", 10, "the source shown")
        accept(s, dialog)
        w.wait_until(lambda: "C5_RQ2" in fields(s), 20, "C5_RQ2 in z_poz_c.dbf")
        assert all(r["C5_RQ2"] == r["C5_R" + first] for r in materials(s)), "Q2's prices are not the source's"

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: tables(s) == before, 20,
                     lambda: f"every table as before Q2 (differ: {[p for p, b in tables(s).items() if before.get(p) != b]})")

    with s.step("delete Q1"):
        s.menu("Правка", MOD, "Удаление районов...")
        chooser = s.window("Выбор районов")
        item = w.find(chooser, "list item", predicate=lambda a: (a.name or "").startswith("Q1:"), into_items=True)
        s.click(item)
        s.key("space")
        s.click(w.find(chooser, "push button", "Принять"))
        steps.answer(s, steps.box(s, "Удалить выбранный район?"), "Yes")
        steps.answer(s, steps.box(s, "Процедура удаления района закончена."), "Ok")
        rayon = s.window(steps.RAYON_DIALOG)
        s.key("Escape")
        s.no_window(rayon.name)
        assert "Q1" not in regions(s), regions(s)
        assert "C5_RQ1" not in fields(s), "C5_RQ1 still in z_poz_c.dbf"
    steps.quit_program(s)
