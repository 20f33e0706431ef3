"""Справочники > "Коды видов работ (СРО)..." on demo base G with a small
Kod_SRO.dbf planted in the dictionaries folder: a heading cannot be applied
(its button is disabled), a code chosen with "Применить к текущей позиции НБ"
is stored in KOD_OKP of the current position, packed and blank-padded."""

import os

import basefiles
import steps
import window as w

ITEM = ("Справочники", "Коды видов работ (СРО)...")
TITLE = "Коды вида работ"
APPLY = "Применить к текущей позиции НБ"
ROWS = [("", "Строительные работы", "R"), ("12.1", "Земляные работы", " "), ("", "Монтажные работы", "R"),
        ("33", "Монтаж оборудования", " ")]


def kod_okp(s, code):
    rows = [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code]
    assert rows, f"{code} is not in o_poz.dbf"
    return rows[0]["KOD_OKP"]


def run(s):
    basefiles.write_table(os.path.join(s.root, "NB", "DOP", "Kod_SRO.dbf"), [("KOD", 5), ("NAIM_W", 100), ("VID", 1)],
                          [{"KOD": basefiles.pack(code.ljust(10)), "NAIM_W": name.encode("cp1251"), "VID": vid}
                           for code, name, vid in ROWS])
    steps.open_base(s)
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    row = 1
    code = grid.text(row, code_column).strip()
    width = len(kod_okp(s, code))
    with s.step(f"the reference on {code}"):
        s.click(grid.cell(row, code_column))
        s.menu(*ITEM)
        window = s.window(TITLE)
        codes = w.Grid(w.find(window, "table", TITLE))
        apply = w.find(window, "push button", APPLY)
        w.wait_until(lambda: codes.rows == len(ROWS), 5, lambda: f"{len(ROWS)} rows (it shows {codes.rows})")
        assert [codes.text(r, 1).strip() for r in range(len(ROWS))] == [n for _, n, _ in ROWS]
        s.click(codes.cell(2, 1))
        w.wait_until(lambda: not w.enabled(apply), 5, "the button disabled on a heading")
    with s.step("33 applied"):
        s.click(codes.cell(3, 0))
        w.wait_until(lambda: w.enabled(apply), 5, "the button enabled on a code")
        s.click(apply)
        s.no_window(TITLE)
        expected = basefiles.pack("33".ljust(2 * width))
        w.wait_until(lambda: kod_okp(s, code) == expected, 10,
                     lambda: f"KOD_OKP of {code} (it holds {kod_okp(s, code)!r})")
