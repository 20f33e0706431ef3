"""Действия > Поля базы данных > "Заполнение полей..." on demo base G over a
table another program left with a memo field and no .dbt: NAME C5 and MEMO
M10 holding the number of its block. MEMO is listed without a box and a space
on it ticks nothing (NAME ticked before stays ticked); NAME ticked and filled with "x". The file's MEMO bytes are the
block numbers they were, NAME is "x" in every record."""

import os

import basefiles
import steps
import window as w

ITEM = ("Действия", "Поля базы данных", "Заполнение полей...")
TITLE = "Заполнение полей"


def run(s):
    path = os.path.join(s.root, "memo.dbf")
    basefiles.write_table(path, [("NAME", 5), ("MEMO", 10)],
                          [{"NAME": "a", "MEMO": "0000000042"}, {"NAME": "b", "MEMO": "0000000043"}])
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        data[0] = 0x83  # dBASE III with a memo file
        assert data[64:68] == b"MEMO", data[64:68]
        data[64 + 11] = ord("M")
        f.seek(0)
        f.write(data)
    header = 32 + 2 * 32 + 1
    steps.open_base(s)
    with s.step("the command"):
        s.menu(*ITEM)
        dialog = s.window(TITLE)
    with s.step("the file"):
        s.click(w.find(dialog, "push button", "Файл >>"))
        steps.file_dialog(s, "Открыть", path)
        fields = w.find(dialog, "list", "Какие поля заполняем:")
        w.wait_until(lambda: len(w.find_all(fields, None, into_items=True, predicate=lambda a: a.name in ("NAME", "MEMO"))) == 2,
                     10, lambda: f"the two fields ({[(w.role(a), a.name) for a in w.find_all(fields, into_items=True)]})")
    with s.step("NAME ticked, a space on the memo field ticks nothing"):
        item = w.find_all(fields, None, into_items=True, predicate=lambda a: a.name == "NAME")[0]
        s.click(item)
        s.key("space")
        w.wait_until(lambda: w.checked(item), 5, "NAME ticked")
        memo = w.find_all(fields, None, into_items=True, predicate=lambda a: a.name == "MEMO")[0]
        s.click(memo)
        s.key("space")
        steps.type_into(s, w.find(dialog, "text", "Значение:"), "x")  # after the space
        assert not w.checked(memo), w.states(memo)
        assert w.checked(item), w.states(item)
    with s.step("NAME filled"):
        s.click(w.find(dialog, "push button", "Заполнить"))
        steps.answer(s, steps.box(s, "Заполнить значением \"x\" поля (NAME)"), "Yes")
        steps.answer(s, steps.box(s, "Заполнение полей закончено."), "Ok")
    with open(path, "rb") as f:
        data = f.read()
    records = [data[header + 16 * i:header + 16 * (i + 1)] for i in range(2)]
    assert records == [b" x    0000000042", b" x    0000000043"], records
    with s.step("closed"):
        s.key("Escape")
        s.no_window(TITLE)
    steps.quit_program(s)
