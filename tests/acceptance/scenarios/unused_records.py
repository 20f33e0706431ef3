"""Сервис > "Удалить неиспользуемые записи..." on demo base G, undo switched
on, with two lines ticked: the work compositions and the units of tables.
Before the start the last work-composition row is moved to the table
"Е01-01-099", which has no position. Read with dbfread: the row goes from
sostav.dbf, and every unit of ei_1.dbf and ei_2.dbf that no contents row
names in KEI_1 or KEI_2 (its name not blank) goes; no table misses a unit,
so no protocol is written. The base opens again on the collection chosen and
a box says how many records went (counted here); one undo step, named by the menu text, puts every byte of the base back."""

import os

import basefiles
import steps
import window as w

ITEM = ("Сервис", "Удалить неиспользуемые записи...")
DIALOG = "Удаление неиспользуемых записей"
LINES = ("Удаление состава работ из sostav", "Удаление единиц измерения таблиц из ei_1, ei_2")
QUESTION = "Удалить неиспользуемые записи?"
E01 = bytes([0x11, 0x11, 0x56])  # SBOR of collection Е01
NO_TABLE = bytes([0x56, 0x5E, 0x39])  # TABL of its table "01-099"


def unused_units(folder, name, used):
    rows = basefiles.live_records(basefiles.table_path(folder, name))
    field = "ED_IZ_W" if "ED_IZ_W" in rows[0] else "ED_IZ"
    return [r for r in rows if r["KEI"].rstrip(b" ") not in used and r[field].strip(b" ")]


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    sostav = basefiles.table_path(folder, "ZEN/sostav.dbf")
    last = basefiles.live_records(sostav)[-1]
    basefiles.set_fields(sostav, lambda r: r == last,
                         {"TIP": "Е".encode("cp866"), "SBOR": E01, "TABL": NO_TABLE, "NORM": b" "})
    contents = basefiles.live_records(basefiles.table_path(folder, "ZEN/n_tabl.dbf"))
    gone = {
        "ei_1.dbf": len(unused_units(folder, "ei_1.dbf", {r["KEI_1"].rstrip(b" ") for r in contents})),
        "ei_2.dbf": len(unused_units(folder, "ei_2.dbf", {r["KEI_2"].rstrip(b" ") for r in contents})),
    }
    assert gone["ei_1.dbf"] > 0, "nothing to delete in ei_1.dbf"
    counts = {name: len(basefiles.live_records(basefiles.table_path(folder, name)))
              for name in ("ei_1.dbf", "ei_2.dbf", "ZEN/sostav.dbf")}
    protocol = os.path.join(s.bin, "Kalmora", "protocol.txt")

    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("the two lines ticked"):
        s.menu(*ITEM)
        dialog = s.window(DIALOG)
        items = w.find_all(dialog, "list item", showing_only=False, into_items=True)
        names = [a.name for a in items]
        # The first line clicked, the others reached with the arrow keys.
        s.click(items[0])
        at = 0
        for line in LINES:
            index = names.index(line)
            for _ in range(index - at):
                s.key("Down")
            at = index
            s.key("space")
            w.wait_until(lambda: w.checked(items[index]), 5, f"{line!r} ticked")
        assert [a.name for a in items if w.checked(a)] == list(LINES)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)
    with s.step("Yes to the question"):
        steps.answer(s, steps.box(s, QUESTION), "Yes")
    with s.step("the base opens again"):
        steps.choose_collection(s, "Е01")
    with s.step("the box says what was done"):
        removed = gone["ei_1.dbf"] + gone["ei_2.dbf"] + 1
        steps.answer(s, steps.box(s, f"Удаление неиспользуемых записей закончено. Удалено записей: {removed}.",
                                  DIALOG), "Ok")
        steps.wait_positions(s)
    after = {name: len(basefiles.live_records(basefiles.table_path(folder, name))) for name in counts}
    assert after == {"ei_1.dbf": counts["ei_1.dbf"] - gone["ei_1.dbf"],
                     "ei_2.dbf": counts["ei_2.dbf"] - gone["ei_2.dbf"],
                     "ZEN/sostav.dbf": counts["ZEN/sostav.dbf"] - 1}, (after, counts, gone)
    assert not any(r["TABL"] == NO_TABLE for r in basefiles.live_records(sostav)), "the row is still there"
    assert not os.path.exists(protocol), "no table misses a unit"

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    steps.quit_program(s)
