"""F10 in the positions grid of "Книга (вариант 1)" on demo base G, undo
switched on: rows 1, 3 and 5 of Е01 selected (Ctrl+click, then Ctrl+Down twice
and Ctrl+Space), the contents chooser opened
by F10, the table node of "Е01-01-002" taken with Enter in its code box. DED of
every row (continuation rows too) of exactly those three positions becomes
that node's identifier; nothing else of the base changes. Правка > Отменить
brings every table back."""

import basefiles
import steps
import window as w

CONTENTS_CHOOSER = "Оглавление"
STEP = "Привязать норматив к позиции оглавления"


def run(s):
    folder = s.base_folder("G")
    o_poz = basefiles.table_path(folder, "ZEN/o_poz.dbf")
    steps.undo_on(s)
    steps.open_base(s)
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    rows = [0, 2, 4]
    codes = [grid.text(r, code_column).strip() for r in rows]
    passed_over = grid.text(1, code_column).strip()
    pristine = basefiles.tables(folder)
    before = basefiles.live_records(o_poz)

    with s.step("three rows selected"):
        s.click(grid.cell(rows[0], code_column))
        s.click(grid.cell(rows[1], code_column), modifiers="ctrl")
        w.wait_until(lambda: sorted(grid.table.getSelectedRows()) == rows[:2], 5, "two rows selected")
        # The third by the keys: Ctrl+Down moves without selecting, Ctrl+Space adds the row.
        s.key("ctrl+Down", "ctrl+Down", "ctrl+space")
        w.wait_until(lambda: sorted(grid.table.getSelectedRows()) == rows, 5,
                     lambda: f"three rows selected ({sorted(grid.table.getSelectedRows())})")

    with s.step("F10"):
        s.key("F10")
        contents = s.window(CONTENTS_CHOOSER)
        tree = w.Grid(w.find(contents, "tree", "Сборники"))
        # The chooser opens at the current row's node: its branch may be open already.
        open_rows(s, tree, ["Строительные", "Земляные работы", "Раздел 1."], "Таблица 01-01-002")
        row = [r for r in range(tree.rows) if tree.text(r, 0).startswith("Таблица 01-01-002")][0]
        s.click(tree.cell(row, 0))
        w.find(contents, "push button", "Применить оглавление к тек. позиции НБ")
        s.click(w.find(contents, "text", "Шифр (F2):"))
        s.key("Return")
        s.no_window(CONTENTS_CHOOSER)
        steps.undo_step(s, STEP)

    with s.step("only DED of the three positions"):
        target = [r["ID"].rstrip(b" ") for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/n_tabl.dbf"))
                  if r["VID"].strip() == b"T" and r["TABL_KOD_W"].strip() == b"01-01-002"]
        assert len(target) >= 1, target
        after = basefiles.live_records(o_poz)
        assert len(after) == len(before), (len(before), len(after))
        for old, new in zip(before, after):
            code = basefiles.norm_code_g(old["TIP"] + old["SBOR"] + old["TABL"] + old["POZ"])
            others = {k: v for k, v in old.items() if k != "DED"}
            assert others == {k: v for k, v in new.items() if k != "DED"}, code
            if code in codes:
                assert new["DED"].rstrip(b" ") == target[0], (code, new["DED"])
            else:
                assert new["DED"] == old["DED"], (code, old["DED"], new["DED"])
        assert passed_over not in codes, passed_over
        now = basefiles.tables(folder)
        changed = [name for name in pristine if pristine[name] != now.get(name)]
        assert changed == [o_poz], changed

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == pristine, 30, "every table as it was")
    steps.quit_program(s)


def open_rows(s, g, prefixes, target):
    """Opens, one after the other, the first node whose caption begins with each prefix, until a
    node whose caption begins with target shows."""
    for prefix in prefixes:
        if any(g.text(r, 0).startswith(target) for r in range(g.rows)):
            return
        rows = [r for r in range(g.rows) if g.text(r, 0).startswith(prefix)]
        assert rows, f"no {prefix!r}: {g.column_texts(0, 60)}"
        before = g.rows
        s.click(g.cell(rows[0], 0))
        s.key("Right")
        w.wait_until(lambda: g.rows > before, 10, f"the children of {prefix!r}")
