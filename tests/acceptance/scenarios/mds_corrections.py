"""The corrections catalogue of the demo installation from demo base G:
"Поправки по МДС..." shows the two folders of type "G"; a section selected
and the coefficient "ЗП (Н5)" of its first correction (1.1, Н5 = 1.2): "abc"
refused in the position editor's words with 1.2 kept, then changed to 1,5:
koeff.dbf holds 1.5 and the window opened again shows it, its
page "Начисления" too (H5 "1.5"). A range made with F5 on the page
"Диапазоны применения" and typed with the Latin keys "t1-1" is stored as the
Cyrillic "е1-1" (the letter on the same key). On the page "Документ" the first
line of the folder's document selected and bound to 1.1 through the grid's menu
puts its anchor into mds81-35.htm; the window opened again shows the document
with the passage still bound."""

import os

import basefiles
import steps
import window as w

CAPTION = "Редактор поправок по МДС"
FOLDERS = ["МДС 81-35.2004 Методика определения стоимости строительной продукции",
           "МДС 81-36.2004 Указания по применению федеральных единичных расценок"]
SECTION = "Приложение 1. Условия производства работ"


def open_window(s):
    s.menu("Справочники", "Поправки по МДС...")
    dialog = s.window(CAPTION)
    tree = w.Grid(w.find(dialog, "tree", "Поправки по МДС"))
    grid = w.Grid(w.find(dialog, "table", "Поправки"))
    w.wait_until(lambda: tree.column_texts(0) == FOLDERS, 10,
                 lambda: f"the folders of type G (the tree shows {tree.column_texts(0)!r})")
    return dialog, tree, grid


def select_section(s, tree):
    s.click(tree.cell(0, 0))
    s.key("Right")
    w.wait_until(lambda: tree.column_texts(0)[:2] == [FOLDERS[0], SECTION], 10,
                 lambda: f"the section under the first folder (the tree shows {tree.column_texts(0)!r})")
    s.key("Down")


def koeff_values(s, number):
    path = os.path.join(s.root, "NormDoc", "МДС", "Поправки", "MDS81-35", "koeff.dbf")
    return sorted(r["VALUE"].strip().decode("cp1251") for r in basefiles.live_records(path)
                  if r["H"].strip() == number.encode())


def ranges(s):
    path = os.path.join(s.root, "NormDoc", "МДС", "Поправки", "MDS81-35", "diapason.dbf")
    return [(r["KOD_OT"].strip().decode("cp1251"), r["KOD_DO"].strip().decode("cp1251"))
            for r in basefiles.live_records(path)]


def document(s):
    with open(os.path.join(s.root, "NormDoc", "МДС", "mds81-35.htm"), "rb") as f:
        return f.read()


def id_of(s, code):
    path = os.path.join(s.root, "NormDoc", "МДС", "Поправки", "MDS81-35", "listpop.dbf")
    return next(r["ID"].strip().decode() for r in basefiles.live_records(path)
                if r["CODE"].strip().decode("cp1251") == code)


def run(s):
    steps.open_base(s)
    with s.step("the catalogue, a section selected"):
        dialog, tree, grid = open_window(s)
        select_section(s, tree)
        codes = grid.column_of("Код")
        n5 = grid.column_of("ЗП (Н5)")
        w.wait_until(lambda: grid.text(0, codes) == "1.1" and grid.text(0, n5) == "1.2", 10,
                     lambda: f"1.1 with Н5 1.2 first (the grid shows {grid.text(0, codes)!r}, {grid.text(0, n5)!r})")
    with s.step("a coefficient that is not a number refused"):
        s.click(grid.cell(0, n5), double=True)
        s.key("ctrl+a")
        s.type("abc")
        s.key("Return")
        steps.answer(s, steps.box(s, 'Значение "abc" поля ЗП (Н5) не является числом', CAPTION), "Ok")
        w.wait_until(lambda: grid.text(0, n5) == "1.2", 10,
                     lambda: f"the stored 1.2 shown again (the grid shows {grid.text(0, n5)!r})")
        assert koeff_values(s, "5") == ["1.2"], koeff_values(s, "5")
    with s.step("the coefficient changed"):
        s.click(grid.cell(0, n5), double=True)
        s.key("ctrl+a")
        s.type("1,5")
        s.key("Return")
        w.wait_until(lambda: koeff_values(s, "5") == ["1.5"], 10,
                     lambda: f"Н5 stored as 1.5 (koeff.dbf holds {koeff_values(s, '5')!r})")
        assert koeff_values(s, "3") == ["0.8"], koeff_values(s, "3")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(CAPTION)
    with s.step("the window opened again"):
        dialog, tree, grid = open_window(s)
        select_section(s, tree)
        n5 = grid.column_of("ЗП (Н5)")
        w.wait_until(lambda: grid.text(0, n5) == "1.5", 10,
                     lambda: f"the value kept (the grid shows {grid.text(0, n5)!r})")
        s.click(w.find(dialog, "page tab", "Начисления"))
        accruals = w.Grid(w.find(dialog, "table", "Начисления"))
        w.wait_until(lambda: (accruals.text(0, 0), accruals.text(0, 2)) == ("H5", "1.5"), 10,
                     lambda: f"H5 1.5 on the page (it shows {accruals.text(0, 0)!r}, {accruals.text(0, 2)!r})")
    with s.step("a range typed with the Latin keys"):
        s.click(w.find(dialog, "page tab", "Диапазоны применения"))
        table = w.Grid(w.find(dialog, "table", "Диапазоны применения"))
        s.click(table.cell(0, 0))
        s.key("F5")
        w.wait_until(lambda: ranges(s) == [("", "")], 10, lambda: f"an empty range stored ({ranges(s)!r})")
        s.click(table.cell(0, 0), double=True)
        s.type("t1-1")
        s.key("Return")
        w.wait_until(lambda: ranges(s) == [("е1-1", "")], 10, lambda: f"the range stored as е1-1 ({ranges(s)!r})")
    with s.step("the first line of the document bound to 1.1"):
        anchor = f'<a name="{id_of(s, "1.1")}" href="#{id_of(s, "1.1")}">'.encode()
        assert anchor not in document(s)
        s.click(w.find(dialog, "page tab", "Документ"))
        view = w.find(dialog, None, "Текст документа")
        s.click(view)
        s.key("ctrl+Home")
        s.key("shift+End")
        with s.popup():
            s.click(grid.cell(0, codes), button=3)
        for _ in range(4):  # Создать, Копировать, Удалить, Привязать (the disabled are passed over)
            s.key("Down")
        s.key("Return")
        line = "Производство работ в охранной зоне действующей воздушной линии электропередачи".encode("cp1251")
        w.wait_until(lambda: anchor + line + b"</a>" in document(s), 10,
                     lambda: f"the anchor around the first line (the document holds {document(s)[-300:]!r})")
        assert document(s).startswith(b"<!DOCTYPE HTML PUBLIC"), "the doctype kept"
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(CAPTION)
    with s.step("the window opened again, the passage bound"):
        dialog, tree, grid = open_window(s)
        s.click(w.find(dialog, "page tab", "Документ"))
        view = w.find(dialog, None, "Текст документа")
        w.wait_until(lambda: "охранной зоне" in (w.text_of(view) or ""), 10, "the document shown")
        assert anchor + line + b"</a>" in document(s)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(CAPTION)
