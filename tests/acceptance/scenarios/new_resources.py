"""Действия > Импорт > Из Excel > "Новых ресурсов..." on demo base G as a
person works it: a price list of two materials (price-list codes, names,
units, prices and attributes; a row of column numbers above them, a third
material below) opened in the converter, its sheet made "Материалы" and given
the cells A2 - M3 by hand, the code dictionary switched off
and column N chosen for the codes given; converted, both lines given codes
from the free codes of С101 ("Заполнить коды у выделенных записей": the mask,
then the capacity ranges); "Записать в НБ", No to the KSR binding, the count
in the box. The codes stand in column N of the price list (still 1251 with
";"), the base holds both resources with their names and prices, and
Правка > Отменить takes the run back."""

import os

import basefiles
import freecodes
import steps
import window as w

CONVERTER = "Импорт новых ресурсов из Excel. Версия от 22.11.2017"
MASK = "Маска для генерируемых кодов"
NAMES = ("Песок строительный для теста", "Щебень гранитный для теста")
RANGE = "Диапазон обрабатываемых ячеек"


def write_price_list(path):
    """The two materials in rows 2 and 3, a third one in row 4 outside the range given."""
    rows = [";".join(str(n) for n in range(1, 14))]
    for i, name in enumerate(NAMES + ("Вне диапазона",)):
        rows.append(";".join([f"ПР-{100 + i}", name, "м3", f"{120 + i},50", "1,5", "2", "1", "1000", "1050",
                              "123456", f"{150 + i},00", "7", "3"]))
    with open(path, "wb") as f:
        f.write(("\r\n".join(rows) + "\r\n").encode("cp1251"))


def free_pair(s, collection):
    """The first two consecutive codes of the collection that o_poz.dbf does not hold."""
    taken = freecodes.keys(s)
    free = [i for i in range(1, 10000) if basefiles.resource_key_g(f"{collection}-{i:04d}") not in taken]
    first = next(i for i in free if i + 1 in free)
    return [f"{collection}-{first:04d}", f"{collection}-{first + 1:04d}"]


def resource_rows(s, table, code):
    key = basefiles.resource_key_g(code)
    return [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), table))
            if (r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]).ljust(10) == key]


def live(s):
    """The live records of the positions and of the material prices, in order."""
    return {t: sorted(sorted(r.items()) for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), t)))
            for t in ("ZEN/o_poz.dbf", "ZEN/z_poz_c.dbf")}


def choose_in_list(s, box, letter):
    """A column box opened with a click, its item taken by the letter it begins with."""
    s.click(box)
    steps.settle()
    s.type(letter)
    s.key("Return")


