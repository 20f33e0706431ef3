"""Действия > Импорт > Из Excel > "Загрузка БУР (Дорнель)..." on demo base G,
undo switched on: the workbook tests/whereused/data/enlarged_rate.xlsx opened
in "Загрузить расценку из Excel" (the workbook shown in a window of its own),
"Прочитать" lists the rate, "Сохранить"; the unit "1000 м3" the base lacks is
answered in "Соответствие единиц измерения" by typing "1000 м3" (the list
goes to "1000 м3 грунта") and "Принять"; the base opens again, the protocol
names the line 12-34 left out, and the rate У01-01-001-01 stands in o_poz.dbf
with the unit code of "1000 м3 грунта" under the contents node of table
01-01-001. One undo step puts every byte of the base back."""

import os

import basefiles
import steps
import window as w

ITEM = ("Действия", "Импорт", "Из Excel", "Загрузка БУР (Дорнель)...")
READER = "Загрузить расценку из Excel"
UNITS = "Соответствие единиц измерения"
FIXTURE = os.path.join(os.path.dirname(__file__), "..", "..", "whereused", "data", "enlarged_rate.xlsx")


def rate_rows(folder):
    return [r for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
            if r["SRC_NORM"].strip() == b"01-01-001-01"]


def unit_code(folder, name):
    for r in basefiles.live_records(basefiles.table_path(folder, "Ei1.dbf")):
        if r["ED_IZ_W"].decode("cp1251").strip() == name:
            return r["KEI"]
    raise AssertionError(f"no unit {name}")


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    folder = s.base_folder("G")
    before = basefiles.tables(folder)
    assert not rate_rows(folder), "the rate is in the base already"

    with s.step("the reader, the workbook opened and read"):
        s.menu(*ITEM)
        reader = s.window(READER)
        s.click(w.find(reader, "push button", "Открыть"))
        steps.file_dialog(s, "Открыть", os.path.abspath(FIXTURE))
        s.window("enlarged_rate.xlsx", active=False)
        reader = s.window(READER)
        s.click(w.find(reader, "push button", "Прочитать"))
        w.wait_until(lambda: any("У01-01-001-01" in (w.text_of(i) or i.name or "")
                                 for i in w.find_all(reader, "list item", into_items=True)), 10, "the rate listed")

    with s.step("Сохранить, the unit answered"):
        s.click(w.find(reader, "push button", "Сохранить"))
        units = s.window(UNITS, timeout=20)
        s.type("1000 м3")
        s.click(w.find(units, "push button", "Принять"))
        s.no_window(UNITS)

    with s.step("the base opens again, the protocol"):
        steps.choose_collection(s, "Е01")
        s.window("Протокол", timeout=20)
        assert any("12-34" in line for line in steps.protocol_lines(s)), steps.protocol_lines(s)
        s.key("Escape")
        s.no_window("Протокол")
        steps.wait_positions(s)

    rows = rate_rows(folder)
    assert len(rows) == 1, rows
    assert rows[0]["KEI"] == unit_code(folder, "1000 м3 грунта"), rows[0]["KEI"]
    assert rows[0]["DED"].rstrip() == b"\x93\x11\x11\x112", rows[0]["DED"]

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[-1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    steps.quit_program(s)
