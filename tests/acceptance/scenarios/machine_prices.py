"""Действия > "Работа с НБ Ruvudoduv" > "4.2 Рассчитать машины" > "4.2.1
Рассчитать цены машин" on demo base G: regions 01-Т and 02-Т (51 and 52)
ticked in "Выбор районов", Yes to the question, "Расчет закончен.". Every
machine but those of the transport collection Х310 then costs its
machinists' wage and parts in 51 and 52 (C3_X of ZEN\\z_poz_x.dbf); the other
regions and the Х310 rows are as they were. Правка > Отменить brings every
table back."""

import basefiles
import steps
import window as w
from calc_indices import CHOOSER

PATH = ("Действия", "Работа с НБ Ruvudoduv", "4.2 Рассчитать машины", "4.2.1 Рассчитать цены машин")
QUESTION = "Рассчитать цены машин?"
DONE = "Расчет закончен."
PARTS = ("AMORT_X", "RTO_X", "ZAMENA_X", "SMAZKA_X", "ZPB_X", "BENZ_X", "DT_X", "ELECT_X", "AIR_X", "HYDRA_X",
         "NR_X", "SP_X")


def number(data):
    """A packed price; a field never written (blanks) holds none."""
    t = basefiles.unpack(data.rstrip(b" ")).strip()
    return float(t) if t else 0.0


def transport(r):
    return r["TIP"].decode("cp866") == "Х" and basefiles.unpack(r["SBOR"]).strip() == "310"


def run(s):
    steps.undo_on(s)
    steps.open_on_current_prices(s, "01-Т")
    machines = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_x.dbf")
    pristine = basefiles.tables(s.base_folder("G"))
    before = basefiles.live_records(machines)
    assert any(abs(number(r["C3_X51"]) - number(r["C4_X51"]) - sum(number(r[p + "51"]) for p in PARTS)) > 0.005
               for r in before if not transport(r)), "prices to recompute"

    caption = s.main.name.split(":")[0]
    with s.step("the command"):
        s.menu(*PATH)
        chooser = s.window(CHOOSER)
        for code in ("01-Т", "02-Т"):
            steps.tick_region(s, chooser, code)
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)
        steps.answer(s, steps.box(s, QUESTION, caption=caption), "Yes")
        steps.answer(s, steps.box(s, DONE, caption=caption, timeout=60), "Ok")

    with s.step("the machine-hour prices"):
        after = basefiles.live_records(machines)
        assert len(after) == len(before)
        for old, new in zip(before, after):
            if transport(old):
                assert new == old, "a machine of Х310"
                continue
            for region in ("51", "52"):
                want = number(new["C4_X" + region]) + sum(number(new[p + region]) for p in PARTS)
                assert abs(number(new["C3_X" + region]) - want) < 0.005, (old["POZ"], region)
            for field in new:
                if not field.endswith(("51", "52")):
                    assert new[field] == old[field], field

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(s.base_folder("G")) == pristine, 30, "every table as it was")
    steps.quit_program(s)
