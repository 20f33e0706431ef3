"""Going to a code from the positions list: F2 puts the focus in the code box, the code is typed as a
person types it and Enter goes there, with the first letter in upper or in
lower case."""

import basefiles
import steps
import window as w

# typed -> the code the positions list stands on
CASES = [
    ("Ц01-01-002-03", "Ц01-01-002-03"),
    ("е01-02-001-08", "Е01-02-001-08"),
    ("Е01-01-001-02", "Е01-01-001-02"),
]


def current_code(s):
    grid = steps.positions(s)
    rows = grid.table.getSelectedRows()
    assert len(rows) == 1, f"selected rows {rows}"
    return grid.text(rows[0], grid.column_of("Код норматива"))


def run(s):
    codes = {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
             for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))}
    steps.open_base(s)
    for typed, expected in CASES:
        assert expected in codes, f"{expected} is not in the demo base"
        with s.step(f"F2 {typed} Enter"):
            grid = steps.positions(s)
            # The current row's cell: the list keeps it in view.
            rows = grid.table.getSelectedRows()
            s.click(grid.cell(rows[0] if rows else 0, 1))
            s.key("F2")
            box = w.labelled_by(s.main, "Код:")
            s.key("ctrl+a")
            s.type(typed, shows=lambda part: box.name == part)
            w.wait_until(lambda: box.name == typed, 5, lambda: f"the typed code in the code box (it holds {box.name!r})")
            s.key("Return")
            w.wait_until(lambda: current_code(s) == expected, 10,
                         lambda: f"the positions list on {expected} (it shows {current_code(s)!r})")
