"""The card's page "Цены по всем районам" of demo G titles its rows by the
price they hold: C1 and C2 on a machine, then C1 to C5 on a unit rate of
another collection, whole ("C3", never a bare row number "3")."""

import steps
import window as w
from pricespage import PAGE, open_machines, open_page


def titles(grid):
    return [grid.row_header(r).strip() for r in range(grid.rows)]


def run(s):
    positions, code, _ = open_machines(s)

    with s.step(f"{PAGE} of {code}"):
        grid = open_page(s, positions)
        w.wait_until(lambda: titles(grid) == ["C1", "C2"], 10, lambda: f"C1, C2 (the rows read {titles(grid)})")

    with s.step("a unit rate of Е01"):
        s.menu("Файл", "Открыть сборник...")
        dialog = s.window(steps.SBORNIK_DIALOG)
        # The tree stands on the machines, Е01 above its fold: reached by its typed code.
        tree, row = steps.collection_row(dialog, "Х91")
        steps.click_row(s, tree, row)

        def selected():
            rows = [tree.text(r, 0) for r in range(tree.rows)
                    if w.pyatspi.STATE_SELECTED in w.states(tree.cell(r, 0))]
            return rows[0] if rows else ""
        # Далее is enabled on Х91 already: each letter is typed until the selection follows it.
        s.type("Е01", shows=lambda typed: selected().startswith(typed))
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
        rates = steps.positions(s)
        column = rates.column_of("Код норматива")
        w.wait_until(lambda: rates.rows > 0 and rates.text(0, column).startswith("Е01"), 15, "the rates listed")
        s.click(rates.cell(0, 1))
        s.click(w.find(s.main, "page tab", PAGE))
        grid = w.Grid(steps.main_grid(s, PAGE))
        w.wait_until(lambda: titles(grid) == ["C1", "C2", "C3", "C4", "C5"], 10,
                     lambda: f"C1 to C5 (the rows read {titles(grid)})")
