"""The book filter's edition: "Параметры фильтра книги (вариант 2)..." with the version filter on,
"..." ("Выбор версии расценки") lists the three editions of VerRed.dbf of demo base G in
"Выбор версий", the third ticked there fills the version field, and the filter accepted keeps it
in [KnigaFilterSettings] and shows the book filtered; VerRed.dbf is left as it was."""

import os

import steps
import window as w

DIALOG = "Настройка фильтра книги (вариант 2)"


def run(s):
    steps.open_base(s)
    verred = os.path.join(s.base_folder("G"), "VerRed.dbf")
    with open(verred, "rb") as f:
        before = f.read()
    s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
    tree = w.find(s.main, "tree", "Оглавление")
    w.wait_until(lambda: w.Grid(tree).rows > 0, 10, "nodes in the contents tree")

    with s.step("the edition chosen in Выбор версий"):
        s.menu("Параметры", "Параметры фильтра книги (вариант 2)...")
        dialog = s.window(DIALOG)
        s.click(w.find(dialog, "check box", "Включить режим отображения книги с фильтром"))
        # the filters' boxes in the dialog's order: class, transport, mass, version, representative
        boxes = w.find_all(dialog, "check box", "Включить фильтр")
        assert len(boxes) == 5, [b.name for b in boxes]
        s.click(boxes[3])
        w.wait_until(lambda: w.checked(boxes[3]), 5, "the version filter on")
        button = w.wait_until(
            lambda: next((b for b in w.find_all(dialog, "push button", "...")
                          if (b.description or "") == "Выбор версии расценки" and w.enabled(b)), None),
            5, "the button Выбор версии расценки")
        s.click(button)
        chooser = s.window("Выбор версий")
        # VerRed.dbf: three editions dated 2004-01-01, 2009-06-01 and 2014-03-01
        items = w.wait_until(lambda: (lambda found: found if len(found) == 3 else None)(
            w.find_all(chooser, "list item", into_items=True)), 10, "the three editions listed")
        names = [a.name or "" for a in items]
        assert names[2].endswith("Изменения и дополнения. Выпуск 2"), names
        s.click(items[2])
        s.key("space")
        w.wait_until(lambda: w.checked(items[2]), 5, "the third edition ticked")
        code = names[2][:4].strip()
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window("Выбор версий")
        edit = w.wait_until(lambda: next((e for e in w.find_all(dialog, "text") if (w.text_of(e) or "") == code),
                                         None), 5, f"the version field holding {code!r}")
        assert edit is not None
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)

    with s.step("the book filtered"):
        ini = s.ini()
        assert ini.get("KnigaFilterSettings", "bVersionEnabled") == "1", ini.sections
        assert ini.get("KnigaFilterSettings", "aVersion") == code, ini.get("KnigaFilterSettings", "aVersion")
        w.wait_until(lambda: w.Grid(tree).rows > 0, 10, "nodes in the filtered tree")
        with open(verred, "rb") as f:
            assert f.read() == before, "VerRed.dbf changed"
