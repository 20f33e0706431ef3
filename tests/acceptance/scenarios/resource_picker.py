"""A resource added to a norm of the demo base G from the list ("Правка ›
Выбрать ресурс из списка..."): in the chooser "Ресурсы" the code typed with a
Latin look-alike letter finds the material, Enter keeps it in the code
history and Enter again takes it; the resource-line editor adds it, and the
norm's resource part holds it. A second opening finds a resource by a word of
its name (F3) and is closed with Esc, writing nothing."""

import basefiles
import steps
import window as w

PICKER = "Ресурсы"
LINE = "Добавление ресурса"


def slots(s, norm):
    """The resource keys in the resource part of the norm (its filled slots)."""
    found = []
    for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/r_poz_c.dbf")):
        if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == norm:
            found += [k for k in (r["KOD"][i:i + 10] for i in range(0, len(r["KOD"]), 10)) if k.strip()]
    return found


def material_not_in(s, norm):
    """A material of collection С103 that the base holds and the norm does not use."""
    keys = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
            for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/o_poz.dbf"))}
    used = set(slots(s, norm))
    return next(c for c in (f"С103-{i:04d}" for i in range(1, 100))
                if basefiles.resource_key_g(c) in keys and basefiles.resource_key_g(c) not in used)


def current(grid, column):
    rows = grid.table.getSelectedRows()
    return grid.text(rows[0], column).strip() if len(rows) == 1 else None


def open_picker(s):
    s.menu("Правка", "Выбрать ресурс из списка...")
    picker = s.window(PICKER)
    return picker, w.Grid(w.find(picker, "table", PICKER))


def run(s):
    steps.open_base(s)
    positions = steps.positions(s)
    column = positions.column_of("Код норматива")
    norm = positions.text(1, column).strip()
    code = material_not_in(s, norm)
    before = slots(s, norm)
    with s.step(f"the norm {norm}"):
        s.click(positions.cell(1, column))
    with s.step(f"{code} typed with a Latin c"):
        picker, grid = open_picker(s)
        s.type("c" + code[1:])
        w.wait_until(lambda: current(grid, 0) == code, 10,
                     lambda: f"the list on {code} (it stands on {current(grid, 0)!r})")
    with s.step("Enter, Enter: the code taken"):
        s.key("Return")
        s.key("Return")
        s.no_window(PICKER)
        line = s.window(LINE)
        w.wait_until(lambda: w.text_of(w.labelled_by(line, "Код ресурса:")) == code, 5, "the code in the line editor")
        assert s.ini().get("ResursDialog_G", "FindKod_1") == code, "the code first in the chooser's history"
    with s.step("consumption 2.5, Добавить"):
        rash = w.labelled_by(line, "Расход:")
        s.click(rash)
        s.key("ctrl+a")
        s.type("2.5", shows=lambda typed: w.text_of(rash) == typed)
        s.click(w.find(line, "push button", "Добавить"))
        s.no_window(LINE, 20)
        key = basefiles.resource_key_g(code)
        w.wait_until(lambda: key in slots(s, norm), 10, f"{code} in the resource part of {norm}")
        assert len(slots(s, norm)) > len(before), "one resource more"
    with s.step("F3: a word of a name"):
        picker, grid = open_picker(s)
        w.wait_until(lambda: current(grid, 0) is not None, 10, "a current row")
        target = min(grid.rows - 1, 5)
        word = grid.text(target, 1).split()[-1]
        s.key("F3")
        s.type(word)
        s.key("Return")
        w.wait_until(lambda: word.lower() in (current(grid, 1) or "").lower(), 10,
                     lambda: f"a name with {word!r} (it stands on {current(grid, 1)!r})")
        written = slots(s, norm)
        s.key("Escape")
        s.no_window(PICKER)
        steps.no_dialog(s)
        assert slots(s, norm) == written, "Esc wrote nothing"
        assert s.ini().get("ResursDialog", "FindNameEdit") == word, "the searched name kept"
