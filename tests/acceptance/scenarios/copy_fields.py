"""Действия > "Поля базы данных" > "Копирование значений полей" > "В пределах
одного файла..." on demo G: "Файл >>" takes ZEN/z_poz_c.dbf, "Откуда
копируем:" C5_R01, the list's popup "Отметить поля идентичные C5_R01" ticks the
other regions' C5 fields, "Копировать", Yes to the question, OK to
"Копирование полей закончено.", "Закрыть". Every record of the file then holds
C5_R01's bytes in each of those fields, and its other fields as before."""

import os
import re

import basefiles
import steps
import window as w

MENU = ("Действия", "Поля базы данных", "Копирование значений полей", "В пределах одного файла...")
DIALOG = "Копирование значений полей"


def run(s):
    prices = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")
    before = basefiles.live_records(prices)
    targets = [f for f in before[0] if re.fullmatch(r"C5_[RX]\d\d", f) and f != "C5_R01"]
    assert len(targets) >= 2, list(before[0])
    steps.open_base(s)

    with s.step("the dialog, the file"):
        s.menu(*MENU)
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "push button", "Файл >>"))
        steps.file_dialog(s, "Открыть", os.path.abspath(prices))

    with s.step("the source C5_R01"):
        combo = w.find(dialog, "combo box", "Откуда копируем:")
        w.wait_until(lambda: w.enabled(combo), 5, "the source enabled")
        with s.popup():
            s.click(combo)
        s.type("C5_R01")
        s.key("Return")
        copy = w.find(dialog, "push button", "Копировать")
        targets_list = w.find(dialog, "list", "Куда копируем:")
        w.wait_until(lambda: w.enabled(targets_list), 5, "the targets enabled")
        assert not w.enabled(copy), "nothing ticked yet"

    with s.step("the other regions ticked"):
        with s.popup():
            s.click(targets_list, button=3)
        s.key("Down")
        s.key("Down")
        s.key("Down")
        s.key("Return")
        w.wait_until(lambda: w.enabled(copy), 5, "Копировать enabled")

    with s.step("copied"):
        s.click(copy)
        steps.answer(s, steps.box(s, "Копировать значения поля C5_R01"), "Yes")
        steps.answer(s, steps.box(s, "Копирование полей закончено."), "Ok")
        s.click(w.find(dialog, "push button", "Закрыть"))
        s.no_window(DIALOG)

    after = basefiles.live_records(prices)
    assert len(after) == len(before)
    for old, new in zip(before, after):
        for field in old:
            expected = old["C5_R01"] if field in targets else old[field]
            assert new[field] == expected, (field, old, new)
