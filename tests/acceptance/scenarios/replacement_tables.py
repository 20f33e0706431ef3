"""Выпуск > "Выпуск таблиц замены ресурсов..." on demo G, whose replacement
history holds no record: the dialog "Выпуск таблиц замены ресурсов" shows its
switch "Дополнительно выводить замену для ФЕР" off and enabled; "Все
сборники" and "Принять". No second base is asked for; the report library
writes the tables (the root alone) into SM_R/RAB/DOC as NBRplNorms_<hex>.rtf
and, the desktop having no program for RTF, a box names it. The settings
file keeps the range and the switch off."""

import steps
import window as w

MENU = ("Выпуск", "Выпуск таблиц замены ресурсов...")
DIALOG = "Выпуск таблиц замены ресурсов"


def run(s):
    steps.open_base(s)
    before = steps.documents(s)

    with s.step("the range: every collection"):
        s.menu(*MENU)
        dialog = s.window(DIALOG)
        switch = w.find(dialog, "check box", "Дополнительно выводить замену для ФЕР")
        assert not w.checked(switch) and w.enabled(switch), "off and enabled"
        s.click(w.find(dialog, "radio button", "Все сборники"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("the tables written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:", timeout=60)
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBRplNorms_") and new[0].endswith(".rtf"), new
        ini = s.ini()
        assert ini.get("PrintTableZamenaResurs", "VidDiapason") == "1", ini.sections
        assert ini.get("PrintTableZamenaResurs", "bUseEtalonNB", "0") in ("0", "false", "False"), ini.sections
