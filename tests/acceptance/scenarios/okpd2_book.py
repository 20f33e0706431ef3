"""Справочники > "Справочник ОКПД2..." on demo base G with a small okpd2.dbf
planted in the base folder: the name search (F7, Enter) finds an entry down
its branch and its full name shows below the tree; "Внести код ОКПД2..." takes
the entry found with "F5 - Принять" into U_OKPD2 of the current position,
packed and blank-padded."""

import os

import basefiles
import steps
import window as w

BOOK = ("Справочники", "Справочник ОКПД2...")
INTO = ("Справочники", "Внести код ОКПД2...")
TITLE = "Справочник ОКПД2"
# ID, DED, VID, code, name (record order)
ENTRIES = [("10", "0", "1", "01", "Продукция сельского хозяйства"),
           ("20", "0", "1", "02", "Продукция лесного хозяйства"),
           ("11", "10", "2", "01.1", "Культуры однолетние"),
           ("111", "11", "3", "01.11", "Культуры зерновые"),
           ("12", "10", "2", "01.2", "Культуры многолетние")]


def u_okpd2(s, code):
    rows = [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code]
    assert rows, f"{code} is not in o_poz.dbf"
    return rows[0]["U_OKPD2"]


def search(s, window, text, found):
    memo = w.find(window, "text", "Наименование")
    s.key("F7")
    s.type(text)
    s.key("Return")
    w.wait_until(lambda: w.text_of(memo) == found, 5, lambda: f"{found!r} below the tree (it shows {w.text_of(memo)!r})")


def run(s):
    basefiles.write_table(os.path.join(s.base_folder("G"), "okpd2.dbf"),
                          [("ID", 10), ("DED", 10), ("VID", 1), ("U_OKPD2", 6), ("NAIM_W1", 100), ("NAIM_W2", 100),
                           ("NAIM_W3", 100), ("NAIM_W4", 100)],
                          [{"ID": i, "DED": d, "VID": v, "U_OKPD2": basefiles.pack(code.ljust(12)),
                            "NAIM_W1": name.encode("cp1251")} for i, d, v, code, name in ENTRIES])
    steps.open_base(s)
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    code = grid.text(1, code_column).strip()
    with s.step("the book, a name searched"):
        s.menu(*BOOK)
        window = s.window(TITLE)
        tree = w.Grid(w.find(window, "tree", TITLE))
        w.wait_until(lambda: tree.rows == 2, 5, lambda: f"the two top entries (it shows {tree.rows} rows)")
        assert tree.text(0, 0) == "01  Продукция сельского хозяйства", tree.text(0, 0)
        assert not w.find_all(window, "push button", "F5 - Принять", showing_only=True), "viewing only"
        search(s, window, "зерновые", "Культуры зерновые")
        s.key("Escape")
        s.no_window(TITLE)
    with s.step(f"a code into {code}"):
        s.click(grid.cell(1, code_column))
        s.menu(*INTO)
        window = s.window(TITLE)
        search(s, window, "многолетние", "Культуры многолетние")
        s.key("F5")
        s.no_window(TITLE)
        expected = basefiles.pack("01.2".ljust(12))
        w.wait_until(lambda: u_okpd2(s, code) == expected, 10,
                     lambda: f"U_OKPD2 of {code} (it holds {u_okpd2(s, code)!r})")
