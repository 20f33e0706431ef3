"""Действия > "Работа с НБ Ruvudoduv" > "4.1 Рассчитать цены материалов" >
"4.1.2 Составные показатели материалов" on demo G, regions 01 and 02 ticked in
the region chooser, Yes to the question. Only two materials have a ZSR percent
(the others none): the first, 1.2 % with 101.62 / 100 in region 01, has its
estimate price recalculated to 101.63 (ZSR back 1.20, transport 0.42, ZSR 1.21)
and is the protocol's one line; in region 02 its 104 / 80 add up (1.23, 22.77).
The second, 2 % with 104 / 80 in 01, adds up (2.04, 21.96). The command is one
undo step; then "9. Расчитать и внести в НБ процент ЗСР" derives 2.04 * 100 /
(80 + 21.96) = 2.0007 -> 2 and 1.21 * 100 / 100.42 = 1.2049 -> 0.75 for them,
and names a third material whose storage costs in region 01 are cleared first."""

import basefiles
import steps
import window as w

SPLIT = ("Действия", "Работа с НБ Ruvudoduv", "4.1 Рассчитать цены материалов",
         "4.1.2 Составные показатели материалов")
PERCENT = ("Действия", "Работа с НБ Ruvudoduv", "9. Расчитать и внести в НБ процент ЗСР")
HEADING = [
    "В результате определения заготовительно-складских расходов обратным счётом,",
    "из-за промежуточных округлений, данная величина может оказаться отличной от неё же,",
    "определённой прямым счётом. Чтобы избежать данного математического коллапса,",
    "в указанных ниже позициях была пересчитана сметная цена, а за основу взята величина ЗСР,",
    "получаемая при расчёте в прямом направлении (от отпускной к сметной).",
]


def key_of(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def code_of(key):
    """The printable code of a two-group resource key of kind "G" (basefiles.resource_key_g reversed)."""
    return (key[0:1].decode("cp866") + basefiles.unpack(key[1:4]).strip() + "-" +
            basefiles.unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip())


def price(text):
    return lambda size, text=text: basefiles.packed_price(text, size)


def value(record, field):
    return basefiles.unpack(record[field]).strip()


def run(s):
    steps.undo_on(s)
    prices = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")
    materials = [key_of(r) for r in basefiles.live_records(prices) if r["TIP"] == "С".encode("cp866")][:3]
    first, second, third = materials
    materials = materials[:2]
    assert code_of(first) == code_of(basefiles.resource_key_g(code_of(first))), code_of(first)
    basefiles.set_fields(prices, lambda r: True, {"STORE_PRC": price("")})
    basefiles.set_fields(prices, lambda r: key_of(r) == first,
                         {"STORE_PRC": price("1.2"), "C5_R01": price("101.62"), "TN5_R01": price("100"),
                          "C5_R02": price("104"), "TN5_R02": price("80")})
    basefiles.set_fields(prices, lambda r: key_of(r) == second,
                         {"STORE_PRC": price("2"), "C5_R01": price("104"), "TN5_R01": price("80")})
    # A third without storage costs in region 01.
    basefiles.set_fields(prices, lambda r: key_of(r) == third, {"STORE_R01": lambda size: b" " * size})
    assert basefiles.first_region(s.base_folder("G")) == "01"
    steps.open_base(s)

    with s.step("4.1.2 in regions 01 and 02"):
        s.menu(*SPLIT)
        steps.choose_regions(s, ["01", "02"])
        steps.answer(s, steps.box(s, "Рассчитать составные показатели цен материальных ресурсов?"), "Yes")
        window = s.window("Протокол", timeout=60)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: "101.62 -> 101.63" in (w.text_of(text) or ""), 30, "the line in the protocol")
        s.key("Escape")
        s.no_window("Протокол")
    line = f"1: У ресурса {code_of(first)} для района 01 пересчитана сметная цена 101.62 -> 101.63."
    lines = steps.protocol_lines(s)
    assert lines == HEADING + ["", line, ""], lines
    rows = {key_of(r): r for r in basefiles.live_records(prices)}
    expected = {
        first: {"C5_R01": "101.63", "TN5_R01": "100", "STORE_R01": "1.21", "TR_R01": "0.42",
                "C5_R02": "104", "TN5_R02": "80", "STORE_R02": "1.23", "TR_R02": "22.77"},
        second: {"C5_R01": "104", "TN5_R01": "80", "STORE_R01": "2.04", "TR_R01": "21.96"},
    }
    for key, fields in expected.items():
        got = {f: value(rows[key], f) for f in fields}
        assert got == fields, (code_of(key), got)
    steps.undo_step(s, SPLIT[-1])

    with s.step("9. the ZSR percent"):
        s.menu(*PERCENT)
        steps.answer(s, steps.box(s, "Расчитать и внести в НБ процент ЗСР?"), "Yes")
        # The material without ZSR cost is a line.
        s.window("Протокол", timeout=60)
        s.key("Escape")
        s.no_window("Протокол")
        lines = [line for line in steps.protocol_lines(s) if line]
        assert lines and all(line.endswith(" у ресурса не внесен один или несколько составных показателей цен")
                             for line in lines), lines
        assert not any(code_of(k) + " " in line for k in materials for line in lines), lines
        assert any(code_of(third) + " " in line for line in lines), lines
        steps.undo_step(s, PERCENT[-1])
        rows = {key_of(r): r for r in basefiles.live_records(prices)}
        assert value(rows[first], "STORE_PRC") == "0.75", value(rows[first], "STORE_PRC")
        assert value(rows[second], "STORE_PRC") == "2", value(rows[second], "STORE_PRC")
    steps.quit_program(s)
