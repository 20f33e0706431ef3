"""Пр&оверка > "Проверить соответствие ОТм ресурсной части у мащин" on demo
base G: Cancel in the question "Учитывать З1000-0001?" leaves the old
protocol; No gives the text protocol whose lines are those worked out from
the base's tables (tests/checks/golden/rate_checks.py: a machine's stored
machinists' wage against the labour lines of its resource part, its crew),
the first machine's wage in region 01 made 1.00 first. The base is not
written."""

import os
import sys

import basefiles
import steps
import window as w

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "checks", "golden"))
import rate_checks  # noqa: E402

ITEM = ("Проверка", "Проверить соответствие ОТм ресурсной части у мащин")
QUESTION = "Учитывать З1000-0001?"
PROTOCOL = "Протокол"


def run(s):
    folder = s.base_folder("G")
    # Every machine's wage is its crew's: the first one's in region 01 is made
    # 1.00 before the program starts.
    machine = basefiles.resource_key_g("Х91-0001")
    basefiles.set_fields(basefiles.table_path(folder, "ZEN/z_poz_x.dbf"),
                         lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == machine,
                         {"C4_X01": lambda size: basefiles.packed_price("1.00", size)})
    expected = ["%d: %s" % (i + 1, line) for i, line in enumerate(rate_checks.check36(rate_checks.Base(folder)))]
    assert len(expected) == 1 and expected[0].startswith("1: Х91-0001 ОТм=1.00 "), expected
    protocol = steps.old_protocol(s)
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("Cancel in the question"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "Cancel")
        s.no_window(PROTOCOL)
        steps.assert_old_protocol(protocol)

    with s.step("No: the protocol"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "No")
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: expected[-1] in (w.text_of(text) or ""), 20, f"{expected[-1]!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    with open(protocol, "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    assert lines[0] == "Протокол проверки соответствие ОТм ресурсной части у мащин", lines[:2]
    assert lines[5:-1] == expected, (lines[5:-1], expected)
    assert basefiles.tables(folder) == before, "the base was written"
    steps.quit_program(s)
