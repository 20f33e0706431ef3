"""Действия > "Внесение коэффициентов приведения..." on demo base M: the
question answered Yes, every used slot of r_poz_c.dbf gets the coefficient of
its unit pair (1.0 where the slot's unit is the resource's own), the empty
slots the packed empty text, the closing box; Правка > Отменить brings every
byte of r_poz_c.dbf back."""

import basefiles
import steps
import window as w

BASE_M = "Демонстрационная база МТСН"
ITEM = "Внесение коэффициентов приведения цен ресурсов для разных единиц измерения"
QUESTION = "Внести коэффициенты приведения цен ресурсов для разных единиц измерения?"
DONE = "Процедура внесения коэффициентов приведения закончена."
def parts_path(s):
    return basefiles.table_path(s.base_folder("M"), "ZEN/r_poz_c.dbf")


def file_bytes(s):
    with open(parts_path(s), "rb") as f:
        return f.read()


def upper_key(key):
    return key[:1].decode("cp866").upper().encode("cp866") + key[1:]


def own_units(s):
    """KEI of every position's main row, by its stored key."""
    main_row = "А".encode("cp866")
    return {upper_key(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]): r["KEI"]
            for r in basefiles.live_records(basefiles.table_path(s.base_folder("M"), "ZEN/o_poz.dbf"))
            if r["ROST"] == main_row}


def slots(s):
    """(code, unit, coefficient text) of every slot, "" code for a free one."""
    out = []
    for r in basefiles.live_records(parts_path(s)):
        kod, kei, kpriv = r["KOD"].ljust(60), r["R_KEI"].ljust(12), r["R_KPRIV"].ljust(30)
        for j in range(6):
            code = kod[10 * j:10 * j + 10]
            out.append(("" if code[:1] == b" " else code, kei[2 * j:2 * j + 2],
                        basefiles.unpack(kpriv[5 * j:5 * j + 5]).strip()))
    return out


def run(s):
    steps.undo_on(s)
    s.start()
    steps.accept_user(s)
    steps.choose_base(s, BASE_M)
    steps.choose_rayon(s)
    with s.step("the first collection"):
        dialog = s.window(steps.SBORNIK_DIALOG)
        g = w.Grid(w.find(dialog, "tree", "Сборники"))
        s.click(g.cell(1, 0))
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
    steps.wait_positions(s)
    before = file_bytes(s)
    assert any(text == "0.5" for _, _, text in slots(s)), "the demo base holds coefficients to recompute"

    with s.step("the command"):
        s.menu("Действия", ITEM)
        steps.answer(s, steps.box(s, QUESTION, caption=s.main.name.split(":")[0]), "Yes")
        steps.answer(s, steps.box(s, DONE, caption=s.main.name.split(":")[0]), "Ok")
    with s.step("every slot recomputed"):
        units = own_units(s)
        after = slots(s)
        assert file_bytes(s) != before, "r_poz_c.dbf did not change"
        for code, kei, text in after:
            if not code:
                assert text == "", f"a free slot holds {text!r}"
                continue
            assert text and float(text) > 0 and len(text) <= 10, f"{code!r}: {text!r}"
            if units.get(upper_key(code)) == kei:
                assert text == "1.0", f"{code!r} in its own unit has {text!r}"
    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == before, 15, "r_poz_c.dbf as it was")
