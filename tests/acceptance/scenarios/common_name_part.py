"""Действия > "Автоматически выделить общую часть наименований..." on demo
base G, undo switched on. Before the start two norms of collection Е01 of one
name row each get names of their own without a dictionary part: "Монтаж
опытных конструкций из щебня" and "Монтаж опытных конструкций толщиной 100
мм". Their two rows are selected in the positions list with the mouse (Ctrl
for the second); the dialog "Общая часть наименований" offers the three
common words and its "Словарь" button; "Применить общую часть наименований" writes one new dictionary
entry "Монтаж опытных конструкций" and leaves each norm the rest of its name
under that entry's code. One undo step, named by the menu text, puts every
byte of the base back."""

import basefiles
import steps
import window as w

ITEM = ("Действия", "Автоматически выделить общую часть наименований...")
DIALOG = "Общая часть наименований"
COMMON = "Монтаж опытных конструкций"
NAMES = [COMMON + " из щебня", COMMON + " толщиной 100 мм"]
ENDS = ["из щебня", "толщиной 100 мм"]


def key(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def rows_of(path, k):
    return [(r["ROST"].decode("cp866"), r["NAIM"].decode("cp866").rstrip(), r["NAIM_W"].decode("cp1251").rstrip(),
             r["KOD_NAIM"]) for r in basefiles.live_records(path) if key(r) == k]


def entries(folder):
    return [r["KOD_NAIM"] for r in basefiles.live_records(basefiles.table_path(folder, "n_poz.dbf"))
            if r["NAIM_W"].decode("cp1251").rstrip() == COMMON and r["NAIM"].decode("cp866").rstrip() == COMMON]


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ZEN/o_poz.dbf")
    records = basefiles.live_records(path)
    count = {}
    for r in records:
        count[key(r)] = count.get(key(r), 0) + 1
    # Two norms of Е01 of one row each.
    keys = [k for k in dict.fromkeys(key(r) for r in records)
            if count[k] == 1 and basefiles.norm_code_g(k).startswith("Е01-")][:2]
    assert len(keys) == 2, keys
    codes = [basefiles.norm_code_g(k) for k in keys]
    for k, name in zip(keys, NAMES):
        basefiles.set_fields(path, lambda r, k=k: key(r) == k, {
            "NAIM": name, "NAIM_W": name.encode("cp1251"), "KOD_NAIM": b"\xfe\xfe\xfe"})
    assert not entries(folder)
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("two norms selected"):
        positions = steps.positions(s)
        column = positions.column_of("Код норматива")
        shown = [positions.text(r, column).strip() for r in range(positions.rows)]
        rows = [shown.index(c) for c in codes]
        s.click(positions.cell(rows[0], column))
        s.click(positions.cell(rows[1], column), modifiers="ctrl")
        w.wait_until(lambda: sorted(positions.table.getSelectedRows()) == sorted(rows), 5, "both rows selected")

    with s.step(ITEM[1]):
        s.menu(*ITEM)
        dialog = s.window(DIALOG)
        memo = w.find(dialog, "text", predicate=lambda a: COMMON in (w.text_of(a) or ""))
        assert w.text_of(memo).strip() == COMMON, w.text_of(memo)
        assert w.enabled(w.find(dialog, "push button", "Словарь")), "the dictionary button"
        s.click(w.find(dialog, "push button", "Применить общую часть наименований"))
        s.no_window(DIALOG)
        w.wait_until(lambda: len(entries(folder)) == 1, 10, "the new dictionary entry")
    code = entries(folder)[0]
    w.wait_until(lambda: [rows_of(path, k) for k in keys] == [[("А", e, e, code)] for e in ENDS], 10,
                 lambda: f"the name ends under the new code ({[rows_of(path, k) for k in keys]})")

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    steps.quit_program(s)
