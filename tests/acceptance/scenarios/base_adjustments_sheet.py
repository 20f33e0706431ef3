"""The worksheet load in "Редактор базовых поправок" on demo G (40 generated
adjustments): "Загрузить из Excel" on the SpreadsheetML book of the editor's
tests (blocks Т01, Т02, Т01 again, Т03; bad "ЗЧР" cells in J), "ЗЧР" mapped to
column J in "Импорт поправок" with a double click and the keys, "Записать в
НБ"; the protocol lists the two bad cells, and after Ctrl+S the base holds the
three adjustments with their price cells, and the settings file the mapping."""

import os
import shutil

import basefiles
import steps
import window as w
from base_adjustments import EDITOR, open_editor_of_40, path, text
from base_adjustments_paste import obp

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "adjustments", "fixtures",
                       "adjustments.xml")


def cells(s, id_):
    return sorted((text(r["VID"]).strip(), int(r["COUNT___"]), text(r["ZNACH"]).strip())
                  for r in basefiles.live_records(path(s, "Cbp.dbf")) if r["ID"].strip() == id_)


def run(s):
    steps.open_base(s)
    positions = steps.positions(s)
    book = os.path.join(os.path.dirname(os.path.normpath(s.base_folder("G"))), "adjustments.xml")
    shutil.copyfile(FIXTURE, book)

    with s.step("the editor from the tab's popup"):
        editor, grid = open_editor_of_40(s, positions)

    with s.step("Загрузить из Excel: the book beside Импорт поправок"):
        s.menu("Сервис", "Загрузить из Excel", window=editor)
        steps.file_dialog(s, "Загрузить из Excel", book)
        form = s.window("Импорт поправок")
        s.window("adjustments.xml", active=False)
        columns = w.Grid(w.find(form, "table", "Импортируемые столбцы"))
        assert columns.text(0, 1) == "A (1)" and columns.text(14, 1) == "Нет", (columns.text(0, 1), columns.text(14, 1))

    with s.step("ЗЧР in column J"):
        s.click(columns.cell(14, 1), double=True)
        for _ in range(10):
            s.key("Down")
        s.click(columns.cell(14, 0))
        w.wait_until(lambda: columns.text(14, 1) == "J (10)", 5, lambda: f"J (10) for ЗЧР ({columns.text(14, 1)!r})")
        assert s.ini().get("TAdjImportCfgForm", "Col_14") == "10", s.ini().get("TAdjImportCfgForm", "Col_14")

    with s.step("Записать в НБ: the protocol"):
        s.click(w.find(form, "push button", "Записать в НБ"))
        log = s.window("Протокол ошибок. Добавлено 3 поправок. Перезаписано 0 поправок.")
        memo = w.find(log, "text", "Протокол ошибок")
        lines = [line for line in w.text_of(memo).splitlines() if line]
        assert lines == ["Некорректная ЗЧР: Т01 С4 = x", "Некорректная ЗЧР: Т03 С2 = abc"], lines
        s.click(w.find(log, "push button", "OK"))
        w.wait_until(lambda: grid.rows == 43, 5, lambda: f"43 rows (the grid shows {grid.rows})")

    with s.step("Ctrl+S: the three adjustments in the base"):
        s.click(grid.cell(0, 0))
        s.key("ctrl+s")
        w.wait_until(lambda: "Т03" in obp(s), 10, "Т03 in Popravki\\Obp.dbf")
        after = obp(s)
        assert text(after["Т01"]["NAIM"]) == "Первая снова", text(after["Т01"]["NAIM"])
        assert text(after["Т02"]["NAIM"]) == "Вторая", text(after["Т02"]["NAIM"])
        w.wait_until(lambda: cells(s, after["Т01"]["ID"].strip()) == [("C", 3, "12.40"), ("C", 5, "7")], 10,
                     lambda: f"Т01's price cells ({cells(s, after['Т01']['ID'].strip())})")
        assert cells(s, after["Т02"]["ID"].strip()) == [("C", 1, "5")], cells(s, after["Т02"]["ID"].strip())
        s.key("Escape")
        s.no_window(EDITOR)
