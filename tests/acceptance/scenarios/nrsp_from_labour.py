"""The position editor on an enlarged norm of demo base G: "Расчет НР и СП от
трудозатрат" from the context menu of the overhead's caption, a wage of 250
an hour (after "abc", refused in the dialog) and a profit norm of 12 %, the
current region in "Выбор районов":
every enlarged norm of the region gets its overhead and profit from its
labour (NR_R and SP_R of z_poz_u.dbf change), their percentages emptied."""

import basefiles
import steps
import window as w

EDITOR = "Редактирование норматива"
DIALOG = "Расчет НР и СП от трудозатрат укрупненных нормативов"


def run(s):
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.choose_enlarged_collection(s)
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    code = grid.text(0, column).strip()
    rayon = basefiles.first_region(s.base_folder("G"))
    before = basefiles.norm_row_g(s.base_folder("G"), "ZEN/z_poz_u.dbf", code)

    with s.step(f"editor on {code}"):
        s.click(grid.cell(0, column))
        s.key("Return")
        editor = s.window(EDITOR)
        caption = w.wait_until(
            lambda: next(iter(w.find_all(editor, "label", predicate=lambda l: (l.name or "").startswith("НР"),
                                         showing_only=True)), None), 10, "the overhead's caption")

    with s.step("Расчет НР и СП от трудозатрат"):
        with s.popup():
            s.click(caption, button=3)
        # The popup is not on the accessibility bus: its third item.
        for _ in range(3):
            s.key("Down")
        s.key("Return")
        dialog = s.window(DIALOG)
        wage = w.labelled_by(dialog, "Заработная плата за один час, руб:")
        steps.type_into(s, w.labelled_by(dialog, " Норма для расчета СП, %"), "12")
        # Not a number: refused in the dialog, which stays open.
        steps.type_into(s, wage, "abc")
        s.click(w.find(dialog, "push button", "Принять"))
        steps.answer(s, steps.box(s, 'Значение "abc" поля Заработная плата за один час, руб не является числом'), "Ok")
        assert w.showing(dialog), "the dialog stays"
        steps.type_into(s, wage, "250")
        s.click(w.find(dialog, "push button", "Принять"))
        chooser = s.window("Выбор районов")
        s.click(w.find(chooser, "push button", "Принять"))
        done = steps.box(s, "Выполнение команды закончено.")
        s.click(w.find(done, "push button", "OK"))

    with s.step("the region's overhead and profit from labour"):
        after = basefiles.norm_row_g(s.base_folder("G"), "ZEN/z_poz_u.dbf", code)
        assert after[f"NR_R{rayon}"] != before[f"NR_R{rayon}"], "NR_R unchanged"
        assert after[f"SP_R{rayon}"] != before[f"SP_R{rayon}"], "SP_R unchanged"
        assert basefiles.unpack(after[f"NR_R{rayon}"]).strip() not in ("", "0"), after[f"NR_R{rayon}"]
        for field in (f"NR_PRC_R{rayon}", f"SP_PRC_R{rayon}"):
            assert not basefiles.unpack(after[field]).strip(), f"{field} holds {after[field]!r}"
        s.click(w.find(s.window(EDITOR), "push button", "Отменить"))
        s.no_window(EDITOR)
    steps.quit_program(s)
