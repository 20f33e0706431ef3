"""An enlarged norm of demo G in a base of enlarged norms (nb.ini NCS=1):
"Н11" added with 5 through "Добавить ресурс...", then a material of the
resource grid made other from its context menu ("Сделать ресурс прочим...",
Yes): it leaves ZEN\\r_poz_c.dbf, appears in UKRUP\\prochie.dbf with its code
and consumption, and "Н11" gets the new percentage. Then "Прочие ресурсы..."
from the same menu, the material's row, "Сделать ресурс ценообразующим..."
from the dialog's context menu, Yes: the material is back in the resource
part with its consumption, gone from prochie.dbf, and "Н11" is 5 again."""

import basefiles
import steps
import window as w

LINE = "Добавление ресурса"
ITEM = "Сделать ресурс прочим..."
NORM_TIP = "У".encode("cp866")


def nb_ini_ncs_on(s):
    path = basefiles.table_path(s.base_folder("G"), "nb.ini")
    with open(path, "rb") as f:
        text = f.read()
    assert b"NCS=0" in text, "demo G is not a base of enlarged norms"
    with open(path, "wb") as f:
        f.write(text.replace(b"NCS=0", b"NCS=1"))


def part(s, norm):
    """(resource code key, consumption) of the norm's filled slots, in order."""
    out = []
    for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/r_poz_c.dbf")):
        if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) != norm:
            continue
        rash_field = next(n for n in r if n.startswith("RASH"))
        width = len(r[rash_field]) // 6
        for k in range(6):
            slot = r["KOD"][k * 10:(k + 1) * 10]
            if slot[:1] not in (b"", b" "):
                out.append((slot, basefiles.unpack(r[rash_field][k * width:(k + 1) * width]).strip()))
    return out


def others(s, norm):
    path = basefiles.table_path(s.base_folder("G"), "UKRUP/prochie.dbf")
    return [(basefiles.oem(r["KOD_R"]).strip(), basefiles.oem(r["RASH"]).strip())
            for r in basefiles.live_records(path)
            if basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == norm]


def run(s):
    nb_ini_ncs_on(s)
    steps.open_base(s, collection="У01")
    positions = steps.positions(s)
    column = positions.column_of("Код норматива")
    norm = positions.text(0, column).strip()
    with s.step(f"the norm {norm}"):
        s.click(positions.cell(0, column))
        grid = w.Grid(steps.main_grid(s, "Ресурсная часть"))
        w.wait_until(lambda: grid.rows > 1, 10, "the resource part shown")

    with s.step("Н11 added with 5"):
        s.menu("Правка", "Добавить ресурс...")
        line = s.window(LINE)
        code = w.labelled_by(line, "Код ресурса:")
        s.click(code)
        s.key("ctrl+a")
        s.type("Н11")
        rash = w.labelled_by(line, "Расход:")
        s.click(rash)
        s.key("ctrl+a")
        s.type("5", shows=lambda typed: w.text_of(rash) == typed)
        s.click(w.find(line, "push button", "Добавить"))
        s.no_window(LINE, 20)
        w.wait_until(lambda: any(r == "5" and k[:1] == "Н".encode("cp866") for k, r in part(s, norm)), 10,
                     lambda: f"Н11 in {norm}: {part(s, norm)}")

    before = part(s, norm)
    had = others(s, norm)
    grid = w.Grid(steps.main_grid(s, "Ресурсная часть"))
    material_row = next(r for r in range(grid.rows) if grid.text(r, 0).strip().startswith("С"))
    material = grid.text(material_row, 0).strip()
    material_rash = grid.text(material_row, 2).strip()
    with s.step(f"{material} made other"):
        # The grid stands on the new line at its end: into the grid there,
        # back to the top by keys, down to the material.
        s.click(grid.cell(grid.rows - 1, 0))
        s.key("ctrl+Home")
        for _ in range(material_row - 1):
            s.key("Down")
        steps.settle(0.5)
        s.click(grid.cell(material_row, 0))
        with s.popup():
            s.click(grid.cell(material_row, 0), button=3)
        # The popup menu is not on the accessibility bus: the item is the one
        # above its last, "Прочие ресурсы...".
        s.key("Up")
        s.key("Up")
        s.key("Return")
        question = steps.box(s, f"Сделать ресурс {material} прочим?")
        yes = [b for b in w.find_all(question, "push button") if b.name.replace("&", "") in ("Yes", "Да")]
        s.click(yes[0])
        key = basefiles.resource_key_g(material)
        w.wait_until(lambda: all(k != key for k, _ in part(s, norm)), 15,
                     lambda: f"{material} gone from {norm}: {part(s, norm)}")
        assert others(s, norm) == had + [(material, material_rash)], others(s, norm)
        h11 = [r for k, r in part(s, norm) if k[:1] == "Н".encode("cp866")]
        assert len(h11) == 1 and h11[0] not in ("5", ""), (h11, before)
        assert len(part(s, norm)) == len(before) - 1

    with s.step(f"{material} made price-forming again"):
        # The lowest line the grid shows, whichever it is.
        x, y, _, height = w.extents(steps.main_grid(s, "Ресурсная часть"))
        s.click_at(x + 40, y + height - 8)
        steps.settle(0.5)
        with s.popup():
            s.click_at(x + 40, y + height - 8, button=3)
        s.key("Up")
        s.key("Return")
        dialog = s.window("Прочие ресурсы")
        table = w.find(dialog, "table", "Прочие ресурсы")
        row = steps.grid_row(table, 1, material)
        s.click(w.Grid(table).cell(row, 1))
        steps.settle(0.5)
        with s.popup():
            s.click(w.Grid(table).cell(row, 1), button=3)
        s.key("Down")
        s.key("Return")
        question = steps.box(s, f"Сделать ресурс {material} ценообразующим?")
        yes = [b for b in w.find_all(question, "push button") if b.name.replace("&", "") in ("Yes", "Да")]
        s.click(yes[0])
        s.no_window("Прочие ресурсы", 15)
        w.wait_until(lambda: any(k == key for k, _ in part(s, norm)), 15,
                     lambda: f"{material} back in {norm}: {part(s, norm)}")
        assert others(s, norm) == had, others(s, norm)
        assert (key, material_rash) in part(s, norm), part(s, norm)
        h11 = [r for k, r in part(s, norm) if k[:1] == "Н".encode("cp866")]
        assert h11 == ["5"], h11
