"""Действия > "Автоматически рассчитать средние цены на основе индексов" >
"Сметную цену материалов по группе оглавления..." on demo base G opened in the
current-price region 51 ("01-Т" in the chooser): the estimate price of the
first material of С101 is emptied first on the card's page "Цены по всем
районам" ("0" typed into C1 of region 51); the dialog names region 51 and its
base-price region 01 and is accepted with "Принять"; the closing box counts one
price. The material's C5_R51 of ZEN\\z_poz_c.dbf is then its C5_R01 times the
mean of C5_R51/C5_R01 over the other materials of its contents group, its
TN5_R51 byte for byte as it was; the work table oglavind.dbf holds the group's
index; Правка > Отменить brings back every byte of the price file and removes
the work table."""

import os

import basefiles
import steps
import window as w
from pricespage import PAGE, regions, text

SUBMENU = "Автоматически рассчитать средние цены на основе индексов"
ITEM = "Сметную цену материалов по группе оглавления..."
DIALOG = "Расчет средних цен на основе индексов"
DONE = "Количество замененных цен у материалов: "
MAIN_ROW = "А".encode("cp866")


def folder(s):
    return s.base_folder("G")


def prices_path(s):
    return basefiles.table_path(folder(s), "ZEN/z_poz_c.dbf")


def file_bytes(s):
    with open(prices_path(s), "rb") as f:
        return f.read()


def number(data):
    value = basefiles.unpack(data).strip()
    return float(value) if value else 0.0


def price_row(s, key):
    return next(r for r in basefiles.live_records(prices_path(s)) if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)


def group_of(s, key):
    """The DED of the material's main row and the keys of the materials bound to it."""
    rows = [r for r in basefiles.live_records(basefiles.table_path(folder(s), "ZEN/o_poz.dbf"))
            if r["ROST"] == MAIN_ROW]
    ded = next(r["DED"] for r in rows if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)
    return ded, [r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] for r in rows
                 if r["DED"] == ded and r["TIP"] == "С".encode("cp866")]


def open_materials(s):
    """The base in region 51 on the collection С101, reached by typing its code in the chooser."""
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    with s.step("region 01-Т"):
        grid = w.Grid(w.find(s.window(steps.RAYON_DIALOG), "table", "Районы"))
        rows = [r for r in range(grid.rows) if grid.text(r, 1).startswith("01-Т ")]
        assert rows, f"no region 01-Т: {grid.column_texts(1)}"
        s.click(grid.cell(rows[0], 1))
        s.key("Return")
    positions, code = steps.typed_collection(s, "С101")
    return positions, positions.text(0, code).strip()


def run(s):
    steps.undo_on(s)
    positions, code = open_materials(s)
    key = basefiles.resource_key_g(code)
    ded, group = group_of(s, key)
    assert len(group) > 1, f"{code} shares its group with other materials"

    with s.step(f"the estimate price of {code} in region 51 emptied"):
        s.click(positions.cell(0, 1))
        s.click(w.find(s.main, "page tab", PAGE))
        grid = w.Grid(steps.main_grid(s, PAGE))
        w.wait_until(lambda: grid.columns == len(regions(s)), 10, "a column a region")
        column = [text(r["RAYON"]) for r in regions(s)].index("51")
        s.click(grid.cell(0, column))
        s.type("0")
        s.key("Return")
        w.wait_until(lambda: number(price_row(s, key)["C5_R51"]) == 0, 10, "C5_R51 emptied")

    before = price_row(s, key)
    pristine = file_bytes(s)
    others = [price_row(s, k) for k in group if k != key]
    ratios = [number(r["C5_R51"]) / number(r["C5_R01"]) for r in others
              if number(r["C5_R51"]) > 1e-8 and number(r["C5_R01"]) > 1e-8]
    assert ratios, "the group has an index"
    index = sum(ratios) / len(ratios)
    names = {text(r["RAYON"]): text(r["NAIM"]) for r in regions(s)}
    caption = s.main.name.split(":")[0]

    with s.step("the command"):
        s.menu("Действия", SUBMENU, ITEM)
        dialog = s.window(DIALOG)
        shown = " ".join(w.text_of(label) or "" for label in w.find_all(dialog, "label", showing_only=True))
        assert f'"{names["51"]}"' in shown and f'"{names["01"]}"' in shown, shown
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)
        done = steps.box(s, DONE, caption=caption, timeout=60)
        count = " ".join(w.text_of(label) or "" for label in w.find_all(done, "label", showing_only=True))
        assert count.strip().endswith(": 1"), count
        steps.answer(s, done, "Ok")

    with s.step("the price of region 51 and the work table"):
        after = price_row(s, key)
        expected = number(before["C5_R01"]) * index
        assert abs(number(after["C5_R51"]) - expected) < 0.006, (number(after["C5_R51"]), expected)
        assert after["TN5_R51"] == before["TN5_R51"], "TN5_R51 byte for byte"
        work = basefiles.live_records(basefiles.table_path(folder(s), "oglavind.dbf"))
        row = next(r for r in work if r["ID"].rstrip(b" ") == ded.rstrip(b" "))
        assert abs(float(row["IND"].decode("cp866")) - index) < 0.0006, (row["IND"], index)

    with s.step("undo"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 10, "the price file as it was")
        w.wait_until(lambda: not any(n.lower() == "oglavind.dbf" for n in os.listdir(folder(s))), 10,
                     "the work table taken back")