def run(s):
    steps.undo_on(s)
    path = os.path.join(s.out, "prices.csv")
    write_price_list(path)
    steps.open_base(s)
    pristine = live(s)
    codes = free_pair(s, "С101")

    with s.step("the converter"):
        s.menu("Действия", "Импорт", "Из Excel", "Новых ресурсов...")
        converter = s.window(CONVERTER)
        s.click(w.find(converter, "push button", "Открыть файл"))
        steps.file_dialog(s, "Открыть", path)
        s.window("prices.csv", active=False)

    with s.step("sheet, dictionary off, codes into column N"):
        converter = s.window(CONVERTER)
        sheets = w.Grid(w.find(converter, "table", "Настройки листов"))
        w.wait_until(lambda: sheets.text(0, 0) == "prices", 10, lambda: f"the sheet listed ({sheets.text(0, 0)!r})")
        s.click(sheets.cell(0, 1))
        steps.settle()
        s.key("Down", "Down", "Return")  # "Не обрабатывать", then "Материалы"
        w.wait_until(lambda: sheets.text(0, 1) == "Материалы", 5, lambda: f"the kind ({sheets.text(0, 1)!r})")
        s.click(sheets.cell(0, 1))
        steps.settle()
        s.key("Up", "Return")  # the range, the last item
        margins = s.window(RANGE)
        s.click(w.find(margins, "check box", "Задавать вручную"))
        s.key("Tab", "Down")  # first column A
        s.key("Tab", "ctrl+a")
        s.type("2")
        s.key("Tab", *(["Down"] * 12))  # last column from A on to M
        s.key("Tab", "ctrl+a")
        s.type("3")
        s.key("Tab")
        ok = w.find(margins, "push button", "Принять")
        w.wait_until(lambda: w.enabled(ok), 5, "Принять on")
        s.click(ok)
        s.no_window(RANGE)
        dictionary = w.find(converter, "check box", "Использовать справочник шифров")
        s.click(dictionary)
        w.wait_until(lambda: not w.checked(dictionary), 5, "the dictionary off")
        choose_in_list(s, w.labelled_by(converter, "Шифр"), "N")
        w.wait_until(lambda: s.ini().get("TAddPriceConverterForm", "UpdateExcelCode") == "14", 5,
                     lambda: f"column N kept (the settings say {s.ini().get('TAddPriceConverterForm', 'UpdateExcelCode')})")

    with s.step("converted"):
        convert = w.find(converter, "push button", "Конвертировать")
        w.wait_until(lambda: w.enabled(convert), 5, "Конвертировать enabled")
        s.click(convert)
        grid = w.Grid(w.find(converter, "table", "Цены"))
        w.wait_until(lambda: grid.rows == 2, 10, lambda: f"two lines (the grid has {grid.rows})")
        name = grid.column_of("Наименование")
        assert [grid.text(r, name) for r in range(2)] == list(NAMES), grid.column_texts(name)
        assert [grid.text(r, 0) for r in range(2)] == ["", ""], "no base codes yet"

    with s.step("codes given"):
        s.click(grid.cell(0, 1))
        s.key("ctrl+a")
        with s.popup():
            s.click(grid.cell(1, 1), button=3)
        s.key("Down", "Return")  # "Заполнить коды у выделенных записей"
        mask = s.window(MASK)
        field = w.find(mask, "text", "Введите начало кода:")
        w.wait_until(lambda: w.text_of(field) == "С", 5, lambda: f"the kind as the start ({w.text_of(field)!r})")
        s.key("ctrl+a")
        s.type("С101", shows=lambda typed: w.text_of(field) == typed)
        s.key("Return")
        s.no_window(MASK)
        ranges = s.window(freecodes.RANGES)
        runs = w.Grid(w.find(ranges, "table", "Диапазоны"))
        w.wait_until(lambda: runs.text(0, 1) == codes[0], 10, lambda: f"{codes[0]} first ({runs.text(0, 1)!r})")
        s.click(runs.cell(0, 1))
        s.click(w.find(ranges, "push button", "Принять"))
        s.no_window(freecodes.RANGES)
        w.wait_until(lambda: [grid.text(r, 0) for r in range(2)] == codes, 5,
                     lambda: f"the codes given ({[grid.text(r, 0) for r in range(2)]})")

    with s.step("Записать в НБ"):
        s.click(w.find(converter, "push button", "Записать в НБ"))
        question = steps.box(s, "Привязать позиции по коду группы КСР?")
        steps.answer(s, question, "No")
        done = steps.box(s, "Добавлено ресурсов: 2")
        steps.answer(s, done, "Ok")
        s.no_window(CONVERTER)

    with s.step("the price list and the base"):
        with open(path, "rb") as f:
            lines = f.read().decode("cp1251").split("\r\n")
        assert [line.split(";")[13] for line in lines[1:3]] == codes, lines
        assert len(lines[3].split(";")) == 13, "the row outside the range is left alone"
        assert lines[1].startswith("ПР-100;"), "the price-list codes stay in column A"
        for code, name in zip(codes, NAMES):
            rows = resource_rows(s, "ZEN/o_poz.dbf", code)
            assert len(rows) == 1, f"{len(rows)} rows of {code}"
            assert rows[0]["NAIM_W"].decode("cp1251").strip() == name
            assert len(resource_rows(s, "ZEN/z_poz_c.dbf", code)) == 1, f"no price row of {code}"

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: not resource_rows(s, "ZEN/o_poz.dbf", codes[0]), 10, "the resources gone")
        assert live(s) == pristine, "the positions or the material prices differ after undo"
    steps.quit_program(s)
