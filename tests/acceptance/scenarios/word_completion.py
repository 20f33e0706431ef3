"""Word completion in the position editor of demo base G: with "Словарь для
быстрого ввода слов" ticked, БЕ typed at the end of the name shows the words
of Dop\\Dictionary\\words.txt that begin with it (бетон, Бетонный) under the
caret; F2 and Enter complete бетон keeping the typed letters (БЕтон); a
single letter shows nothing; with "Как в словаре" ticked the word goes in as
listed. After a restart the option and "Как в словаре" are still ticked."""

import os

import steps
import window as w

OPTION = ("Параметры", "Словарь для быстрого ввода слов")
WORDS = ["бетон", "арматура", "Бетонный", "кирпич"]


def write_words(s):
    # The dictionaries folder of the demo bases is NB (instal.dbf, kind "d").
    folder = os.path.join(s.root, "NB", "Dop", "Dictionary")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "words.txt"), "wb") as f:
        f.write("".join(word + "\r\n" for word in WORDS).encode("cp1251"))


def open_editor(s):
    grid = steps.positions(s)
    s.click(grid.cell(1, grid.column_of("Код норматива")))
    w.wait_until(lambda: steps.status_panel(s, "Опред.:"), 5, "the determinant on the status bar")
    s.key("Return")
    editor = s.window("Редактирование норматива")
    memo = w.find(editor, "text", "Наименование")
    s.click(memo)
    s.key("ctrl+End")
    return editor, memo


def offered(editor):
    words = w.find(editor, "list", "Словарь T9")
    return words, [a.name for a in w.find_all(words, "list item", into_items=True)]


def run(s):
    write_words(s)
    steps.open_base(s)
    with s.step("option on"):
        s.menu(*OPTION)
        w.wait_until(lambda: w.checked(s.menu_item(*OPTION)), 5, "the tick of the option")
        assert s.ini().flag("Smeta", "T9") is True, s.ini().get("Smeta", "T9")

    editor, memo = open_editor(s)
    before = w.text_of(memo)
    with s.step("Б typed: nothing"):
        s.type(" Б", shows=lambda typed: w.text_of(memo) == before + typed)
        steps.settle()
        assert not w.find_all(editor, "list", "Словарь T9", showing_only=True), "a list after one letter"
    with s.step("Е typed: the list"):
        s.type("Е", shows=lambda typed: w.text_of(memo) == before + " Б" + typed)
        words, names = w.wait_until(lambda: offered(editor), 5, "the word list")
        assert names == ["бетон", "Бетонный"], names
        list_x, list_y, _, _ = w.extents(words)
        memo_x, memo_y, _, _ = w.extents(memo)
        assert list_x > memo_x and list_y > memo_y, (w.extents(words), w.extents(memo))
    with s.step("F2 Enter"):
        s.key("F2")
        s.key("Return")
        w.wait_until(lambda: w.text_of(memo) == before + " БЕтон", 5,
                     lambda: f"БЕтон in the name (it holds {w.text_of(memo)!r})")
        assert w.showing(editor), "Enter in the list confirmed the editor"
    with s.step("Как в словаре"):
        s.type(" БЕ", shows=lambda typed: w.text_of(memo) == before + " БЕтон" + typed)
        words, _ = w.wait_until(lambda: offered(editor), 5, "the word list")
        s.click(w.find(editor, "check box", "Как в словаре"))
        w.wait_until(lambda: s.ini().flag("Dictionary", "UseDictionaryWord") is True, 5, "the stored tick")
        s.click(w.find(words, "list item", "бетон", into_items=True), double=True)
        w.wait_until(lambda: w.text_of(memo) == before + " БЕтон бетон", 5,
                     lambda: f"бетон as listed (the name holds {w.text_of(memo)!r})")
    with s.step("leave without saving"):
        s.click(w.find(editor, "push button", "Отменить"))
        s.no_window("Редактирование норматива")
    steps.quit_program(s)

    steps.reopen(s)
    with s.step("after the restart"):
        w.wait_until(lambda: w.checked(s.menu_item(*OPTION)), 5, "the tick of the option")
        editor, memo = open_editor(s)
        before = w.text_of(memo)
        s.type(" ки", shows=lambda typed: w.text_of(memo) == before + typed)
        w.wait_until(lambda: offered(editor), 5, "the word list")
        assert w.checked(w.find(editor, "check box", "Как в словаре")), "Как в словаре lost with the restart"
