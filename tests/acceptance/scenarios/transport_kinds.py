"""Просмотр > "Тип перевозки..." on demo G, undo on: the base has no TIP_Per.dbf,
so the dialog copies its template and lists nothing. F5 opens "Диапазон кодов
перевозки"; a code typed with the Latin key C arrives as the Cyrillic С, "Машина"
is chosen, "Принять" stores the range with VID 4 and the list shows it. Esc
closes the dialog; Правка > Отменить puts TIP_Per.dbf back as the template made
it."""

import os

import basefiles
import steps
import window as w

DIALOG = "Тип перевозки"
RANGE = "Диапазон кодов перевозки"


def tip_per(s):
    return os.path.join(s.base_folder("G"), "TIP_Per.dbf")


def file_bytes(s):
    with open(tip_per(s), "rb") as f:
        return f.read()


def ranges(s):
    return [(basefiles.oem(r["TIP_OT"]), basefiles.oem(r["TIP_DO"]), basefiles.oem(r["VID"]).strip())
            for r in basefiles.live_records(tip_per(s))]


def run(s):
    assert not os.path.exists(tip_per(s))
    steps.open_base(s)
    with s.step("undo on"):
        s.menu("Параметры", "Использовать режим Отменить/Вернуть")
        w.wait_until(lambda: w.checked(s.menu_item("Параметры", "Использовать режим Отменить/Вернуть")), 5,
                     "the tick of undo")

    with s.step("the kinds of transport"):
        s.menu("Просмотр", "Тип перевозки...")
        dialog = s.window(DIALOG)
        grid = w.Grid(w.find(dialog, "table", DIALOG))
        w.wait_until(lambda: os.path.exists(tip_per(s)), 10, "TIP_Per.dbf made from its template")
        assert grid.rows == 0, grid.rows
        assert not w.enabled(w.find(dialog, "push button", "Правка"))
        made = file_bytes(s)

    with s.step("F5, a range of machines"):
        s.click(w.find(dialog, "table", DIALOG))
        s.key("F5")
        editor = s.window(RANGE)
        first = w.find(editor, "text", "Код от")
        s.click(first)
        s.type("C101-0001", shows=lambda part: True)
        w.wait_until(lambda: w.text_of(first) == "С101-0001", 5,
                     lambda: f"the Latin C as the Cyrillic С ({w.text_of(first)!r})")
        steps.type_into(s, w.find(editor, "text", "Код до"), "Х91-0001")
        # A combo box is named by its choice.
        kind = w.find(editor, "combo box", predicate=lambda a: a.name == "Ед. расценка")
        s.click(kind)
        s.click(w.find(s.app, "list item", "Машина", into_items=True))
        s.click(w.find(editor, "push button", "Принять"))
        s.no_window(RANGE)
        w.wait_until(lambda: ranges(s) == [("С", "Х", "4")], 10, lambda: f"the range stored ({ranges(s)})")
        w.wait_until(lambda: grid.rows == 1, 10, "the list shows it")
        assert grid.text(0, 2) == "Машина", grid.text(0, 2)

    with s.step("Esc, then Правка > Отменить"):
        s.key("Escape")
        s.no_window(DIALOG)
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == made, 10, "TIP_Per.dbf as the template made it")
