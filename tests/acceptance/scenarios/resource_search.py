"""The search of a resource in the resource parts of the whole base ("Вся база") lists
every norm whose resource part holds the resource, open or closed, as a scan
of r_poz_c.dbf finds them."""

import basefiles
import steps
import window as w

DIALOG = "Поиск ресурса в ресурсной части расценок"
CODE = "С103-0015"


def norms_holding(folder, code):
    """The codes of the norms whose resource part names the resource in any slot, letter case ignored."""
    wanted = {basefiles.resource_key_g(code[0].upper() + code[1:]),
              basefiles.resource_key_g(code[0].lower() + code[1:])}
    found = set()
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")):
        slots = [r["KOD"][i:i + 10] for i in range(0, len(r["KOD"]), 10)]
        if wanted & set(slots):
            found.add(basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]))
    return found


def run(s):
    expected = norms_holding(s.base_folder("G"), CODE)
    s.log(f"{len(expected)} norms hold {CODE} in the file")
    assert len(expected) > 5, f"the demo base should use {CODE} in several norms: {sorted(expected)}"
    steps.open_base(s)
    with s.step("the search dialog"):
        s.menu("Поиск", "Поиск ресурса в ресурсной части расценок...")
        dialog = s.window(DIALOG)
        box = w.labelled_by(dialog, "Шифр:")
        s.click(box)
        s.key("ctrl+a")
        s.type(CODE)
    with s.step("Вся база"):
        s.click(w.find(dialog, "push button", "Вся база"))
        s.no_window(DIALOG, 30)
    with s.step("the results"):
        results = s.window("Результаты поиска")
        grid = w.Grid(w.find(results, "table", "Результаты поиска"))
        column = grid.column_of("Код нормы")
        listed = {t.strip() for t in grid.column_texts(column)} - {""}
        missing, extra = sorted(expected - listed), sorted(listed - expected)
        assert not missing and not extra, (f"{len(listed)} norms listed, {len(expected)} hold {CODE} in the file; "
                                           f"not listed {missing[:8]}..., listed without it {extra[:8]}")
