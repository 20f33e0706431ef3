"""Параметры > "Отображать информацию о количестве расценок для  ресурса" ticked on
demo base G while the norms of Е01 are listed (no count columns there), then
Файл > "Открыть сборник..." С101: the materials' list shows "Стр.", "Рем.", "Монт." and
"Сум.", the material's "Стр." the number of Е norms whose resource parts name it
(read from ZEN/r_poz_c.dbf). Unticked, a resource collection opened again shows
none of them."""

import steps
import window as w
from where_used_window import OPTION, norms_of

COUNTS = ["Стр.", "Рем.", "Монт.", "Сум."]
MATERIAL = "С101-0001"


def headers(grid):
    """The titles of the columns shown: a hidden column is on the accessibility bus too, its
    cells without width."""
    return [grid.header(c) for c in range(grid.columns) if grid.rows and w.extents(grid.cell(0, c))[2] > 0]


def run(s):
    folder = s.base_folder("G")
    expected = norms_of(folder, MATERIAL)
    assert expected, "no norm uses " + MATERIAL
    steps.open_base(s)
    grid = steps.positions(s)
    with s.step("ticked over the norms"):
        s.menu(*OPTION)
        w.wait_until(lambda: not any(h in headers(grid) for h in COUNTS), 10,
                     lambda: f"no count columns over the norms ({headers(grid)})")
    with s.step("Файл > Открыть сборник..."):
        s.menu("Файл", "Открыть сборник...")
    grid, at = steps.typed_collection(s, MATERIAL.split("-")[0])
    with s.step("the counts of the materials"):
        w.wait_until(lambda: all(h in headers(grid) for h in COUNTS), 15,
                     lambda: f"the count columns ({headers(grid)})")
        count = grid.column_of("Стр.")
        row = next(r for r in range(grid.rows) if grid.text(r, at).strip() == MATERIAL)
        w.wait_until(lambda: grid.text(row, count).strip() == str(len(expected)), 10,
                     lambda: f"{len(expected)} in Стр. of {MATERIAL} ({grid.text(row, count)!r})")
    with s.step("unticked"):
        s.menu(*OPTION)
        w.wait_until(lambda: not any(h in headers(grid) for h in COUNTS), 10,
                     lambda: f"the count columns gone ({headers(grid)})")
    steps.quit_program(s)
