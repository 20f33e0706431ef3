"""Ctrl+Enter on a rate of the positions list opens its additional
parameters: the C4 tick of section 40 turned over and accepted is in the
position's first row of o_poz.dbf; the boxes a rate cannot change (its
work-kind code, the number) keep their bytes. A number that is not a number
("abc") is refused in the dialog, which stays open."""

import basefiles
import steps
import window as w

DIALOG = "Дополнительные параметры расценки"
C4 = "в оплате труда механизаторов (C4)"


def first_row(s, code):
    rows = [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code]
    assert rows, f"{code} is not in o_poz.dbf"
    return min(rows, key=lambda r: r["ROST"])


def run(s):
    steps.open_base(s)
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    row = 1
    code = grid.text(row, code_column).strip()
    before = first_row(s, code)
    with s.step(f"Ctrl+Enter on {code}"):
        s.click(grid.cell(row, code_column))
        w.wait_until(lambda: steps.status_panel(s, "Опред.:"), 5, "the position on the status bar")
        s.key("ctrl+Return")
        dialog = s.window(DIALOG)
        tick = w.find(dialog, "check box", C4)
        assert w.enabled(tick), "a rate counts section 40"
        assert not w.enabled(w.find(dialog, "text", "Код ОКП")), "a rate's product code is not typed"
    with s.step("abc as the number: refused, the dialog stays"):
        number = w.find(dialog, "text", "Номер")
        kept = w.text_of(number)
        steps.type_into(s, number, "abc")
        s.click(w.find(dialog, "push button", "Принять"))
        steps.answer(s, steps.box(s, 'Значение "abc" поля № п/п не является числом', DIALOG), "Ok")
        assert w.showing(dialog), "the dialog stays"
        assert w.text_of(number) == "abc", "the box keeps the text to mend"
        if kept:
            steps.type_into(s, number, kept)
        else:
            s.click(number)
            s.key("ctrl+a")
            s.key("Delete")
        w.wait_until(lambda: w.text_of(number) == kept, 5, "the number as it was")
    with s.step("C4 turned over"):
        was = w.checked(tick)
        s.click(tick)
        w.wait_until(lambda: w.checked(tick) != was, 5, "the tick turned over")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)
    with s.step("the row"):
        want = b"0" if was else b"1"
        w.wait_until(lambda: first_row(s, code)["X40_C4"] == want, 10,
                     lambda: f"X40_C4 {want!r} (the file holds {first_row(s, code)['X40_C4']!r})")
        after = first_row(s, code)
        for field in ("KOD_OKP", "NP0", "NP1", "PR_M", "KPRIV", "X40_TR4", "NR_SP", "U_OKPD2"):
            assert after[field] == before[field], f"{field}: {before[field]!r} became {after[field]!r}"
