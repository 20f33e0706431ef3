"""Действия > "Работа с НБ Ruvudoduv" > "5.1 Проверить составные показатели цен" >
"5.1.1 Материальных ресурсов" on demo base G with a control base: Yes to
"Подключить для проверки эталонную базу?", in "Выбор НБ" the open base itself
first, in region 02 (refused with a box, the question again), then demo base M
in its region 01. The protocol window shows protocol.txt: its heading names the control base
and region, its lines are those tests/checks/golden/resource_checks.py works
out from the tables of both bases (two materials of G first given a fault
each: no transport costs, other storage costs, in region 01); the settings
keep the choice, and neither base is written."""

import os
import sys

import basefiles
import steps
import window as w

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "checks", "golden"))
import rate_checks  # noqa: E402
import resource_checks  # noqa: E402

MENU = ("Действия", "Работа с НБ Ruvudoduv", "5.1 Проверить составные показатели цен",
        "5.1.1 Материальных ресурсов")
QUESTION = "Подключить для проверки эталонную базу?"
CHOOSER = "Выбор НБ"
DEMO_M = "Демонстрационная база МТСН"


def choose(s, name, region):
    """In "Выбор НБ": "Исходная НБ >>", the base, its region, "Принять"."""
    chooser = s.window(CHOOSER)
    s.click(w.find(chooser, "push button", "Исходная НБ >>"))
    steps.choose_base(s, name)
    with s.step("region " + region):
        grid = w.Grid(w.find(s.window(steps.RAYON_DIALOG), "table", "Районы"))
        rows = [r for r in range(grid.rows) if grid.text(r, 1) == region]
        assert rows, grid.column_texts(1)
        s.click(grid.cell(rows[0], 1))
        s.key("Return")
    accept = w.find(chooser, "push button", "Принять")
    w.wait_until(lambda: w.enabled(accept), 5, "Принять enabled")
    s.click(accept)
    s.no_window(CHOOSER)


def run(s):
    folder, control = s.base_folder("G"), s.base_folder("M")
    prices = basefiles.table_path(folder, "ZEN/z_poz_c.dbf")
    keys = [rate_checks.key_of(r) for r in basefiles.live_records(prices) if basefiles.oem(r["TIP"]) == "С"][:2]
    for key, values in zip(keys, ({"TR_R01": ""}, {"STORE_R01": "1"})):
        basefiles.set_fields(prices, lambda r, key=key: rate_checks.key_of(r) == key,
                             {name: (lambda size, text=text: basefiles.packed_price(text, size))
                              for name, text in values.items()})
    found = resource_checks.check21(rate_checks.Base(folder), control=rate_checks.Base(control))
    expected = ["%d: %s" % (i + 1, line) for i, line in enumerate(found)]
    assert expected, "the check finds something on demo base G"
    steps.open_base(s)
    before = basefiles.tables(folder), basefiles.tables(control)

    with s.step("the open base is refused"):
        s.menu(*MENU)
        steps.answer(s, steps.box(s, QUESTION), "Yes")
        choose(s, steps.DEMO_G, "02")
        steps.answer(s, steps.box(s, "Выбрана текущая нормативная база"), "Ok")
    with s.step("demo base M"):
        steps.answer(s, steps.box(s, QUESTION), "Yes")
        choose(s, DEMO_M, "01")
    with s.step("the protocol"):
        window = s.window("Протокол")
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: expected[-1] in (w.text_of(text) or ""), 20, f"{expected[-1]!r} in the protocol")
        s.key("Escape")
        s.no_window("Протокол")
    lines = steps.protocol_lines(s)
    heading = "Протокол проверки расчета материальных ресурсов с контролем по исходной НБ " + DEMO_M + " район 01: "
    assert lines[0].startswith(heading), lines[:3]
    assert lines[1:3] == ["", ""], lines[:4]
    assert lines[6:-1] == expected, (lines[6:-1], expected)
    ini = s.ini()
    assert ini.get("Install2", "PathForBase", "").upper().endswith("DEMO_M\\"), ini.sections
    assert ini.get("Rayon2", "Rayon") == "01", ini.sections
    assert (basefiles.tables(folder), basefiles.tables(control)) == before, "a base was written"
    steps.quit_program(s)
