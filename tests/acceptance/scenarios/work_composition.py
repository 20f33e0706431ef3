"""The work composition of a norm: Просмотр > Состав работ on a position of
the demo base shows its text, read only, under its code; Esc closes it. The
main window's tab "Состав работ" shows the text of the position under the
cursor, filled again on every row change."""

import pyatspi

import basefiles
import steps
import window as w

DIALOG = "Состав работ"


def pieces(s, key, code):
    """The pieces the position's text is made of, in row order: its own rows,
    else its table's."""
    rows = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/sostav.dbf"))
    name = "NAIM_W" if rows and "NAIM_W" in rows[0] else "NAIM"

    def text(r):
        return r[name].decode("cp1251" if name == "NAIM_W" else "cp866").strip()

    own = [r for r in rows if basefiles.oem(r.get("NORM", b"")).strip() == code]
    table = [r for r in rows if r["TIP"] + r["SBOR"] + r["TABL"] == key[:7] and not r.get("NORM", b"").strip()]
    chosen = own or table
    return [text(r) for r in sorted(chosen, key=lambda r: r["ROST"]) if r["ROST"][0] >= 0x80]


def shows_in_order(shown, expected):
    """Whether every piece appears in the text, in order."""
    at = 0
    for piece in expected:
        found = shown.find(piece, at)
        if found < 0:
            return False
        at = found + len(piece)
    return True


TAB_CODES = ["Е01-01-001-01", "Е01-01-001-02", "Е01-01-002-01"]


def run(s):
    steps.open_base(s)
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    positions = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))
    keys = {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]): r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
            for r in positions}
    chosen = None
    for row, code in enumerate(t.strip() for t in grid.column_texts(column)):
        if code in keys and pieces(s, keys[code], code):
            chosen = row, code
            break
    assert chosen, "no position of the list has a work composition"
    row, code = chosen
    expected = pieces(s, keys[code], code)
    with s.step(f"Состав работ of {code}"):
        s.click(grid.cell(row, column))
        s.menu("Просмотр", "Состав работ")
        dialog = s.window(DIALOG)
        w.find(dialog, None, f"Состав работ норматива: {code}")
        memo = w.find(dialog, "text", "Состав работ")
        shown = w.text_of(memo)
        at = 0
        for piece in expected:
            found = shown.find(piece, at)
            assert found >= 0, f"{piece!r} is not shown after position {at} of {shown!r}"
            at = found + len(piece)
        assert pyatspi.STATE_EDITABLE not in w.states(memo), "the text can be edited"
    with s.step("Esc closes it"):
        s.key("Escape")
        s.no_window(DIALOG, 10)

    with s.step("the tab Состав работ"):
        s.click(w.find(s.main, "page tab", "Состав работ"))
        tab = w.find(s.main, "text", "Состав работ")
    here = None
    for code in TAB_CODES:
        expected = pieces(s, keys[code], code)
        assert expected or code != TAB_CODES[0], f"{code} has no work composition in sostav.dbf"
        target = steps.grid_row(grid.acc, column, code)
        with s.step(f"the tab on {code}"):
            # The first row clicked, the others reached with Down (they may lie below the fold).
            if here is None:
                s.click(grid.cell(target, column))
            else:
                for _ in range(target - here):
                    s.key("Down")
            here = target
            w.wait_until(lambda: (steps.status_panel(s, "№ п/п:") or "").split(":")[-1].strip() == str(target + 1), 5,
                         lambda: f"row {target + 1} current ({steps.status_panel(s, '№ п/п:')})")
            w.wait_until(lambda: shows_in_order(w.text_of(tab), expected) and (expected or not w.text_of(tab).strip()),
                         5, lambda: f"the composition of {code} {expected!r} in the tab (it shows {w.text_of(tab)!r})")
