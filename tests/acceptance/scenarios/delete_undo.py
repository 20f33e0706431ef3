"""A position deleted from the list with its popup menu, and brought back with
Правка > Отменить: gone from the list and the file, then back in both with
every record as it was (undo is switched on in the settings file)."""

import basefiles
import steps
import window as w


def records_of(s, code):
    rows = []
    for table in ("ZEN/o_poz.dbf", "ZEN/r_poz_c.dbf"):
        for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), table)):
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code:
                rows.append((table, sorted(r.items())))
    return sorted(rows)


def listed(s):
    grid = steps.positions(s)
    return [t.strip() for t in grid.column_texts(grid.column_of("Код норматива"))]


def answer_yes(s, question):
    box = s.window(s.main.name.split(":")[0])
    texts = [w.text_of(a) for a in w.find_all(box, "label")]
    assert any(question in t for t in texts), f"the box asks {texts}"
    steps.answer(s, box, "Yes")


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    grid = steps.positions(s)
    row = 2
    code = grid.text(row, grid.column_of("Код норматива")).strip()
    before = records_of(s, code)
    assert before, f"{code} has no records"
    with s.step(f"delete {code}"):
        cell = grid.cell(row, grid.column_of("Код норматива"))
        s.click(cell)
        with s.popup():
            s.click(cell, button=3)
        # The popup menu is not on the accessibility bus; its item "&Удалить" is taken by its letter.
        s.type("у")
        answer_yes(s, f"Удалить позицию {code}?")
        answer_yes(s, f"Вы уверены что хотите удалить позицию {code}?")
    with s.step("gone"):
        w.wait_until(lambda: code not in listed(s), 10, f"{code} gone from the list")
        assert records_of(s, code) == [], "records of the deleted position are still live"
    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: code in listed(s), 10, f"{code} back in the list")
        assert records_of(s, code) == before, "the position's records differ after undo"
