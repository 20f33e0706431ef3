"""F8 in the position editor of a machine of demo G counts its operators:
counts typed by rank ("1,5" taken as 1.5) make the totals, "Принять" puts
them into the editor's labour and С2 and appends the machine's row to
meh_rzrd.dbf; "Отменить" and Esc leave meh_rzrd.dbf byte for byte. The
dialog, placed below the button, lies wholly on the screen."""

from decimal import ROUND_HALF_UP, Decimal

import basefiles
import steps
import window as w

# The height of the screen the dialog was once placed off (its bottom at 815 + 262).
SCREEN = (1280, 1000)
EDITOR = "Редактирование норматива"
DIALOG = "Расчет кол-ва и з/п машинистов"
COUNTS = [(0, "1,5", "1.5"), (2, "2", "2")]  # rank row, typed, stored


def ranks_path(s):
    return basefiles.table_path(s.base_folder("G"), "meh_rzrd.dbf")


def ranks_bytes(s):
    with open(ranks_path(s), "rb") as f:
        return f.read()


def text(value):
    return value.decode("cp866").strip()


def machine_row(s, code):
    rows = [r for r in basefiles.live_records(ranks_path(s)) if text(r["NORM"]) == code]
    assert len(rows) <= 1, f"{len(rows)} rows of {code} in meh_rzrd.dbf"
    return rows[0] if rows else None


def tariffs(s):
    """The money tariffs by rank: the row К/1."""
    row = next(r for r in basefiles.live_records(ranks_path(s))
               if text(r["TIP"]) == "К" and r["SBOR"].strip() == b"1")
    return [Decimal(text(row[f"R{n:02d}"])) for n in range(1, 11)]


def panel(dialog, prefix):
    """The value of the total whose text begins with prefix."""
    label = w.find(dialog, "label", predicate=lambda a: a.name.strip().startswith(prefix))
    return label.name.strip()[len(prefix):]


def on_screen(s, dialog):
    """The dialog lies wholly on the screen, its buttons within the mouse's reach."""
    x, y, width, height = w.extents(dialog)
    assert x >= 0 and y >= 0 and x + width <= s.desktop.width and y + height <= s.desktop.height, \
        f"the dialog at {x},{y} ({width}x{height}) passes the edge of the {s.desktop.width}x{s.desktop.height} screen"


def type_count(s, grid, row, typed):
    s.click(grid.cell(row, 1))
    s.type(typed)
    s.key("Return")


def run(s):
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.machines_collection(s)
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    row = next((r for r in range(grid.rows) if machine_row(s, grid.text(r, code_column).strip()) is None), None)
    assert row is not None, "every machine of the list has its operators already"
    code = grid.text(row, code_column).strip()
    tariff = tariffs(s)

    with s.step(f"editor on {code}"):
        # The row may be below the list's fold: the first row clicked, then Down to it.
        s.click(grid.cell(0, code_column))
        for _ in range(row):
            s.key("Down")
        w.wait_until(lambda: (steps.status_panel(s, "№ п/п:") or "").split(":")[1].strip() == str(row + 1), 5,
                     lambda: f"row {row + 1} current ({steps.status_panel(s, '№ п/п:')})")
        s.key("Return")
        editor = s.window(EDITOR)
        labour = w.labelled_by(editor, "Кол-во машинистов:")
        c2 = w.labelled_by(editor, "С2:")

    with s.step("F8, counts typed"):
        s.key("F8")
        dialog = s.window(DIALOG)
        on_screen(s, dialog)
        ranks = w.Grid(w.find(dialog, "table", "Разряды"))
        assert ranks.rows == 10, f"{ranks.rows} ranks"
        assert machine_row(s, code) is None, "the machine's row appended by opening the dialog"
        assert [ranks.text(r, 2).strip() for r in range(10)] == [str(t) for t in tariff], \
            [ranks.text(r, 2) for r in range(10)]
        for r, typed, stored in COUNTS:
            type_count(s, ranks, r, typed)
            w.wait_until(lambda: ranks.text(r, 1) == stored, 5,
                         lambda: f"{stored!r} in rank {r + 1} (it shows {ranks.text(r, 1)!r})")
        number = sum(Decimal(stored) for _, _, stored in COUNTS)
        wage = sum((Decimal(stored) * tariff[r]).quantize(Decimal("0.01"), ROUND_HALF_UP) for r, _, stored in COUNTS)
        w.wait_until(lambda: panel(dialog, "Кол. мех.=") == str(number), 5,
                     lambda: f"the operators' total {number} (it shows {panel(dialog, 'Кол. мех.=')!r})")
        assert Decimal(panel(dialog, "З/п=")) == wage, (panel(dialog, "З/п="), wage)

    with s.step("Принять"):
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)
        w.wait_until(lambda: w.text_of(labour) == str(number), 5,
                     lambda: f"{number} in the labour box (it shows {w.text_of(labour)!r})")
        assert Decimal(w.text_of(c2)) == wage, f"С2 {w.text_of(c2)!r}, not {wage}"
        saved = machine_row(s, code)
        assert saved is not None, f"no row of {code} in meh_rzrd.dbf"
        counts = {r: stored for r, _, stored in COUNTS}
        for n in range(10):
            assert text(saved[f"R{n + 1:02d}"]) == counts.get(n, ""), f"R{n + 1:02d}: {saved[f'R{n + 1:02d}']!r}"
        assert Decimal(text(saved["TRUD_4"])) == number, saved["TRUD_4"]
        assert Decimal(text(saved["C4_00_B"])) == wage, saved["C4_00_B"]

    for leave in ("Отменить", "Esc"):
        before = ranks_bytes(s)
        with s.step(f"F8, a count typed, {leave}"):
            s.click(labour)  # back in the editor, as a person would be
            s.key("F8")
            dialog = s.window(DIALOG)
            ranks = w.Grid(w.find(dialog, "table", "Разряды"))
            w.wait_until(lambda: ranks.text(0, 1) == "1.5", 5, "the stored counts shown again")
            type_count(s, ranks, 1, "4")
            w.wait_until(lambda: ranks.text(1, 1) == "4", 5, "4 in rank 2")
            if leave == "Esc":
                s.key("Escape")
            else:
                s.click(w.find(dialog, "push button", "Отменить"))
            s.no_window(DIALOG)
            assert ranks_bytes(s) == before, "meh_rzrd.dbf changed"
            assert w.text_of(labour) == str(number), w.text_of(labour)
