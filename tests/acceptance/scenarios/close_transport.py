"""Действия > "Закрыть перевозки" on demo base G in its first region, undo
switched on. Read with dbfread before and after: every transport position
(Т1-0001 ... Т1-0003, none begins with "Т02-") carries in C3 of region 01 the
sum of its positive C2, C3, C5, overheads and profit of that region; C2, C4
and C5 are written empty, overheads and profit 0; the other regions keep their
bytes. "No" first changes nothing. One undo step, named by the menu text, puts
every byte of the base back."""

from decimal import Decimal

import basefiles
import steps
import window as w

ITEM = ("Действия", "Закрыть перевозки")
QUESTION = "Закрыть перевозки?"
DONE = "Закрытие перевозок закончено."


def number(raw):
    """The value a field holds, None when it holds none."""
    if all((b >> 4) in (1, 3, 4) or (b >> 4) >= 5 for b in raw) and all((b & 15) in (1, 3, 4) or (b & 15) >= 5
                                                                         for b in raw):
        text = basefiles.unpack(raw).strip()
    else:
        text = raw.decode("ascii").strip()
    return Decimal(text) if text else None


def rows(folder):
    return basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_t.dbf"))


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    first = rows(folder)
    assert len(first) == 3, len(first)
    sums = []
    for r in first:
        values = [number(r[c + "_R01"]) for c in ("C2", "C3", "C5")] + [number(r["NR_R01"]), number(r["SP_R01"])]
        sums.append(sum(v for v in values if v is not None and v > 0))
    assert all(total > 0 for total in sums), sums

    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("No to the question"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "No")
    assert basefiles.tables(folder) == before, "No changed the base"

    with s.step("Yes to the question"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "Yes")
    with s.step("the closing box"):
        steps.answer(s, steps.box(s, DONE), "Ok")

    after = rows(folder)
    for r, old, total in zip(after, first, sums):
        assert number(r["C3_R01"]) == total, (r["C3_R01"], total)
        for c in ("C2", "C4", "C5"):
            assert number(r[c + "_R01"]) is None, (c, r[c + "_R01"])
        assert number(r["NR_R01"]) in (None, 0) and number(r["SP_R01"]) in (None, 0), (r["NR_R01"], r["SP_R01"])
        for name, value in old.items():
            if "_R" in name and not name.endswith("_R01"):
                assert r[name] == value, name

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    steps.quit_program(s)
