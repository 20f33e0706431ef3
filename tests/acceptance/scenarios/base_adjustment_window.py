"""The adjustment window on demo G: in "Редактор базовых поправок" an
adjustment that does not cover the current position is found (Ctrl+F) and
opened (Ctrl+E); on its tab "Диапазоны (Alt + 4)" a range of the current
position's code is added and saved in the frame, on "Основные (Alt + 1)" a
price "abc" is refused in the position editor's words and put back, on "Ресурсы (Alt + 2)" a
resource of the position's resource part with a formula; Ctrl+S writes the
base, Esc closes the editor, and the card's tab lists the adjustment."""

import basefiles
import steps
import window as w
from base_adjustments import EDITOR, TAB, adjustments, covering, open_editor, path, tab_rows, text


def visible(editor, role, name):
    found = [a for a in w.find_all(editor, role) if a.name == name and w.showing(a)]
    assert found, f"no {role} {name!r} shown"
    return found[0]


def run(s):
    steps.open_base(s)
    positions = steps.positions(s)
    code = positions.text(0, positions.column_of("Код норматива")).strip()
    key = next(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
               for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
               if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code)
    before = covering(s, key)
    chosen = next(f"П-{n}" for n in range(1, 41) if f"П-{n}" not in before)
    resources = w.Grid(steps.main_grid(s, "Ресурсная часть"))
    resource = resources.text(0, 0).strip()

    with s.step(f"{TAB}: the editor, {chosen} opened"):
        editor = open_editor(s, positions)
        s.key("ctrl+f")
        find = w.find(editor, "text", "Поиск:")
        s.type(chosen)
        w.wait_until(lambda: w.text_of(find) == chosen, 5, "the code typed")
        s.key("Return")
        s.key("ctrl+e")
        dock = s.window(f"Поправка : {chosen}")

    with s.step("a range of the current position, saved in its frame"):
        s.key("alt+4")
        ranges = w.Grid(visible(dock, "table", "Диапазоны"))
        w.wait_until(lambda: ranges.rows == 3, 5, lambda: f"three ranges (it shows {ranges.rows})")
        s.click(visible(dock, "push button", "Добавить"))
        w.wait_until(lambda: ranges.rows == 4, 5, "a row added")
        s.type(code)
        s.key("Return")
        w.wait_until(lambda: ranges.text(3, 0) == code, 5, lambda: f"{code} typed ({ranges.text(3, 0)!r})")
        s.click(visible(dock, "push button", "Сохранить"))

    with s.step("a price that is not a number refused in its frame"):
        before_cbp = basefiles.live_records(path(s, "Cbp.dbf"))
        s.key("alt+1")
        prices = w.Grid(visible(dock, "table", "Цены"))
        s.click(prices.cell(0, 1), double=True)
        s.key("ctrl+a")
        s.type("abc")
        s.key("Return")
        s.click(visible(dock, "push button", "Сохранить"))
        steps.answer(s, steps.box(s, 'Значение "abc" поля Основная зарплата не является числом', "Ошибка"), "Ok")
        s.click(visible(dock, "push button", "Отменить"))
        w.wait_until(lambda: prices.text(0, 1) != "abc", 5, lambda: f"the stored price shown ({prices.text(0, 1)!r})")
        assert basefiles.live_records(path(s, "Cbp.dbf")) == before_cbp, "Popravki\\Cbp.dbf as it was"

    with s.step("a resource with a formula, saved in its frame"):
        s.key("alt+2")
        grid = w.Grid(visible(dock, "table", "Ресурсы"))
        s.click(visible(dock, "push button", "Добавить"))
        row = grid.rows - 1
        s.type(resource)
        s.key("Tab")
        s.key("Tab")
        s.key("Tab")
        s.type("*1,5")
        s.key("Return")
        w.wait_until(lambda: grid.text(row, 3) == "*1,5", 5, lambda: f"the formula typed ({grid.text(row, 3)!r})")
        s.click(visible(dock, "push button", "Сохранить"))
        w.wait_until(lambda: grid.text(row, 3) == "*1.5", 5, lambda: f"the saved formula shown ({grid.text(row, 3)!r})")
        s.click(visible(dock, "push button", "Закрыть"))
        s.no_window(f"Поправка : {chosen}")

    with s.step("Ctrl+S, Esc, the tab"):
        s.key("ctrl+s")
        w.wait_until(lambda: chosen in covering(s, key), 10, f"{chosen}'s new range in Popravki\\Dbp.dbf")
        def rbp():
            return [r for r in basefiles.live_records(path(s, "Rbp.dbf"))
                    if r["ID"].strip() == chosen.split("-")[1].encode() and text(r["RASH"]) == "1.5"]
        # Rbp.dbf is written after Dbp.dbf.
        w.wait_until(lambda: len(rbp()) == 1, 10, lambda: f"the resource in Popravki\\Rbp.dbf ({rbp()})")
        assert rbp()[0]["METKA"] == b"*", rbp()
        s.key("Escape")
        s.no_window(EDITOR)
        names = adjustments(s)
        tab = w.Grid(steps.main_grid(s, TAB))
        expected = covering(s, key)
        w.wait_until(lambda: tab_rows(tab) == [(c, names[c]) for c in expected], 10,
                     lambda: f"{expected} listed (the tab shows {tab_rows(tab)})")
        assert chosen in [c for c, _ in tab_rows(tab)]
