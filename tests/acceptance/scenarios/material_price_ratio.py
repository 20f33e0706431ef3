"""Действия > "Автоматически рассчитать средние цены на основе индексов" >
"Сметную цену материалов по соотношению отпускная (тек.)/отпускная (баз.)" on
demo base G opened in the current-price region 51 ("01-Т" in the chooser): the question names region
51 and its base-price region 01, overwrite is answered Yes, the closing box
names the count. Every material's C5_R51 of ZEN\\z_poz_c.dbf is then its
TN5_R51 times C5_R01/TN5_R01 rounded to cents, every TN5_R51 is byte for byte
as it was; Правка > Отменить brings back every byte of the file."""

import basefiles
import steps
import window as w
from pricespage import text as stored_text

SUBMENU = "Автоматически рассчитать средние цены на основе индексов"
ITEM = "Сметную цену материалов по соотношению отпускная (тек.)/отпускная (баз.)"
QUESTION = "Рассчитать текущие сметные цены материалов для района "
OVERWRITE = "Перезаписывать ненулевые сметные цены?"
DONE = "Количество замененных сметных цен у материалов: "


def prices_path(s):
    return basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")


def file_bytes(s):
    with open(prices_path(s), "rb") as f:
        return f.read()


def number(data):
    text = basefiles.unpack(data).strip()
    return float(text) if text else 0.0


def expected(row):
    """C5_R51 from TN5_R51 by the ratio of region 01, half away from zero."""
    base_c1, base_c2 = number(row["C5_R01"]), number(row["TN5_R01"])
    ratio = base_c1 / base_c2 if abs(base_c2) > 1e-8 else 1.0
    value = number(row["TN5_R51"]) * ratio
    return (1 if value >= 0 else -1) * int(abs(value) * 100 + 0.5 + 1e-9) / 100


def run(s):
    steps.undo_on(s)
    steps.open_on_current_prices(s, "01-Т")
    pristine = file_bytes(s)
    rows = basefiles.live_records(prices_path(s))
    release = [r["TN5_R51"] for r in rows]
    assert any(abs(number(r["C5_R51"]) - expected(r)) > 0.005 for r in rows), "prices to recompute"

    caption = s.main.name.split(":")[0]
    with s.step("the command"):
        s.menu("Действия", SUBMENU, ITEM)
        question = steps.box(s, QUESTION, caption=caption)
        text = " ".join(w.text_of(label) or "" for label in w.find_all(question, "label", showing_only=True))
        names = {stored_text(r["RAYON"]): stored_text(r["NAIM"])
                 for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))}
        assert f'"{names["51"]}"' in text and f'"{names["01"]}"' in text, text
        steps.answer(s, question, "Yes")
        steps.answer(s, steps.box(s, OVERWRITE, caption=caption), "Yes")
        done = steps.box(s, DONE, caption=caption)
        count = " ".join(w.text_of(label) or "" for label in w.find_all(done, "label", showing_only=True))
        assert count.strip().endswith(f": {len(rows)}"), count
        steps.answer(s, done, "Ok")

    with s.step("the estimate prices of region 51"):
        after = basefiles.live_records(prices_path(s))
        for r, tn5 in zip(after, release):
            assert abs(number(r["C5_R51"]) - expected(r)) < 0.005, (r["POZ"], number(r["C5_R51"]), expected(r))
            assert r["TN5_R51"] == tn5, "TN5_R51 byte for byte"

    with s.step("undo"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 10, "the price file as it was")
