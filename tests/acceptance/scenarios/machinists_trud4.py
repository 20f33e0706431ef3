"""Сервис > "Внести/изменить количество механизаторов в Trud_4 для машин" on
demo base G, undo switched on. Before the start the first machine's resource
part (one record, its crew) is made З1000-0001 × 2 alone. Every machine
stores TRUD_4 1 and the others' crews hold machinists' grades, so by the rule the
machine's TRUD_4 becomes 2 (one line "трудозатраты 1 изменены на 2.") and
every other machine with a TRUD_4 above 0 gets the line of the missing
З1000-0001. No question is asked; the text protocol is shown; one undo step,
named by the menu text, puts every byte of the base back."""

import os
import re

import basefiles
import steps
import window as w

ITEM = ("Сервис", "Внести/изменить количество механизаторов в Trud_4 для машин")
PROTOCOL = "Протокол"
HEADING = "Протокол замены количества механизаторов (Trud_4)"
# A free slot of a resource-part record of kind "G".
FREE_SLOT = bytes([0x20, 0x11, 0x11, 0x11, 0x11, 0x11, 0x20, 0x11, 0x11, 0x20])


def key(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    x = "Х".encode("cp866")
    first_row = "А".encode("cp866")
    prices = {key(r): basefiles.unpack(r["TRUD_4"]).strip()
              for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_x.dbf"))}
    walk = [key(r) for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
            if r["TIP"] == x and r["ROST"] == first_row]
    machine = next(k for k in walk if prices.get(k) == "1")
    parts = basefiles.table_path(folder, "ZEN/r_poz_c.dbf")
    own = [r for r in basefiles.live_records(parts) if key(r) == machine]
    assert len(own) == 1, "the machine's resource part is one record, its crew"
    z1000 = basefiles.resource_key_g("З1000-0001")
    basefiles.set_fields(parts, lambda r: r == own[0], {
        "TIP": machine[0:1], "SBOR": machine[1:4], "TABL": machine[4:7], "POZ": machine[7:10],
        "KOD": z1000 + FREE_SLOT * 5,
        "RASH_6": lambda size: basefiles.pack("2".ljust(12)) + bytes([0x11]) * (size - 6),
    })
    # One line a machine walked with a TRUD_4 that is not 0, the machine's its change.
    others = sum(1 for k in walk if k != machine and prices.get(k, "") not in ("", "0"))

    protocol = os.path.join(s.bin, "Kalmora", "protocol.txt")
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("the command"):
        s.menu(*ITEM)
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: "изменены на 2." in (w.text_of(text) or ""), 20, "the change in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    with open(protocol, "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    assert lines[:2] == [HEADING, ""], lines[:2]
    body = lines[2:-1]
    assert len(body) == others + 1, (len(body), others)
    changed = [line for line in body if re.fullmatch(r"\d+: Машина \S+: трудозатраты 1 изменены на 2\.", line)]
    assert len(changed) == 1, changed
    missing = [line for line in body if re.fullmatch(r"\d+: Машина \S+: трудозатраты 1 и при этом отсутствует "
                                                     r"З1000-0001\.", line)]
    assert len(missing) == others, (len(missing), others)
    assert [int(line.split(":")[0]) for line in body] == list(range(1, len(body) + 1))
    after = {key(r): basefiles.unpack(r["TRUD_4"]).strip()
             for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_x.dbf"))}
    assert after == {**prices, machine: "2"}, "only the machine's TRUD_4 is written"

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    steps.quit_program(s)
