"""Действия > "Открыть/закрыть ресурсы...": one resource code made accounted
in the rates of the list, with the protocol: the protocol window shows one line
a slot that changed, the resource parts hold the code with its upper-case
letter where it was lower case and nothing else changed; Правка > Отменить
brings every record back."""

import os

import basefiles
import steps
import window as w

TITLE = "Открыть/закрыть ресурсы"
ITEM = "Открыть/закрыть ресурсы..."
CODE = "С102-0004"


def parts(s):
    path = basefiles.table_path(s.base_folder("G"), "ZEN/r_poz_c.dbf")
    return [(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"], r["KOD"].ljust(60)) for r in basefiles.live_records(path)]


def slots(kod):
    return [kod[i:i + 10] for i in range(0, 60, 10)]


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    upper = basefiles.resource_key_g(CODE)
    lower = "с".encode("cp866") + upper[1:]
    before = parts(s)
    assert any(lower in slots(kod) for _, kod in before), f"the demo base holds {CODE} not accounted somewhere"
    with s.step("the dialog: the code, accounted, with the protocol"):
        s.menu("Действия", ITEM)
        dialog = s.window(TITLE)
        s.click(w.find(dialog, "radio button", "Шифр ресурса:"))
        s.click(w.find(dialog, "text", "Шифр ресурса"))
        s.key("ctrl+a")
        s.type(CODE)
        protocol = w.find(dialog, "check box", "Формировать протокол")
        if not w.checked(protocol):
            s.click(protocol)
            w.wait_until(lambda: w.checked(protocol), 5, "the protocol box ticked")
        s.click(w.find(dialog, "radio button", "учтенным(и) (С, Х, З)"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(TITLE)
    with s.step("the protocol and the resource parts"):
        s.window("Протокол")
        after = parts(s)
        changed = 0
        assert [k for k, _ in after] == [k for k, _ in before], "the same records"
        for (_, was), (_, now) in zip(before, after):
            for a, b in zip(slots(was), slots(now)):
                if a != b:
                    assert (a, b) == (lower, upper), f"only {CODE} made accounted: {a!r} -> {b!r}"
                    changed += 1
        assert changed > 0, "some slot changed"
        text = open(os.path.join(s.bin, "Kalmora", "protocol.txt"), "rb").read().decode("cp1251")
        lines = text.split("\r\n")[:-1]
        assert len(lines) == changed, f"{changed} slots changed, the protocol lists {len(lines)}"
        assert lines[0].startswith("1: В расценке ") and lines[0].endswith(f" ресурс с102-0004 заменен на {CODE}"), \
            lines[0]
        s.key("Escape")
        s.no_window("Протокол")
    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: parts(s) == before, 10, "every record back")
    steps.quit_program(s)
