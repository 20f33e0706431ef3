"""Справочники > "Транспортные калькуляции..." (Alt+K) on demo G, undo on: F2
on the first element opens the element editor on its road table and 0 %
variant. A distance "abc" and F3 is refused as no number, nothing calculated;
a distance of 201 km and F3 choose the 200 km norm (beyond the limit);
"Вручную" with a carriage norm and a coefficient of 2, then
Enter, saves the element: ktr.dbf holds the hand-chosen norm. Esc closes the
book; Правка > Отменить puts ktr.dbf back byte for byte."""

import basefiles
import steps
import window as w
from transport_book import BOOK, UNDO, file_bytes, ktr_path

EDITOR = "Редактирование элемента транспортной схемы"


def hand_chosen(s):
    """(KOD_PEREV, KOEFF_PER) of the elements whose norm was chosen by hand."""
    def text(value):
        return basefiles.oem(value).strip()
    return [(text(r["KOD_PEREV"]), text(r["KOEFF_PER"])) for r in basefiles.live_records(ktr_path(s))
            if text(r["SELECT_PER"]) == "1"]


def panels(editor):
    """The texts of the editor's labels: a panel is named by its value."""
    return [a.name.strip() for a in w.find_all(editor, "label")]


def run(s):
    steps.open_base(s)
    with s.step("undo on"):
        s.menu("Параметры", UNDO)
        w.wait_until(lambda: w.checked(s.menu_item("Параметры", UNDO)), 5, "the tick of undo")
    before = file_bytes(s)
    assert hand_chosen(s) == [], hand_chosen(s)

    with s.step("the editor of the first element"):
        s.key("alt+k")
        book = s.window(BOOK)
        elements = w.Grid(w.find(book, "table", "Транспортная схема"))
        w.wait_until(lambda: elements.rows == 4, 10, lambda: f"four elements (it shows {elements.rows})")
        s.click(elements.cell(0, 0))
        s.key("F2")
        editor = s.window(EDITOR)
        # A combo box is named by its choice.
        w.find(editor, "combo box", predicate=lambda a: a.name == "Перевозка грузов автомобильным транспортом")
        w.find(editor, "combo box", predicate=lambda a: a.name == "0: Надбавка 0 %")

    with s.step("a distance that is no number, F3"):
        shown = panels(editor)
        steps.type_into(s, w.find(editor, "text", "Расстояние (км)"), "abc")
        s.key("F3")
        steps.answer(s, steps.box(s, 'Значение "abc" поля Расстояние (км) не является числом', EDITOR), "Ok")
        assert panels(editor) == shown, f"calculated: {panels(editor)}"
        assert file_bytes(s) == before, "ktr.dbf written"

    with s.step("201 km, F3"):
        steps.type_into(s, w.find(editor, "text", "Расстояние (км)"), "201")
        s.key("F3")
        w.wait_until(lambda: "Х310-05200-1" in panels(editor), 5,
                     lambda: f"the 200 km norm shown ({panels(editor)})")

    with s.step("by hand, Enter"):
        s.click(w.find(editor, "radio button", "Вручную"))
        code = w.find(editor, "text", "Код норматива перевозки")
        w.wait_until(lambda: w.enabled(code), 5, "the code box enabled")
        steps.type_into(s, code, "Х310-05010-1")
        steps.type_into(s, w.find(editor, "text", "Коэффициент"), "2")
        s.key("Return")
        s.no_window(EDITOR)
        w.wait_until(lambda: hand_chosen(s) == [("Х310-05010-1", "2")], 10,
                     lambda: f"the element in ktr.dbf ({hand_chosen(s)})")

    with s.step("Esc, then Правка > Отменить"):
        s.key("Escape")
        s.no_window(BOOK)
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == before, 10, "ktr.dbf as it was")
