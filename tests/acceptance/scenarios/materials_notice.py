"""Выпуск > "Выпуск дополнений по материалам..." on demo G: the base chooser
comes as "Выбор прошлой редакции нормативной базы", demo G is taken, "Назад"
in the region chooser brings the base chooser again, demo G and its first
region are taken; "Параметры сравнения наименований" is accepted with its
boxes as they come, the question "Не учитывать материалы с кодом Сххх-9ххх?"
answered Yes. The program has no report library yet: "Ошибка при выпуске
формы" comes, captioned "Kalmora". The settings file keeps the six name switches, all off as
they came without a section of their own."""

import steps
import window as w

MENU = ("Выпуск", "Выпуск дополнений по материалам...")
CHOOSER = "Выбор прошлой редакции нормативной базы"
NAMES = "Параметры сравнения наименований"


def choose(s):
    dialog = s.window(CHOOSER)
    grid = w.find(dialog, "table", "Нормативные базы")
    row = steps.grid_row(grid, 0, steps.DEMO_G)
    s.click(w.Grid(grid).cell(row, 0))
    s.key("Return")


def run(s):
    steps.open_base(s)

    with s.step("the previous edition, back once"):
        s.menu(*MENU)
        choose(s)
        s.click(w.find(s.window(steps.RAYON_DIALOG), "push button", "Назад"))
        choose(s)
        steps.choose_rayon(s)

    with s.step("the name switches as they come, Yes"):
        dialog = s.window(NAMES)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(NAMES)
        steps.answer(s, steps.box(s, "Не учитывать материалы с кодом Сххх-9ххх?"), "Yes")

    with s.step("no report library: the box"):
        steps.answer(s, steps.box(s, "Ошибка при выпуске формы", "Kalmora"), "Ok")
        # Without the section every switch came off, and so they were kept.
        ini = s.ini()
        for key in ("bRegister", "bProbel", "bComma", "bEngToRus", "bDefisTire", "bKavjichki"):
            assert ini.get("CompareNameResursDialog", key) == "0", (key, ini.sections)
