"""The work composition of a norm: Просмотр > Состав работ on a position of
the demo base shows its text, read only, under its code; Esc closes it."""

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
