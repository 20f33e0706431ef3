"""Выпуск > "Выпуск дополнений по материалам..." on demo G: the base chooser
comes as "Выбор прошлой редакции нормативной базы", demo G is taken, "Назад"
in the region chooser brings the base chooser again, demo G and its first
region are taken; "Параметры сравнения наименований" is accepted with its
boxes as they come, the question "Не учитывать материалы с кодом Сххх-9ххх?"
answered Yes. The report library writes the notice into SM_R/RAB/DOC as
NBMatAddon_<hex>.rtf and, the desktop having no program for RTF, a box names
it. The settings file keeps the six name switches, all off as they came
without a section of their own."""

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
    before = steps.documents(s)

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

    with s.step("the notice written by the report library"):
        steps.box(s, "Не найдена программа для открытия файла:")
        s.key("Return")
        w.wait_until(lambda: len(steps.documents(s)) == len(before) + 1, 10,
                     lambda: f"one new document in RAB/DOC (there are {steps.documents(s)})")
        new = [d for d in steps.documents(s) if d not in before]
        assert new[0].startswith("NBMatAddon_") and new[0].endswith(".rtf"), new
        # Without the section every switch came off, and so they were kept.
        ini = s.ini()
        for key in ("bRegister", "bProbel", "bComma", "bEngToRus", "bDefisTire", "bKavjichki"):
            assert ini.get("CompareNameResursDialog", key) == "0", (key, ini.sections)
