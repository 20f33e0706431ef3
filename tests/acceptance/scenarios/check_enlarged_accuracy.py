"""Пр&оверка > "Проверка точности расчета укрупненных расценок" on demo base
G whose material С102-0009, a line of several enlarged rates, has the
estimate price 0 in every region (set in the file before the start): the
box "Точность расчета" offers 2; a text that is no integer is said so and
asked again; "Отменить" leaves the old protocol; 2 gives the text protocol
whose lines are those worked out from the base's tables
(tests/checks/golden/rate_checks.py). The base is not written."""

import os
import sys

import basefiles
import steps
import window as w

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "checks", "golden"))
import rate_checks  # noqa: E402

ITEM = ("Проверка", "Проверка точности расчета укрупненных расценок")
TITLE = "Точность расчета"
CODE = "С102-0009"
PROTOCOL = "Протокол"


def accuracy_box(s):
    box = s.window(TITLE)
    return box, w.find(box, "text")


def run(s):
    folder = s.base_folder("G")
    basefiles.zero_estimate_price(folder, CODE)
    expected = ["%d: %s" % (i + 1, line) for i, line in enumerate(rate_checks.check35(rate_checks.Base(folder)))]
    assert expected, "the base has enlarged rates the accuracy check reports"
    protocol = steps.old_protocol(s)
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("no integer, then Отменить"):
        s.menu(*ITEM)
        box, edit = accuracy_box(s)
        assert w.text_of(edit) == "2", w.text_of(edit)
        steps.type_into(s, edit, "два")
        s.click(w.find(box, "push button", "Принять"))
        steps.answer(s, steps.box(s, "целым числом"), "Ok")
        box, edit = accuracy_box(s)
        s.click(w.find(box, "push button", "Отменить"))
        s.no_window(TITLE)
        s.no_window(PROTOCOL)
        steps.assert_old_protocol(protocol)

    with s.step("2: the protocol"):
        s.menu(*ITEM)
        box, edit = accuracy_box(s)
        s.click(w.find(box, "push button", "Принять"))
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: expected[-1] in (w.text_of(text) or ""), 20, f"{expected[-1]!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    with open(protocol, "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    assert lines[0] == "Протокол проверки точности расчета укрупненных расценок", lines[:2]
    assert lines[5:-1] == expected, (lines[5:-1], expected)
    assert basefiles.tables(folder) == before, "the base was written"
    steps.quit_program(s)
