"""Действия > Поля базы данных > "Заполнение полей..." on demo base G: a
planted table outside the base (three records), "Файл >>" through the file
dialog, the field NAME ticked, "Ящик" typed with "DOS", "Заполнить", Yes and
the closing message. dbfread reads NAME as "Ящик" in code page 866 in every
record and CODE as it was."""

import os

import basefiles
import steps
import window as w

ITEM = ("Действия", "Поля базы данных", "Заполнение полей...")
TITLE = "Заполнение полей"


def run(s):
    path = os.path.join(s.root, "planted.dbf")
    basefiles.write_table(path, [("NAME", 5), ("CODE", 3)], [{"NAME": "a", "CODE": "x1"}, {"NAME": "b", "CODE": "x2"}, {"NAME": "c", "CODE": "x3"}])
    steps.open_base(s)
    with s.step("the command"):
        s.menu(*ITEM)
        dialog = s.window(TITLE)
    with s.step("the file"):
        s.click(w.find(dialog, "push button", "Файл >>"))
        steps.file_dialog(s, "Открыть", path)
        fields = w.find(dialog, "list", "Какие поля заполняем:")
        w.wait_until(lambda: len(w.find_all(fields, None, into_items=True, predicate=lambda a: a.name in ("NAME", "CODE"))) == 2,
                     10, lambda: f"the two fields ({[(w.role(a), a.name) for a in w.find_all(fields, into_items=True)]})")
    with s.step("the field ticked and the value typed"):
        item = w.find_all(fields, None, into_items=True, predicate=lambda a: a.name == "NAME")[0]
        s.click(item)
        s.key("space")
        w.wait_until(lambda: w.checked(item), 5, "NAME ticked")
        steps.type_into(s, w.find(dialog, "text", "Значение:"), "Ящик")
    with s.step("filled"):
        s.click(w.find(dialog, "push button", "Заполнить"))
        steps.answer(s, steps.box(s, "Заполнить значением \"Ящик\""), "Yes")
        steps.answer(s, steps.box(s, "Заполнение полей закончено."), "Ok")
    rows = basefiles.live_records(path)
    assert [r["NAME"] for r in rows] == ["Ящик ".encode("cp866")] * 3, rows
    assert [r["CODE"].strip() for r in rows] == [b"x1", b"x2", b"x3"], rows
    with s.step("closed"):
        s.key("Escape")
        s.no_window(TITLE)
    steps.quit_program(s)
