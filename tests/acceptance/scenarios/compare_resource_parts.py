"""Проверка > "Сравнение ресурсных частей..." on demo G against itself: the
dialog "Сравнение ресурсных частей" shows its switch "Использовать исходную
базу" on and disabled; "Все сборники" and "Принять"; in "Выбор НБ" the
button "Исходная НБ >>" takes demo G again with region 02, "Принять". The report library writes the comparison into SM_R/RAB/DOC as
NBRplNorms_<hex>.rtf (the regions share the resource parts: no row) and,
the desktop having no program for RTF, a box names it. The settings file
keeps the range and the second base."""

import steps
import window as w

MENU = ("Проверка", "Сравнение ресурсных частей...")
DIALOG = "Сравнение ресурсных частей"
CHOOSER = "Выбор НБ"


def run(s):
    steps.open_base(s)
    before = steps.documents(s)

    with s.step("the range: every collection"):
        s.menu(*MENU)
        dialog = s.window(DIALOG)
        switch = w.find(dialog, "check box", "Использовать исходную базу")
        assert w.checked(switch) and not w.enabled(switch), "on and disabled"
        s.click(w.find(dialog, "radio button", "Все сборники"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("the second base"):
        chooser = s.window(CHOOSER)
        s.click(w.find(chooser, "push button", "Исходная НБ >>"))
        steps.choose_base(s)
        grid = w.Grid(w.find(s.window(steps.RAYON_DIALOG), "table", "Районы"))
        rows = [r for r in range(grid.rows) if grid.text(r, 1) == "02"]
        assert rows, grid.column_texts(1)
        s.click(grid.cell(rows[0], 1))
        s.key("Return")
        accept = w.find(chooser, "push button", "Принять")
        w.wait_until(lambda: w.enabled(accept), 5, "Принять enabled")
        s.click(accept)
        s.no_window(CHOOSER)

    with s.step("the comparison written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:", timeout=60)
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBRplNorms_") and new[0].endswith(".rtf"), new
        ini = s.ini()
        assert ini.get("PrintTableZamenaResurs", "VidDiapason") == "1", ini.sections
        assert ini.get("Install2", "PathForBase", "").upper().endswith("DEMO_G\\"), ini.sections
