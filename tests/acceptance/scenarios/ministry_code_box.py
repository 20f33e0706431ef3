"""The code box of demo base G takes the ministry's resource codes: F2, a code
typed as the ministry's classifier writes it and Enter show it in the
program's form (ФССЦ 01.1.01.01-0001 as С01.1-01.01-0001, ФСЭМ
91.01.01-035 as Х91-01.01-035, 1-100-20 as З1-100-20) and keep it in the
box; the demo base has no resource of these codes, so the focus stays in the
box (the next code is typed there) and no box is shown."""

import steps
import window as w

CASES = [
    ("ФССЦ 01.1.01.01-0001", "С01.1-01.01-0001"),
    ("ФСЭМ 91.01.01-035", "Х91-01.01-035"),
    ("1-100-20", "З1-100-20"),
]


def run(s):
    steps.open_base(s)
    box = w.labelled_by(s.main, "Код:")
    for number, (typed, shown) in enumerate(CASES):
        with s.step(f"{typed} Enter"):
            if number == 0:
                grid = steps.positions(s)
                rows = grid.table.getSelectedRows()
                s.click(grid.cell(rows[0] if rows else 0, 1))
                s.key("F2")
            else:
                w.wait_until(lambda: w.focused(box), 5, "the focus kept in the code box")
            s.key("ctrl+a")
            s.type(typed, shows=lambda part: box.name == part)
            w.wait_until(lambda: box.name == typed, 5, lambda: f"the typed code in the code box (it holds {box.name!r})")
            s.key("Return")
            w.wait_until(lambda: box.name == shown, 10, lambda: f"{shown} in the code box (it holds {box.name!r})")
        steps.no_dialog(s)
    steps.quit_program(s)
