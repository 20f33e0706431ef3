"""The position editor on material С101-0001 of demo base G, undo on: "..."
beside the transport calculation ("Выбор транспортной калькуляции") opens the
book with its apply button; a calculation clicked and F5. On "Принять"
ZEN\\z_poz_c.dbf holds its number in KTR and, in region 01, the transport
costs its tariff gives for the material's gross mass (TR_R01) and the storage
costs of the release price and those (STORE_R01); nothing else of the file
changes. Правка > Отменить puts the file back byte for byte."""

import basefiles
import steps
import window as w

EDITOR = "Редактирование норматива"
BOOK = "Справочник транспортных калькуляций"
CODE = "С101-0001"


def prices_path(s):
    return basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")


def file_bytes(s):
    with open(prices_path(s), "rb") as f:
        return f.read()


def row(s):
    key = basefiles.resource_key_g(CODE)[:10]
    return next(r for r in basefiles.live_records(prices_path(s)) if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)


def number(data):
    text = basefiles.unpack(data).strip() if data.strip() else ""
    return float(text) if text else 0.0


def round2(value):
    return int(value * 100 + 0.5 + 1e-9) / 100


def tariff(s, ktr, rayon):
    """TR_RASHOD of the calculation for the region, else for every region."""
    rows = [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "TR_CALC/ktr.dbf"))
            if basefiles.oem(r["VID"]).strip() == "И" and basefiles.oem(r["KTR"]).strip() == ktr]
    for wanted in (rayon, "*"):
        for r in rows:
            if basefiles.oem(r["RAYON"]).strip() == wanted:
                return float(basefiles.oem(r["TR_RASHOD"]).strip())
    raise AssertionError(f"no calculation {ktr}")


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    steps.go_to_resource(s, CODE)
    pristine = file_bytes(s)
    before = row(s)
    mass = float(basefiles.oem(before["MAS_B"]).strip())
    assert mass > 0, "the material has a gross mass"

    with s.step(f"editor on {CODE}"):
        grid = steps.positions(s)
        s.click(grid.cell(0, grid.column_of("Код ресурса")))
        s.key("Return")
        editor = s.window(EDITOR)

    with s.step("a calculation from the book"):
        s.click(w.find(editor, "push button", "Выбор транспортной калькуляции"))
        book = s.window(BOOK)
        w.find(book, "push button", "F5 - Применить к текущей позиции")
        calcs = w.Grid(w.find(book, "table", "Транспортные калькуляции"))
        held = basefiles.oem(before["KTR"]).strip()
        w.wait_until(lambda: calcs.rows > 3, 10, "the calculations")
        # Another calculation, the nearest to the one the material holds (the book shows that one).
        at = next((r for r in range(calcs.rows) if calcs.text(r, 0).strip() == held), 0)
        r = min((r for r in range(calcs.rows) if calcs.text(r, 0).strip() not in ("", held)), key=lambda r: abs(r - at))
        ktr = calcs.text(r, 0).strip()
        s.click(calcs.cell(r, 0))
        s.key("F5")
        s.no_window(BOOK)

    with s.step("Принять"):
        s.click(w.find(editor, "push button", "Принять"))
        s.no_window(EDITOR, 20)
        # The tariff to cents times the mass in tonnes, to cents.
        tr = round2(round2(tariff(s, ktr, "01")) * mass)
        w.wait_until(lambda: basefiles.oem(row(s)["KTR"]).strip() == ktr, 10, f"KTR {ktr}")
        after = row(s)
        assert abs(number(after["TR_R01"]) - tr) < 0.005, (number(after["TR_R01"]), tr)
        store = round2((number(after["TN5_R01"]) + tr) * number(after["STORE_PRC"]) / 100)
        assert abs(number(after["STORE_R01"]) - store) < 0.005, (number(after["STORE_R01"]), store)
        changed = {f for f in after if after[f] != before[f]}
        assert changed <= {"KTR", "TR_R01", "TR_PRC_R01", "STORE_R01"}, changed

    with s.step("undo"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 10, "the price file as it was")
