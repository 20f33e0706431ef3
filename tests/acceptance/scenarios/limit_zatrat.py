"""On an enlarged norm of demo G the position editor's button "Прочие затраты"
opens the limited other expenses (values may be typed: BaseTL=1): a current value typed as "1,25" is stored as
1.25, F5 switches the second alternative of a group on and the first off, and
a new current value for all positions, asked first, reaches the expense of
every enlarged norm of the base; a replacement from the catalogue turns 2
roubles of 200 into the index 0.01; a note typed in its memo is stored when
the row changes. Each change is an undo step named by what it changed
("Прочие затраты — текущее значение", ...); inside the editor a step is kept,
and shown, once the next change begins."""

import basefiles
import steps
import window as w

DIALOG = "Прочие затраты, учитываемые нормативом НЦС"


def limits(s):
    """The rows of Limit.dbf by the printable code of their position, in file order."""
    rows = {}
    for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "UKRUP/Limit.dbf")):
        code = basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
        rows.setdefault(code, []).append(r)
    return rows


def asks(s, question):
    """A box under the dialog's caption that asks the question."""
    for a in w.children(s.app):
        if a.name == DIALOG and w.showing(a) and any(question in w.text_of(label)
                                                     for label in w.find_all(a, "label")):
            return a
    return None


def text(value):
    return value.decode("cp866").strip()


def allow_typing(s):
    """Values may be typed into a base whose nb.ini says BaseTL=1 (the demo's says 0)."""
    path = s.base_folder("G") + "/nb.ini"
    with open(path, "rb") as f:
        ini = f.read()
    assert b"BaseTL=0" in ini, ini
    with open(path, "wb") as f:
        f.write(ini.replace(b"BaseTL=0", b"BaseTL=1"))


def run(s):
    steps.undo_on(s)
    allow_typing(s)
    steps.open_base(s, collection="У01")
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    code = grid.text(0, code_column).strip()
    before = limits(s)
    assert len(before[code]) == 7, f"{code} has {len(before.get(code, []))} rows in Limit.dbf"

    with s.step(f"Прочие затраты of {code}"):
        s.click(grid.cell(0, code_column))
        s.key("Return")
        editor = s.window("Редактирование норматива")
        s.click(w.find(editor, "push button", "Прочие затраты"))
        dialog = s.window(DIALOG)
        table = w.Grid(w.find(dialog, "table", "Прочие затраты"))
        w.wait_until(lambda: table.rows == 7, 5, lambda: f"7 rows in the grid (it shows {table.rows})")
        current = table.column_of("Текущие|Значение ")
        name = table.column_of("Наименование затрат")

    with s.step("1,25 typed"):
        s.click(table.cell(6, current))
        s.type("1,25")
        s.key("Return")
        w.wait_until(lambda: text(limits(s)[code][6]["LIMVAL_TEK"]) == "1.25", 10,
                     lambda: f"1.25 in the file (it holds {limits(s)[code][6]['LIMVAL_TEK']!r})")
        assert text(limits(s)[code][6]["LIMFRM_TEK"]) == "1.25"

    with s.step("F5 on the second alternative"):
        s.click(table.cell(2, name))
        s.key("F5")
        w.wait_until(lambda: [text(r["DA_NET"]) for r in limits(s)[code][1:4]] == ["", "*", ""], 10,
                     lambda: f"the choice moved (the file holds {[r['DA_NET'] for r in limits(s)[code][1:4]]})")
        steps.undo_step(s, "Прочие затраты — текущее значение")

    with s.step("a new current value for all positions"):
        s.click(table.cell(6, name))
        with s.popup():
            s.click(table.cell(6, name), button=3)
        # The popup menu is not on the accessibility bus: taken by the keys,
        # "Включить" being disabled on a row of no group: "Внести новое
        # текущее значение", then the fourth item of its submenu, "Для всех
        # позиций НБ...".
        for key in ("Down", "Down", "Right", "Down", "Down", "Down", "Return"):
            s.key(key)
            steps.settle(0.2)
        s.window("Ввод значения")
        s.key("ctrl+a")
        s.type("2")
        s.key("Return")
        s.no_window("Ввод значения")
        w.wait_until(lambda: asks(s, "Для всех позиций НБ?"), 10, "the question of the scope")
        s.key("Return")
        w.wait_until(lambda: all(text(r["LIMVAL_TEK"]) == "2" for rows in limits(s).values() for r in rows
                                 if text(r["ID_LIMIT"]) == "0019"), 10, "2 in every row of 0019")
        steps.undo_step(s, "Прочие затраты — включение")
        after = limits(s)
        assert len(after) == len(before), "positions gained or lost rows"
        for c, rows in after.items():
            assert [text(r["LIMITVALUE"]) for r in rows] == [text(r["LIMITVALUE"]) for r in before[c]], c

    with s.step("replaced by the index from the catalogue"):
        s.click(table.cell(6, name))
        with s.popup():
            s.click(table.cell(6, name), button=3)
        # "Заменить прочие затраты", then its first item, "Для текущей позиции НБ...".
        for key in ("Down", "Right", "Return"):
            s.key(key)
            steps.settle(0.2)
        choice = s.window("Замена прочих затрат")
        w.find(choice, "list", "Список")
        s.key("Return")
        s.no_window("Замена прочих затрат")
        w.wait_until(lambda: text(limits(s)[code][6]["LIMVAL_TEK"]) == "0.01", 10,
                     lambda: f"2 roubles of 200 as an index (the file holds {limits(s)[code][6]['LIMVAL_TEK']!r})")
        row = limits(s)[code][6]
        assert row["EDIZ_TEK_W"].decode("cp1251").strip() == "индекс", row["EDIZ_TEK_W"]
        assert row["NAIM_W"].decode("cp1251").strip().endswith("(по индексу)"), row["NAIM_W"]
        other = next(c for c in limits(s) if c != code)
        assert text(limits(s)[other][6]["LIMVAL_TEK"]) == "2", "another position was replaced too"
        steps.undo_step(s, "Прочие затраты — новое текущее значение для всех позиций НБ")

    with s.step("a note typed"):
        s.click(w.find(dialog, "page tab", "Примечание"))
        memo = w.find(dialog, "text", "Примечание")
        s.click(memo)
        s.type("проверено")
        s.click(table.cell(0, name))  # leaving the row stores the note
        w.wait_until(lambda: limits(s)[code][6]["COMMENT_W"].decode("cp1251").strip() == "проверено", 10,
                     lambda: f"the note in the file (it holds {limits(s)[code][6]['COMMENT_W']!r})")
        steps.undo_step(s, "Прочие затраты — замена для текущей позиции НБ")

    with s.step("Закрыть"):
        s.click(w.find(dialog, "push button", "Закрыть"))
        s.no_window(DIALOG)
        s.click(w.find(editor, "push button", "Отменить"))
        s.no_window("Редактирование норматива")
        steps.undo_step(s, "Прочие затраты — примечание")
