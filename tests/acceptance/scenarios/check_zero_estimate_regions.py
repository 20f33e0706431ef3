"""Пр&оверка > "Проверить цены ресурсов" > "Ненулевые сметные цены для всех
районов при наличии цены хотя бы в одном" on demo base G whose material
С101-0001 is given the estimate price 0 in region 02 before the start:
regions 01, 02 and 03 ticked in "Выбор районов"; protocol.txt lists, in key
order and region by region, every closed material priced in one of the three
regions and zero (below 1e-6) in another, as the tables read here give them,
the planted line among them. The base is not written."""

import basefiles
from check_release_prices import REGIONS, check_regions, material_code

ITEM = ("Проверка", "Проверить цены ресурсов", "Ненулевые сметные цены для всех районов при наличии цены хотя бы в одном")
HEADING = "Протокол проверки ненулевых сметных цен материальных ресурсов для выбранных районов."
CODE = "С101-0001"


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
        if not p:
            continue
        estimate = [float(basefiles.unpack(p["C5_R" + g]).strip() or 0) for g in REGIONS]
        if any(abs(v) >= 1e-6 for v in estimate):
            for g, v in zip(REGIONS, estimate):
                if abs(v) < 1e-6:
                    lines.append(f"{len(lines) + 1}: {material_code(k)} у района {g} нулевая сметная цена.")
    return lines


def run(s):
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ZEN/z_poz_c.dbf")
    key = basefiles.resource_key_g(CODE)
    basefiles.set_fields(path, lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key,
                         {"C5_R02": lambda size: basefiles.packed_price("0", size)})
    lines = expected(folder)
    assert any(line.endswith(f": {CODE} у района 02 нулевая сметная цена.") for line in lines), lines
    check_regions(s, folder, ITEM, HEADING, lines)
