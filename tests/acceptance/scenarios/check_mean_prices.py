"""Пр&оверка > "Проверить цены ресурсов" > "Среднее арифметически для
районов" on demo base G whose material С101-0001 is given the estimate price
999999 in region 03 before the start: regions 01, 02, 03 ticked, 20 typed in
"Ввод значения"; the protocol gives for С101-0001 the centre (the mean of the
three prices, read from z_poz_c.dbf here) and region 03 with its deviation.
The percentage comes back in the box at the next run, which is cancelled.
The base is not written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить цены ресурсов", "Среднее арифметически для районов")
PROTOCOL = "Протокол"
INPUT = "Ввод значения"
REGIONS = ("01", "02", "03")
CODE = "С101-0001"


def float_to_str(v):
    return "" if v == 0 else ("%.7f" % v).rstrip("0").rstrip(".")


def run(s):
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ZEN/z_poz_c.dbf")
    key = basefiles.resource_key_g(CODE)
    basefiles.set_fields(path, lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key,
                         {"C5_R03": lambda size: basefiles.packed_price("999999", size)})
    record = [r for r in basefiles.live_records(path) if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key][0]
    prices = [float(basefiles.unpack(record["C5_R" + g]).strip()) for g in REGIONS]
    centre = sum(prices) / 3
    regions = {r["RAYON"].decode().strip(): r["KOD_RAYON"].decode("cp866").strip()
               for r in basefiles.live_records(basefiles.table_path(folder, "rayon.dbf"))}
    # 999999 is far above the band of ±20 % around the mean; the other two below it.
    listed = [(g, v) for g, v in zip(REGIONS, prices) if not (centre * 0.8 <= v <= centre * 1.2)]
    assert ("03", 999999.0) in listed, listed
    block = [f"Ресурс {CODE}. Средняя цена {centre:.2f}"] + [
        "   Район " + regions[g].ljust(10) + " | " + float_to_str(v).ljust(21) + " | " +
        f"{abs(v - centre) / abs(centre) * 100:.2f}%" for g, v in listed]
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the check over regions 01, 02, 03 at 20 %"):
        s.menu(*ITEM)
        steps.choose_regions(s, REGIONS)
        s.window(INPUT)
        s.key("ctrl+a")
        s.type("20")
        s.key("Return")
        s.no_window(INPUT)
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: "Количество несоответствующих ресурсов:" in (w.text_of(text) or ""), 60, "the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    lines = steps.protocol_lines(s)
    assert lines[0] == "Протокол проверки соответствия цен ресурсов среднее арифметически.", lines[0]
    assert lines[1] == "" and lines[2].startswith("Ресурс "), lines[:3]
    at = lines.index(block[0])
    assert lines[at:at + len(block)] == block, (lines[at:at + len(block) + 1], block)

    with s.step("the percentage comes back"):
        s.menu(*ITEM)
        steps.choose_regions(s, REGIONS)
        box = s.window(INPUT)
        edit = w.find(box, "text")
        assert w.text_of(edit) == "20", w.text_of(edit)
        s.key("Escape")
        s.no_window(INPUT)
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
