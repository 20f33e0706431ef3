"""Справочники > "Транспортные калькуляции..." (Alt+K) on demo G, undo on, with
the elements of calculation 1 of region 01 planted without their tariffs: the
speed button "Рассчитать калькуляции" asks, and Yes recalculates every element
of every calculation, their tariffs back in ktr.dbf. "Проверка" then finds
nothing and says so. Esc closes the book; Правка > Отменить puts ktr.dbf back
byte for byte."""

import basefiles
import steps
import window as w
from transport_book import BOOK, UNDO, file_bytes, ktr_path


def text(value):
    return basefiles.oem(value).strip()


def elements_of_first(s):
    """(TR_RASHOD, C3) of the elements of calculation 1 of region 01."""
    records = basefiles.live_records(ktr_path(s))
    parent = next(text(r["ID"]) for r in records
                  if text(r["VID"]) == "И" and text(r["KTR"]) == "1" and text(r["RAYON"]) == "01")
    return [(text(r["TR_RASHOD"]), text(r["C3"])) for r in records if text(r["DED"]) == parent]


def run(s):
    basefiles.set_fields(ktr_path(s),
               lambda r: text(r["KTR"]) == "1" and text(r["RAYON"]) == "01" and text(r["DED"]) != "",
               {"TR_RASHOD": "0."})
    planted = file_bytes(s)
    assert all(t == "0." for t, _ in elements_of_first(s)), elements_of_first(s)
    steps.open_base(s)
    with s.step("undo on"):
        s.menu("Параметры", UNDO)
        w.wait_until(lambda: w.checked(s.menu_item("Параметры", UNDO)), 5, "the tick of undo")

    with s.step("the book"):
        s.key("alt+k")
        book = s.window(BOOK)
        grid = w.Grid(w.find(book, "table", "Транспортные калькуляции"))
        w.wait_until(lambda: grid.rows == 19, 10, lambda: f"19 calculations, three a region and one for all (it shows {grid.rows})")

    with s.step("Рассчитать калькуляции, No"):
        s.click(w.find(book, "push button", "Рассчитать калькуляции"))
        steps.answer(s, steps.box(s, "Рассчитать все калькуляции?"), "No")
        assert file_bytes(s) == planted, "nothing written after No"

    with s.step("Рассчитать калькуляции, Yes"):
        s.click(w.find(book, "push button", "Рассчитать калькуляции"))
        steps.answer(s, steps.box(s, "Рассчитать все калькуляции?"), "Yes")
        w.wait_until(lambda: all(t != "0." and t == c for t, c in elements_of_first(s)), 20,
                     lambda: f"every element's tariff back ({elements_of_first(s)})")

    with s.step("Проверка"):
        s.click(w.find(book, "push button", "Проверка"))
        steps.answer(s, steps.box(s, "Проверка транспортных калькуляций успешно закончена."), "Ok")

    with s.step("Esc, then Правка > Отменить"):
        s.key("Escape")
        s.no_window(BOOK)
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == planted, 10, "ktr.dbf as it was")
