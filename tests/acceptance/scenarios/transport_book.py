"""Справочники > "Транспортные калькуляции..." (Alt+K) on demo G, undo on: the
book shows the calculations of every region and the four elements of the
current one. Ins in the calculation list opens the header dialog with the
first free number (5: 4 is the calculation for every region); with a name,
a representative code and a class, "Принять" adds the calculation for every
region, and ktr.dbf holds it, one undo step "Добавление транспортной калькуляции".
Esc closes the book; Правка > Отменить puts
ktr.dbf back byte for byte."""

import basefiles
import steps
import window as w

BOOK = "Справочник транспортных калькуляций"
HEADER = "Добавление новой транспортной калькуляции"
UNDO = "Использовать режим Отменить/Вернуть"


def ktr_path(s):
    return basefiles.table_path(s.base_folder("G"), "TR_CALC/ktr.dbf")


def file_bytes(s):
    with open(ktr_path(s), "rb") as f:
        return f.read()


def calculations(s):
    """(number, region, name) of every calculation row of ktr.dbf."""
    def text(value):
        return basefiles.oem(value).strip()
    return [(text(r["KTR"]), text(r["RAYON"]), text(r["NAIM"])) for r in basefiles.live_records(ktr_path(s))
            if text(r["VID"]) == "И"]


def run(s):
    steps.open_base(s)
    with s.step("undo on"):
        s.menu("Параметры", UNDO)
        w.wait_until(lambda: w.checked(s.menu_item("Параметры", UNDO)), 5, "the tick of undo")
    before = file_bytes(s)
    calcs = calculations(s)
    # Three a region and number 4 for every region.
    assert len(calcs) == 19 and ("4", "*") in {c[:2] for c in calcs} and "5" not in {c[0] for c in calcs}, calcs

    with s.step("the book"):
        s.key("alt+k")
        book = s.window(BOOK)
        grid = w.Grid(w.find(book, "table", "Транспортные калькуляции"))
        elements = w.Grid(w.find(book, "table", "Транспортная схема"))
        w.wait_until(lambda: grid.rows == len(calcs), 10, lambda: f"{len(calcs)} calculations (it shows {grid.rows})")
        w.wait_until(lambda: elements.rows == 4, 10, lambda: f"four elements (it shows {elements.rows})")

    with s.step("a calculation added"):
        s.click(grid.cell(0, 0))
        s.key("Insert")
        header = s.window(HEADER)
        number = w.find(header, "text", "Номер калькуляции")
        w.wait_until(lambda: w.text_of(number) == "5", 5, lambda: f"the number 5 proposed ({w.text_of(number)!r})")
        steps.type_into(s, w.find(header, "text", "Наименование"), "Доставка песка")
        steps.type_into(s, w.find(header, "text", "Код представителя"), "С101-0001")
        steps.type_into(s, w.find(header, "text", "Класс груза"), "1")
        s.click(w.find(header, "push button", "Принять"))
        s.no_window(HEADER)
        w.wait_until(lambda: ("5", "*", "Доставка песка") in calculations(s), 10,
                     lambda: f"the calculation in ktr.dbf ({calculations(s)})")
        w.wait_until(lambda: grid.rows == len(calcs) + 1, 10, lambda: f"the list shows {grid.rows} calculations")
        steps.undo_step(s, "Добавление транспортной калькуляции")

    with s.step("Esc, then Правка > Отменить"):
        s.key("Escape")
        s.no_window(BOOK)
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == before, 10, "ktr.dbf as it was")
