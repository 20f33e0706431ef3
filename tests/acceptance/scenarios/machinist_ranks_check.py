"""Пр&оверка > "Проверить таблицу разрядов машинистов (meh_rzrd.dbf)..." on
demo base G: region 01-Т ticked in "Выбор районов", no calculation
parameters asked, "Параметры расчета зарплаты механизаторов" shows
"Проверить" without the group "Параметры", Yes to rounding the first-rank
rate. The protocol window shows the four kinds of findings of the demo's
table (a machine without a row, a row without ranks, counts against TRUD_4,
a row of a machine the base lacks), protocol_zpm.txt holds them numbered, and
no byte of the base changed."""

import basefiles
import steps
import window as w
from calc_indices import CHOOSER

ITEM = "Проверить таблицу разрядов машинистов (meh_rzrd.dbf)..."
DIALOG = "Параметры расчета зарплаты механизаторов"
ROUND = "Округлять з/п механизатора 1-го разряда?"
PROTOCOL = "Протокол"
FOUND = (
    "1: У кода Х91-0002 не совпадают TRUD_4 в таблице разрядов машинистов и НБ (2 и 1)\r\n",
    ": Код Х91-0004 отсутствует в таблице разрядов машинистов, при этом количество машинистов в НБ (TRUD_4) = 1\r\n",
    ": Код Х91-0005 не рассчитан в таблице разрядов машинистов\r\n",
    ": Код Х91-9999 отсутствует в номенклатуре НБ\r\n",
)


def run(s):
    steps.open_on_current_prices(s, "01-Т")
    folder = s.base_folder("G")
    pristine = basefiles.tables(folder)
    caption = s.main.name.split(":")[0]

    with s.step("regions"):
        s.menu("Проверка", ITEM)
        chooser = s.window(CHOOSER)
        steps.tick_region(s, chooser, "01-Т")
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)

    with s.step("check"):
        dialog = s.window(DIALOG)
        assert not w.find_all(dialog, "check box", "Рассчитывать эксплуатацию машин", showing_only=True), \
            "the parameters shown in a check"
        s.click(w.find(dialog, "push button", "Проверить"))
        s.no_window(DIALOG)
        steps.answer(s, steps.box(s, ROUND, caption=caption), "Yes")

    with s.step("protocol"):
        protocol = s.window(PROTOCOL, timeout=60)
        shown = w.find(protocol, "text", "Текст протокола")
        w.wait_until(lambda: "Х91-9999" in (w.text_of(shown) or ""), 10,
                     lambda: f"the protocol's text (it shows {w.text_of(shown)!r})")
        with open(basefiles.table_path(s.bin, "Kalmora/protocol_zpm.txt"), "rb") as f:
            written = f.read().decode("cp1251")
        heading, _, body = written.partition("\r\n\r\n")
        assert heading.startswith("Протокол расчета зарплаты механизаторов по таблице разрядов: "), heading
        assert heading.lower().endswith("meh_rzrd.dbf"), heading
        for line in FOUND:
            assert line in body, f"{line!r} not in the protocol"
        numbers = [int(line.split(":")[0]) for line in body.split("\r\n") if line]
        assert numbers == list(range(1, len(numbers) + 1)), numbers[:10]
        s.key("Escape")
        s.no_window(PROTOCOL)
        assert basefiles.tables(folder) == pristine, "the check wrote the base"
    steps.quit_program(s)
