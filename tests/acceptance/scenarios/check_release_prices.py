"""Пр&оверка > "Проверить цены ресурсов" > "Единая отпускная цена для всех
районов" on demo base G, the book of collections shown: regions 01, 02 and 03
ticked in "Выбор районов"; the protocol window shows, and protocol.txt lists,
in key order, every closed material whose release prices TN5_R01..03 in
z_poz_c.dbf differ, read from the tables here. The material С101-0001 is
given the same release price in the three regions before the start and is
not listed. The base is not written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить цены ресурсов", "Единая отпускная цена для всех районов")
HEADING = "Протокол проверки единой отпускной цены для выбранных районов."
PROTOCOL = "Протокол"
REGIONS = ("01", "02", "03")
EQUAL = "С101-0001"


def material_code(key):
    return (key[0:1].decode("cp866") + basefiles.unpack(key[1:4]).strip() + "-" +
            basefiles.unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip())


def expected(folder):
    first, material = "А".encode("cp866"), "С".encode("cp866")
    keys = sorted(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
                  for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
                  if r["ROST"] == first and r["TIP"] == material)
    prices = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r
              for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_c.dbf"))}
    lines = []
    for k in keys:
        p = prices.get(k)
        release = [float(basefiles.unpack(p["TN5_R" + g]).strip() or 0) for g in REGIONS] if p else [0.0]
        if max(release) - min(release) > 1e-6:
            lines.append(f"{len(lines) + 1}: {material_code(k)} разная отпускная цена.")
    return lines


def run(s):
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ZEN/z_poz_c.dbf")
    key = basefiles.resource_key_g(EQUAL)
    basefiles.set_fields(path, lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key,
                         {"TN5_R" + g: (lambda size: basefiles.packed_price("123.45", size)) for g in REGIONS})
    lines = expected(folder)
    assert len(lines) > 10 and not any(f" {EQUAL} " in line for line in lines), lines[:3]
    check_regions(s, folder, ITEM, HEADING, lines)


def check_regions(s, folder, item, heading, lines):
    """The base opened, the check of `item` run over REGIONS from the menu, its protocol read in
    the protocol window and in protocol.txt: `heading`, then `lines`. The base is not written."""
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the check over regions 01, 02, 03"):
        s.menu(*item)
        steps.choose_regions(s, REGIONS)
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: lines[-1] in (w.text_of(text) or ""), 30, f"{lines[-1]!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    written = steps.protocol_lines(s)
    assert written == [heading] + lines + [""], (written[:4], lines[:2])
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
