"""Ctrl+R ("Замена/удаление ресурса в сборнике...", menu "Поиск") on demo base G in collection Е01:
С101-0001 replaced by С101-0002 with the protocol. The protocol names each slot of a norm of
Е01 that held it, in one running sequence and no heading; the history holds one "З" record a
slot; the norms of other collections keep С101-0001; one undo takes it all back."""

import basefiles
import steps
import window as w

OLD, NEW = "С101-0001", "С101-0002"


def slots_holding(folder, code, collection):
    """(norm code, slot) of every slot of the norms of the collection holding the code, either case."""
    wanted = {basefiles.resource_key_g(code[0].upper() + code[1:]),
              basefiles.resource_key_g(code[0].lower() + code[1:])}
    found = []
    for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")):
        norm = basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
        if not norm.startswith(collection):
            continue
        for i in range(0, len(r["KOD"]), 10):
            if r["KOD"][i:i + 10] in wanted:
                found.append((norm, r["KOD"][i:i + 10]))
    return found


def run(s):
    folder = s.base_folder("G")
    expected = slots_holding(folder, OLD, "Е01")
    assert len(expected) > 1, expected
    elsewhere = {c for c in basefiles.norms_holding(folder, OLD) if not c.startswith("Е01")}
    assert elsewhere, "no norm of another collection holds the material"
    steps.undo_on(s)
    steps.open_base(s)
    pristine = basefiles.tables(folder)

    steps.replace_in_collection(s, OLD, NEW)

    lines = steps.protocol_lines(s)
    assert lines[-1] == "", lines[-3:]
    assert len(lines) - 1 == len(expected), (len(lines) - 1, len(expected))
    for n, line in enumerate(lines[:-1], 1):
        assert line.startswith(f"{n}: В расценке Е01"), line
        assert line.endswith(f"{OLD} заменен на {NEW}") or line.endswith(
            f"{OLD[0].lower()}{OLD[1:]} заменен на {NEW[0].lower()}{NEW[1:]}"), line
    history = basefiles.live_records(basefiles.table_path(folder, "ZEN/r_zamena.dbf"))
    assert [basefiles.oem(r["STATUS"]) for r in history] == ["З"] * len(expected), len(history)
    assert not slots_holding(folder, OLD, "Е01"), "Е01 still holds the material"
    assert elsewhere <= basefiles.norms_holding(folder, OLD), "another collection was changed"

    with s.step("Правка > Отменить"):
        steps.undo_step(s, "Замена/удаление ресурса в сборнике...")
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == pristine, 20, "every byte back")
    steps.quit_program(s)
