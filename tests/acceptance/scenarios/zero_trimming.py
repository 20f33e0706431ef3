"""Правка > Округление расходов ресурсов > "Исключение незначимых нулей в
дробной части..." on demo base G, undo switched on. Before the start the
first slot of the last resource-part record is given the value "001.2500".
Yes to the question; the base opens again with the collection choice; a box
says how many values changed; the protocol lists every value whose normal form (worked out here with Python's
decimal numbers from the bytes read with dbfread) differs, the planted one
as "… 001.2500 заменен на 1.25", and only those slices change. One undo step,
named by the menu text, puts every byte of the base back."""

from decimal import Decimal

import basefiles
import steps
import window as w

ITEM = ("Правка", "Округление расходов ресурсов", "Исключение незначимых нулей в дробной части...")
QUESTION = "Исключить незначимые нули в дробной части?"
PROTOCOL = "Протокол"
EMPTY_SLOT = bytes([0x20, 0x11, 0x11, 0x11, 0x11, 0x11, 0x20, 0x11, 0x11, 0x20])
MARKERS = ("", "---")


def normal(text):
    d = Decimal(text.replace(",", "."))
    if d == 0:
        return "0"
    out = format(d, "f")
    if "." in out:
        out = out.rstrip("0").rstrip(".")
    return out


def slices(record):
    kod, rash = record["KOD"].ljust(60), record["RASH_6"].ljust(36)
    return [(kod[i * 10:i * 10 + 10], basefiles.unpack(rash[i * 6:i * 6 + 6]).strip()) for i in range(6)]


def changes(rows):
    """Each slot's value changed by the normal form: (record number, slot, old, new)."""
    found = []
    for n, r in enumerate(rows):
        for i, (code, value) in enumerate(slices(r)):
            # A slot starting with a blank is free: the empty pattern, or blanks as the generator leaves them.
            if code[:1] != b" " and value not in MARKERS and normal(value) != value:
                found.append((n, i, value, normal(value)))
    return found


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    parts = basefiles.table_path(folder, "ZEN/r_poz_c.dbf")
    last = basefiles.live_records(parts)[-1]
    assert last["KOD"][:10] != EMPTY_SLOT, "the last record's first slot is empty"
    rash = last["RASH_6"].ljust(36)
    basefiles.set_fields(parts, lambda r: r == last,
                         {"RASH_6": lambda size: basefiles.pack("001.2500".ljust(12)) + rash[6:size]})
    rows = basefiles.live_records(parts)
    expected = changes(rows)
    assert (len(rows) - 1, 0, "001.2500", "1.25") in expected, expected
    zamena = basefiles.live_records(basefiles.table_path(folder, "ZEN/r_zamena.dbf"))
    assert not zamena, "the demo's replacement history is empty"

    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("the command"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "Yes")
    steps.choose_collection(s, "Е01")
    with s.step("the box says what was done"):
        steps.answer(s, steps.box(s, f"Исключение незначимых нулей закончено. Изменено значений расхода: "
                                     f"{len(expected)}.", "Исключение незначимых нулей"), "Ok")
    with s.step("the protocol"):
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: "заменен на 1.25" in (w.text_of(text) or ""), 20, "the change in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    steps.wait_positions(s)
    lines = steps.protocol_lines(s)[:-1]
    assert len(lines) == len(expected), (len(lines), len(expected), lines[:5])
    for line, (_, _, old, new) in zip(lines, sorted(expected, key=lambda c: (rows[c[0]]["TIP"], rows[c[0]]["SBOR"],
                                                                           rows[c[0]]["TABL"], rows[c[0]]["POZ"],
                                                                           c[0], c[1]))):
        assert " расход ресурса " in line and line.endswith(f" {old} заменен на {new}"), (line, old, new)

    after = basefiles.live_records(parts)
    assert len(after) == len(rows)
    for r, a in zip(rows, after):
        assert {k: v for k, v in a.items() if k != "RASH_6"} == {k: v for k, v in r.items() if k != "RASH_6"}
    for n, i, old, new in expected:
        assert slices(after[n])[i][1] == new, (n, i, slices(after[n])[i][1], new)
    assert [v for n, r in enumerate(after) for i, (_, v) in enumerate(slices(r))
            if (n, i) not in {(c[0], c[1]) for c in expected}] == \
        [v for n, r in enumerate(rows) for i, (_, v) in enumerate(slices(r))
         if (n, i) not in {(c[0], c[1]) for c in expected}], "only the changed slices are written"

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[2])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    steps.quit_program(s)
