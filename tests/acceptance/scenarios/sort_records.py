"""Действия > "Сортировка записей в таблицах НБ" on demo base G, undo switched
on. Before the start the records of ZEN/o_poz.dbf and ZEN/r_poz_c.dbf are
written back in reverse order (raw bytes), their index files removed. The command runs under its
progress window and the base opens again with the collection choice; read
with dbfread, o_poz.dbf lies in the order of TIP, SBOR, TABL, POZ, ROST with
the same records as before, and the resource part in the order of its
positions with the same resources a position in code order. No record falls
off a walk, so no protocol. One undo step, named by the menu text, puts every
byte of the tables back."""

import os
import struct

import basefiles
import steps
import window as w

ITEM = ("Действия", "Сортировка записей в таблицах НБ")
EMPTY_SLOT = bytes([0x20, 0x11, 0x11, 0x11, 0x11, 0x11, 0x20, 0x11, 0x11, 0x20])


def reverse_records(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    count, header, size = struct.unpack_from("<IHH", data, 4)
    rows = [bytes(data[header + i * size:header + (i + 1) * size]) for i in range(count)]
    for i, row in enumerate(reversed(rows)):
        data[header + i * size:header + (i + 1) * size] = row
    with open(path, "wb") as f:
        f.write(data)


def key(record, fields):
    return b"".join(record[f] for f in fields)


def resources(rows):
    """Each position's non-blank slots (code, consumption), in code order."""
    out = {}
    for r in rows:
        kod, rash = r["KOD"].ljust(60), r["RASH_6"].ljust(36)
        for i in range(6):
            if kod[i * 10:i * 10 + 10] != EMPTY_SLOT:
                out.setdefault(key(r, ("TIP", "SBOR", "TABL", "POZ")), []).append(
                    (kod[i * 10:i * 10 + 10], rash[i * 6:i * 6 + 6]))
    return {k: sorted(v) for k, v in out.items()}


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    positions = basefiles.table_path(folder, "ZEN/o_poz.dbf")
    parts = basefiles.table_path(folder, "ZEN/r_poz_c.dbf")
    for path in (positions, parts):
        reverse_records(path)
        # Their index files no longer match: the opening builds them again.
        for name in os.listdir(os.path.dirname(path)):
            if name.lower() == os.path.basename(path).lower()[:-4] + ".mdx":
                os.remove(os.path.join(os.path.dirname(path), name))
    order = ("TIP", "SBOR", "TABL", "POZ", "ROST")
    rows = basefiles.live_records(positions)
    assert [key(r, order) for r in rows] != sorted(key(r, order) for r in rows), "the fixture is out of order"
    slots = resources(basefiles.live_records(parts))

    protocol = os.path.join(s.bin, "Kalmora", "protocol.txt")
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("the command"):
        s.menu(*ITEM)
    steps.choose_collection(s, "Е01")
    steps.wait_positions(s)

    after = basefiles.live_records(positions)
    assert [key(r, order) for r in after] == sorted(key(r, order) for r in rows), "o_poz.dbf in key order"
    assert sorted(tuple(sorted(r.items())) for r in after) == sorted(tuple(sorted(r.items())) for r in rows)
    repacked = basefiles.live_records(parts)
    position = ("TIP", "SBOR", "TABL", "POZ")
    assert [key(r, position) for r in repacked] == sorted(key(r, position) for r in repacked)
    assert resources(repacked) == slots, "the same resources a position"
    for r in repacked:
        codes = [c for c in (r["KOD"][i * 10:i * 10 + 10] for i in range(6)) if c != EMPTY_SLOT]
        assert codes == sorted(codes), codes
    assert not os.path.exists(protocol), "no protocol"

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the tables back")
    steps.quit_program(s)
