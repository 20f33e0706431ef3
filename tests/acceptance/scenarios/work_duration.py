"""Справочники > Продолжительность работы норматива... on a position of demo G
that has a crew: its members, the number of workers and the stored final
duration are shown. In "Бригадные звенья" a crew is added (Insert), a member
added and edited in "Выбор профессии" (a new profession typed), the crew
chosen; "abc" typed as the final value is refused with the position editor's
message and stores nothing; "1,5" typed and "Принять" store the crew and 1.5
in Zveno\\Job_time.dbf. The crew removed and Esc leave the file byte for byte;
the crew deleted in "Бригадные звенья" is gone from Zveno.dbf. Each write is
an undo step named by what it did ("Добавление звена", "Изменение состава
звена", "Продолжительность работы норматива", "Удаление звена")."""

import basefiles
import steps
import window as w

DIALOG = "Продолжительность работы норматива"
CREWS = "Бригадные звенья"
PROFESSION = "Выбор профессии"
INPUT = "Добавление кода звена"


def path(s, name):
    return basefiles.table_path(s.base_folder("G"), f"Zveno/{name}")


def file_bytes(s, name):
    with open(path(s, name), "rb") as f:
        return f.read()


def text(value):
    return basefiles.oem(value).strip()


def job_times(s):
    return {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: (text(r["KOD_ZVENA"]), r["ALL_TIME"].decode().strip())
            for r in basefiles.live_records(path(s, "Job_time.dbf"))}


def members(s):
    return [(text(r["KOD_ZVENA"]), r["ID_PROF"].decode().strip(), text(r["KOL"]), text(r["UDEL_VES"]))
            for r in basefiles.live_records(path(s, "Zveno.dbf"))]


def professions(s):
    return {r["ID_PROF"].decode().strip(): text(r["NAIM"]) for r in basefiles.live_records(path(s, "Prof.dbf"))}


def panel(dialog, label):
    """The value shown beside a label (the panel it describes)."""
    found = w.find(dialog, "label", predicate=lambda a: a.description == label)
    return found.name.strip()


def open_dialog(s, grid, row, column, code):
    s.click(grid.cell(row, column))
    s.menu("Справочники", "Продолжительность работы норматива...")
    return s.window(f"{DIALOG} {code}")


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    positions = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
    keys = {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]): r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
            for r in positions}
    stored = job_times(s)
    chosen = next(((row, code) for row, code in enumerate(t.strip() for t in grid.column_texts(column))
                   if keys.get(code) in stored), None)
    assert chosen, f"no position of the list has a work duration ({stored})"
    row, code = chosen
    key = keys[code]
    assert stored[key] == ("1", "2.5"), stored[key]

    with s.step(f"the work duration of {code}"):
        dialog = open_dialog(s, grid, row, column, code)
        assert panel(dialog, "Код звена:") == "1"
        assert panel(dialog, "Количество рабочих в звене:") == "5"
        members_grid = w.Grid(w.find(dialog, "table", "Состав звена:"))
        assert [members_grid.text(r, 0).strip() for r in range(members_grid.rows)] == ["Монтажник", "Машинист крана"]
        final = w.find(dialog, "text", "Итоговое значение:")
        assert w.text_of(final) == "2.5", w.text_of(final)

    with s.step("a crew added with a member of a new profession, chosen"):
        s.click(w.find(dialog, "push button", "Выбор звена"))
        crews = s.window(CREWS)
        s.click(w.find(crews, "list", "Код звена:"))
        s.key("Insert")
        s.window(INPUT)
        s.type("7")
        s.key("Return")
        s.no_window(INPUT)
        w.wait_until(lambda: ("7", "", "", "") in members(s), 5, lambda: f"crew 7 stored ({members(s)})")
        steps.undo_step(s, "Добавление звена")
        s.click(w.find(crews, "push button", "Редактировать"))
        s.window(PROFESSION)
        s.type("Бетонщик")
        s.key("Return")
        s.type("3")
        s.key("Return")
        s.type("1")
        s.key("Return")
        s.no_window(PROFESSION)
        w.wait_until(lambda: "Бетонщик" in professions(s).values(), 5, lambda: f"the profession ({professions(s)})")
        new_id = next(k for k, v in professions(s).items() if v == "Бетонщик")
        assert new_id == "004", professions(s)
        w.wait_until(lambda: ("7", new_id, "3", "1") in members(s), 5, lambda: f"the member ({members(s)})")
        steps.undo_step(s, "Изменение состава звена")
        s.click(w.find(crews, "push button", "Принять"))
        s.no_window(CREWS)
        w.wait_until(lambda: panel(dialog, "Код звена:") == "7", 5, "crew 7 chosen")
        assert panel(dialog, "Количество рабочих в звене:") == "3"

    with s.step("abc typed, Принять: refused, nothing stored"):
        s.click(final)
        s.key("ctrl+a")
        s.type("abc")
        s.click(w.find(dialog, "push button", "Принять"))
        steps.answer(s, steps.box(s, 'Значение "abc" поля Итоговое значение не является числом', DIALOG), "Ok")
        assert w.showing(dialog), "the dialog stays"
        assert job_times(s)[key] == ("1", "2.5"), job_times(s)[key]

    with s.step("1,5 typed, Принять"):
        s.click(final)
        s.key("ctrl+a")
        s.type("1,5")
        w.wait_until(lambda: w.text_of(final) == "1.5", 5, lambda: f"1.5 shown ({w.text_of(final)!r})")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(f"{DIALOG} {code}")
        assert job_times(s)[key] == ("7", "1.5"), job_times(s)[key]
        steps.undo_step(s, "Продолжительность работы норматива")

    with s.step("the crew removed, Esc"):
        before = file_bytes(s, "Job_time.dbf")
        dialog = open_dialog(s, grid, row, column, code)
        assert panel(dialog, "Код звена:") == "7"
        s.click(w.find(dialog, "push button", "Удалить звено"))
        w.wait_until(lambda: panel(dialog, "Код звена:") == "", 5, "no crew shown")
        s.key("Escape")
        s.no_window(f"{DIALOG} {code}")
        assert file_bytes(s, "Job_time.dbf") == before, "Job_time.dbf changed"

    with s.step("crew 7 deleted"):
        dialog = open_dialog(s, grid, row, column, code)
        s.click(w.find(dialog, "push button", "Выбор звена"))
        crews = s.window(CREWS)
        lst = w.find(crews, "list", "Код звена:")
        s.click(w.find(lst, "list item", "7", into_items=True))
        s.key("Delete")
        steps.answer_yes(s, CREWS)
        w.wait_until(lambda: all(m[0] != "7" for m in members(s)), 5, lambda: f"crew 7 gone ({members(s)})")
        steps.undo_step(s, "Удаление звена")
        s.click(w.find(crews, "push button", "Отменить"))
        s.no_window(CREWS)
        s.click(w.find(dialog, "push button", "Отменить"))
        s.no_window(f"{DIALOG} {code}")
