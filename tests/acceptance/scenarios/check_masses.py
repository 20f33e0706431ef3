"""Пр&оверка > "Проверить массу нетто и брутто у материалов" on demo base G:
the text protocol whose lines are those worked out from the base's tables
(tests/checks/golden/resource_checks.py: each material's net and gross masses
of z_poz_c.dbf), three materials first given a fault each: no net mass, a
net mass above the gross one, no gross mass. The base is not written
otherwise."""

import os
import sys

import basefiles
import steps
import window as w

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "checks", "golden"))
import rate_checks  # noqa: E402
import resource_checks  # noqa: E402

ITEM = ("Проверка", "Проверить массу нетто и брутто у материалов")
PROTOCOL = "Протокол"


def run(s):
    folder = s.base_folder("G")
    prices = basefiles.table_path(folder, "ZEN/z_poz_c.dbf")
    keys = [rate_checks.key_of(r) for r in basefiles.live_records(prices) if basefiles.oem(r["TIP"]) == "С"][:3]
    for key, values in zip(keys, ({"MAS_N": ""}, {"MAS_N": "9999"}, {"MAS_B": "", "MAS": ""})):
        basefiles.set_fields(prices, lambda r, key=key: rate_checks.key_of(r) == key, values)
    found = resource_checks.check26(rate_checks.Base(folder))
    expected = ["%d: %s" % (i + 1, line) for i, line in enumerate(found)]
    assert expected, "the base has materials with one mass only"
    protocol = steps.old_protocol(s)
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("The protocol"):
        s.menu(*ITEM)
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: expected[-1] in (w.text_of(text) or ""), 20, f"{expected[-1]!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    with open(protocol, "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    assert lines[0] == "Протокол проверки массы нетто и брутто у материалов", lines[:2]
    assert lines[5:-1] == expected, (lines[5:-1], expected)
    assert basefiles.tables(folder) == before, "the base was written"
    steps.quit_program(s)
