"""The workbook window of the price import as a person uses it: a price list
of two sheets opens on its first sheet; the second sheet's tab is clicked,
cells are selected in two areas (a click and a Shift click, then a Ctrl click
and a Ctrl+Shift click), and "Test" shows exactly the selected cells in the
test grid at their row and column numbers; one cell selected reads the whole
sheet."""

import os

import window as w

HOST = "kalmora-priceimport-windows"
HOST_CAPTION = "Окна импорта цен"


def cell_text(r, c):
    return f"{'ABCDEF'[c - 1]}{r}"


def write_price_list(path):
    """SpreadsheetML: sheet "Материалы" with one code, sheet "Машины" A1:F12."""
    rows = "".join(
        f'<Row ss:Index="{r}">' + "".join(
            f'<Cell ss:Index="{c}"><Data ss:Type="String">{cell_text(r, c)}</Data></Cell>' for c in range(1, 7))
        + "</Row>" for r in range(1, 13))
    xml = ('<?xml version="1.0"?>\n<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" '
           'xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">'
           '<Worksheet ss:Name="Материалы"><Table><Row><Cell><Data ss:Type="String">С101-0001</Data></Cell></Row>'
           '</Table></Worksheet>'
           f'<Worksheet ss:Name="Машины"><Table>{rows}</Table></Worksheet></Workbook>\n')
    with open(path, "w", encoding="utf-8") as f:
        f.write(xml)


def read_grid(s):
    """Test: the test grid's cells by (row, column), its size; the grid closed with Esc."""
    s.click(w.find(s.main, "push button", "Test"))
    dialog = s.window("StringGridForm")
    grid = w.Grid(w.find(dialog, "table", "Прочитанные ячейки"))
    cells = {(r, c): grid.text(r, c) for r in range(grid.rows) for c in range(grid.columns)}
    size = (grid.rows, grid.columns)
    s.key("Escape")
    s.no_window("StringGridForm")
    return cells, size


def run(s):
    path = os.path.join(s.out, "prices.xml")
    write_price_list(path)
    s.start_host(HOST, HOST_CAPTION, path)
    viewer = s.window("prices.xml", active=False)
    sheet = w.Grid(w.find(viewer, "table", "Ячейки листа"))
    w.wait_until(lambda: sheet.text(0, 0) == "С101-0001", 10, "the first sheet shown")

    with s.step("the tab Машины"):
        s.click(w.find(viewer, "page tab", "Машины"))
        w.wait_until(lambda: sheet.text(0, 0) == "A1", 10, lambda: f"the second sheet (A1 shows {sheet.text(0, 0)!r})")

    with s.step("A2 to C4, then E6 to F7 with Ctrl"):
        s.click(sheet.cell(1, 0))
        s.click(sheet.cell(3, 2), modifiers="shift")
        s.click(sheet.cell(5, 4), modifiers="ctrl")
        s.click(sheet.cell(6, 5), modifiers="ctrl+shift")

    with s.step("Test: the selected cells"):
        cells, size = read_grid(s)
        assert size == (8, 7), f"the grid has {size} rows and columns"
        assert cells[(0, 0)] == "№№"
        assert [cells[(0, c)] for c in range(1, 7)] == ["1", "2", "3", "4", "5", "6"]
        assert [cells[(r, 0)] for r in range(1, 8)] == ["", "2", "3", "4", "", "6", "7"], "the titles of the rows read"
        expected = {(r, c) for r in (2, 3, 4) for c in (1, 2, 3)} | {(r, c) for r in (6, 7) for c in (5, 6)}
        for r in range(1, 8):
            for c in range(1, 7):
                want = cell_text(r, c) if (r, c) in expected else ""
                assert cells[(r, c)] == want, f"row {r} column {c}: {cells[(r, c)]!r}, not {want!r}"

    with s.step("one cell selected: the whole sheet"):
        s.click(sheet.cell(8, 2))
        cells, size = read_grid(s)
        assert size == (13, 7), f"the grid has {size} rows and columns"
        assert cells[(12, 6)] == "F12" and cells[(1, 1)] == "A1", "every cell of the sheet"
