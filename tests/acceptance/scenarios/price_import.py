"""Действия > Импорт > Из Excel > "Цен ресурсов..." on demo base G as a person
works it: a price list of two materials of the base (codes in A, the release
price in F, the estimate price in G, a unit in C that the base does not give
them; a row of column numbers above; a priced row with the name in the code
column) opened in the converter, its sheet made
"Материалы" and the unit column chosen; converted, the error log lists both
materials and is closed, the third line shows why it is refused; "Записать в НБ" asks about the units (Yes), then the
overwrite question (Yes) and the box with the prices changed, the
resources written and the row not loaded; the protocol names that row. Both materials hold the
prices in the region, and Правка > Отменить brings every table back."""

import os

import basefiles
import steps
import window as w

CONVERTER = "Импорт цен ресурсов из Excel. Версия от 22.11.2017"
LOG = "Протокол ошибок"
OVERWRITE = "Перезаписывать ненулевые цены?"
UNITS = "Обнаружено несоответствие единиц измерения!"
DONE = "Заменено цен: "
WRITTEN = "Записано ресурсов: "
PROTOCOL = "Протокол"
PRICES = (("12,50", "10,00"), ("7,25", "6,00"))


def printable(key):
    """The code of a two-group resource key of kind "G" ("С103-0015")."""
    letter = key[0:1].decode("cp866")
    poz = basefiles.unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip()
    return f"{letter}{basefiles.unpack(key[1:4]).strip()}-{poz}"


def two_materials(s):
    """The codes of the first two materials that have a price row."""
    folder = s.base_folder("G")
    priced = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
              for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_c.dbf"))}
    codes = []
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf")):
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        if r["TIP"].decode("cp866") == "С" and r["ROST"].decode("cp866") == "А" and key in priced:
            code = printable(key)
            if basefiles.resource_key_g(code) == key and code not in codes:
                codes.append(code)
        if len(codes) == 2:
            return codes
    raise AssertionError(f"two materials with prices not found: {codes}")


def write_price_list(path, codes):
    rows = [";".join(str(n) for n in range(1, 8))]
    for code, (c1, c2) in zip(codes, PRICES):
        rows.append(";".join([code, "Материал", "xyz", "", "", c2, c1]))
    # The code in the name's column: a row refused.
    rows.append(";".join(["Песок", "", "xyz", "", "", "5,00", "6,00"]))
    with open(path, "wb") as f:
        f.write(("\r\n".join(rows) + "\r\n").encode("cp1251"))


def price_rows(s, codes):
    keys = {basefiles.resource_key_g(c): c for c in codes}
    rows = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf"))
    return {keys[k]: r for r in rows if (k := r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) in keys}


def number(data):
    t = basefiles.unpack(data).strip()
    return float(t) if t else 0.0


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    codes = two_materials(s)
    path = os.path.join(s.out, "prices.csv")
    write_price_list(path, codes)
    region = basefiles.first_region(s.base_folder("G"))
    pristine = basefiles.tables(s.base_folder("G"))
    caption = s.main.name.split(":")[0]
    before = price_rows(s, codes)
    changed = sum(number(before[code][field + region]) != float(price.replace(",", "."))
                  for code, pair in zip(codes, PRICES) for field, price in zip(("C5_R", "TN5_R"), pair))

    with s.step("the converter"):
        s.menu("Действия", "Импорт", "Из Excel", "Цен ресурсов...")
        converter = s.window(CONVERTER)
        s.click(w.find(converter, "push button", "Открыть файл"))
        steps.file_dialog(s, "Открыть", path)
        s.window("prices.csv", active=False)

    with s.step("materials, their units checked"):
        converter = s.window(CONVERTER)
        sheets = w.Grid(w.find(converter, "table", "Настройки листов"))
        w.wait_until(lambda: sheets.text(0, 0) == "prices", 10, lambda: f"the sheet listed ({sheets.text(0, 0)!r})")
        s.click(sheets.cell(0, 1))
        steps.settle()
        s.key("Down", "Down", "Return")  # "Не обрабатывать", then "Материалы"
        w.wait_until(lambda: sheets.text(0, 1) == "Материалы", 5, lambda: f"the kind ({sheets.text(0, 1)!r})")
        s.click(w.labelled_by(converter, "Проверять единицы измерения"))
        steps.settle()
        s.type("C")
        s.key("Return")
        w.wait_until(lambda: s.ini().get("TRplPriceConverterForm", "MatUnit") == "3", 5, "the unit column kept")

    with s.step("converted: the error log"):
        s.click(w.find(converter, "push button", "Конвертировать"))
        log = s.window(LOG)
        memo = w.find(log, "text", LOG)
        lines = w.text_of(memo).splitlines()
        assert lines[0] == "Несоответствие единиц измерения", lines
        assert [line.split("\t")[0] for line in lines[1:]] == codes, lines
        assert all("исходная: xyz; базовая: " in line for line in lines[1:]), lines
        s.key("Escape")
        s.no_window(LOG)
        grid = w.Grid(w.find(converter, "table", "Цены"))
        w.wait_until(lambda: grid.rows == 3, 5, lambda: f"three lines (the grid has {grid.rows})")
        assert [grid.text(r, 0) for r in range(3)] == codes + ["Песок"], grid.column_texts(0)
        reason = grid.column_of("Причина")
        assert grid.text(2, reason) == '"Песок" не является шифром ресурса', grid.text(2, reason)

    with s.step("Записать в НБ"):
        s.click(w.find(converter, "push button", "Записать в НБ"))
        steps.answer(s, steps.box(s, UNITS, caption=CONVERTER), "Yes")
        s.no_window(CONVERTER)
        steps.answer(s, steps.box(s, OVERWRITE, caption=caption), "Yes")
        done = steps.box(s, DONE, caption=caption)
        said = " ".join(w.text_of(label) or "" for label in w.find_all(done, "label", showing_only=True))
        assert f"{DONE}{changed}" in said, said
        assert f"{WRITTEN}2" in said, said
        assert said.strip().endswith("Не загружено строк: 1 (см. протокол)"), said
        steps.answer(s, done, "Ok")
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: "Песок: \"Песок\" не является шифром ресурса, строка не загружена" in (w.text_of(text) or ""),
                     10, lambda: f"the refused row in the protocol ({w.text_of(text)!r})")
        s.key("Escape")
        s.no_window(PROTOCOL)

    with s.step("the prices of the region"):
        rows = price_rows(s, codes)
        for code, (c1, c2) in zip(codes, PRICES):
            assert number(rows[code]["C5_R" + region]) == float(c1.replace(",", ".")), (code, rows[code])
            assert number(rows[code]["TN5_R" + region]) == float(c2.replace(",", ".")), (code, rows[code])

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(s.base_folder("G")) == pristine, 30, "every table as it was")
    steps.quit_program(s)
