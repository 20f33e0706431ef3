"""Действия > "Закрыть сборник..." in the first region (a base-price one):
the parameters dialog starts on the current collection; "Принять" closes its
rates for every base-price region (the price file of unit rates changes) and
ends with the completion box or the protocol; Правка > Отменить brings every
byte back."""

import basefiles
import steps
import window as w

TITLE = "Параметры закрытия сборников"
ITEM = "Закрыть сборник..."
DONE = "Закрытие текущего сборника завершено."


def price_bytes(s):
    folder = s.base_folder("G")
    return {name: open(basefiles.table_path(folder, name), "rb").read()
            for name in ("ZEN/z_poz_e.dbf", "ZEN/r_poz_c.dbf")}


def finished(s):
    """The completion box (answered), or the protocol window (closed)."""
    title = s.main.name.split(":")[0]
    for a in w.children(s.app):
        if not w.showing(a):
            continue
        if a.name == title and any(DONE in w.text_of(l) for l in w.find_all(a, "label")):
            return "box"
        if a.name == "Протокол":
            return "protocol"
    return None


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    before = price_bytes(s)
    with s.step("the parameters: the current collection, accepted"):
        s.menu("Действия", ITEM)
        dialog = s.window(TITLE)
        current = [r for r in w.find_all(dialog, "radio button") if r.name.startswith("Текущий сборник ")]
        assert current and w.checked(current[0]), "closing starts on the current collection (its code shown)"
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(TITLE)
    with s.step("the end of the run"):
        how = w.wait_until(lambda: finished(s), 60, "the completion box or the protocol")
        s.key("Return" if how == "box" else "Escape")
        after = price_bytes(s)
        assert after["ZEN/z_poz_e.dbf"] != before["ZEN/z_poz_e.dbf"], "the closed prices were written"
    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: price_bytes(s) == before, 20, "every byte back")
    steps.quit_program(s)
