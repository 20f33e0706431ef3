"""Adjustment files in "Редактор базовых поправок" on demo G (40 generated
adjustments): "Выгрузка..." writes all of them into a ".bpf" file, П-1 is
deleted (Ctrl+Delete, "Удалить запись?"), "Загрузка..." loads the file in the
mode "Добавить несуществующие", and after Ctrl+S the base holds П-1 again
under a new ID with its ranges, and the other 39 unchanged."""

import os
import xml.etree.ElementTree as ET

import steps
import window as w
from base_adjustments import EDITOR, open_editor_of_40, text
from base_adjustments_paste import obp, ranges


def run(s):
    steps.open_base(s)
    positions = steps.positions(s)
    before = obp(s)
    first_ranges = ranges(s, before["П-1"]["ID"].strip())
    target = os.path.join(os.path.dirname(os.path.normpath(s.base_folder("G"))), "all")

    with s.step("the editor from the tab's popup"):
        editor, grid = open_editor_of_40(s, positions)

    with s.step("Выгрузка... into all.bpf"):
        s.menu("Сервис", "Выгрузка...", window=editor)
        steps.file_dialog(s, "Выгрузить поправки", target)
        steps.answer(s, steps.box(s, "Данные были успешно выгружены"), "Ok")
        root = ET.parse(target + ".bpf").getroot()
        codes = sorted(a.get("code") for a in root.findall("Adjustment"))
        assert codes == sorted(before), codes

    with s.step("П-1 deleted"):
        s.click(grid.cell(0, 0))
        s.key("ctrl+Delete")
        steps.answer(s, steps.box(s, "Удалить запись?"), "Yes")
        w.wait_until(lambda: grid.rows == 39 and grid.text(0, 0) == "П-2", 5,
                     lambda: f"39 rows from П-2 (the grid shows {grid.rows}, {grid.text(0, 0)!r})")

    with s.step("Загрузка... of all.bpf, Добавить несуществующие"):
        s.menu("Сервис", "Загрузка...", window=editor)
        steps.file_dialog(s, "Загрузить поправки", target + ".bpf")
        modes = s.window("Режимы импорта")
        s.click(w.find(modes, "push button", "Принять"))
        steps.answer(s, steps.box(s, "Данные были успешно загружены"), "Ok")
        w.wait_until(lambda: grid.rows == 40, 5, lambda: f"40 rows again (the grid shows {grid.rows})")

    with s.step("Ctrl+S: П-1 back under a new ID"):
        s.click(grid.cell(0, 0))
        s.key("ctrl+s")
        w.wait_until(lambda: "П-1" in obp(s), 10, "П-1 in Popravki\\Obp.dbf")
        after = obp(s)
        assert sorted(after) == sorted(before), sorted(after)
        new_id = after["П-1"]["ID"].strip()
        assert new_id != before["П-1"]["ID"].strip(), new_id
        w.wait_until(lambda: ranges(s, new_id) == first_ranges, 10, lambda: f"П-1's ranges ({ranges(s, new_id)})")
        for code in before:
            if code != "П-1":
                assert text(after[code]["NAIM"]) == text(before[code]["NAIM"]), code
        s.key("Escape")
        s.no_window(EDITOR)
