"""Правка > "Модификация районов и ценовых файлов" > "Добавление районов" >
"Клонирование района с текущими ценами..." on demo base G: 14 regions; the
grid's menu "Сгенерировать наименование и код районов по периодам...": a
year of two digits refused, then months from "ноябрь" of 2024: the codes 2411,
2412, 2501 ... 2512 and the periods in the grid, the choice kept in the
settings. Escape closes the generated grid without a question; a typed cell
then asks "Сохранить данные?" on Escape, and No adds nothing."""

import basefiles
import steps
import window as w

ITEM = ("Правка", "Модификация районов и ценовых файлов", "Добавление районов",
        "Клонирование района с текущими ценами...")
COUNT = "Количество районов"
CLONE = "Клонирование  района с текущими ценами"
MAKE = "Сгенерировать наименование и код районов по периодам"
CODES = ["2411", "2412"] + [f"25{m:02d}" for m in range(1, 13)]


def start(s, count):
    s.menu(*ITEM)
    s.window(COUNT)
    s.type(count)
    s.key("Return")
    s.no_window(COUNT)
    dialog = s.window(CLONE)
    return dialog, w.Grid(w.find(dialog, "table", "Клонируемые районы"))


def run(s):
    folder = s.base_folder("G")
    steps.open_base(s)
    pristine = basefiles.tables(folder)

    with s.step("14 rows"):
        dialog, grid = start(s, "14")
        w.wait_until(lambda: grid.rows == 14, 10, "fourteen rows")

    with s.step("the generator"):
        with s.popup():
            s.click(grid.cell(0, 1), button=3)
        s.key("Down", "Down", "Return")
        make = s.window(MAKE)
        year = w.find(make, "text", "Год:")
        s.click(year)
        s.type("24", shows=lambda typed: w.text_of(year) == typed)
        s.click(w.find(make, "push button", "Принять"))
        steps.answer(s, steps.box(s, "Год должен быть четырехзначным!"), "Ok")
        s.click(year)
        s.key("ctrl+a")
        s.type("2024", shows=lambda typed: w.text_of(year) == typed)
        # The month list follows the year: its last month, then one up.
        s.key("Tab", "End", "Up")
        steps.settle()
        s.click(w.find(make, "push button", "Принять"))
        s.no_window(MAKE)
        w.wait_until(lambda: grid.column_texts(1) == CODES, 10, lambda: f"the codes (the grid: {grid.column_texts(1)})")
        periods = grid.column_texts(3)
        assert periods[0] == "ноябрь 2024 г." and periods[2] == "январь 2025 г." and periods[-1] == "декабрь 2025 г.", \
            periods
        names = grid.column_texts(0)
        assert all(n.endswith(f" ({p})") for n, p in zip(names, periods)), names
        ini = s.ini()
        assert (ini.get("MakeNameKodRayonDialog", "Period"), ini.get("MakeNameKodRayonDialog", "nMonth"),
                ini.get("MakeNameKodRayonDialog", "Year")) == ("0", "10", "2024"), "the choice kept"

    with s.step("Escape: no question"):
        s.key("Escape")
        s.no_window(CLONE)
        assert basefiles.tables(folder) == pristine, "the base was written"

    with s.step("a typed cell, Escape: Сохранить данные? No"):
        dialog, grid = start(s, "1")
        s.click(grid.cell(0, 1))
        s.type("K9")
        s.key("Return")
        w.wait_until(lambda: grid.text(0, 1) == "K9", 5, "K9 typed")
        s.key("Escape")
        steps.answer(s, steps.box(s, "Сохранить данные?"), "No")
        s.no_window(CLONE)
        assert basefiles.tables(folder) == pristine, "the base was written"
    steps.quit_program(s)
