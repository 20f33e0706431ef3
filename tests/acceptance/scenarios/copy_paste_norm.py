"""A norm copied and pasted under a new code with the menu Правка: the new
code is listed, and the base holds it with the name and the resource part of
the norm copied."""

import basefiles
import steps
import window as w

DIALOG = "Ввод новой расценки"


def records(s, table, code):
    return [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), table))
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code]


def body(rows, *fields):
    return sorted(tuple(r[f] for f in fields) for r in rows)


def run(s):
    steps.open_base(s)
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    codes = [t.strip() for t in grid.column_texts(column)]
    source = codes[1]
    new = source.rsplit("-", 1)[0] + "-99"
    assert new not in codes and not records(s, "ZEN/o_poz.dbf", new), f"{new} is taken"
    with s.step(f"copy {source}"):
        s.click(grid.cell(1, column))
        s.menu("Правка", "Копировать норматив")
    with s.step(f"paste as {new}"):
        s.menu("Правка", "Вставить норматив")
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "text", "Код расценки:"))
        s.key("ctrl+a")
        s.type(new)
        s.key("Return")
        s.no_window(DIALOG, 20)
    with s.step("the pasted norm"):
        w.wait_until(lambda: new in [t.strip() for t in steps.positions(s).column_texts(column)], 10,
                     f"{new} in the list")
        copied, pasted = records(s, "ZEN/o_poz.dbf", source), records(s, "ZEN/o_poz.dbf", new)
        assert body(pasted, "ROST", "NAIM_W", "KEI", "OPR") == body(copied, "ROST", "NAIM_W", "KEI", "OPR"), \
            "the pasted position's rows differ from the copied one's"
        copied, pasted = records(s, "ZEN/r_poz_c.dbf", source), records(s, "ZEN/r_poz_c.dbf", new)
        assert copied and body(pasted, "KOD", "RASH_6") == body(copied, "KOD", "RASH_6"), \
            "the pasted resource part differs from the copied one"
