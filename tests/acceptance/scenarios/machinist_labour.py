"""Действия > "Внесение расчетных значений затрат труда машинистов в
З1000-0001" > "Для текущего сборника" on demo base G, collection Е01: Yes to
the question; every rate of Е01 then holds "З1000-0001" at what its machines
give (consumption times TRUD_4, rounded to cents), or none where they give 0;
the rates of the other collections are as they were, and the protocol window
names the changes. "Для всей нормативной базы" brings every rate in line;
the current collection again changes nothing and says "Проверка успешно
закончена.". Правка > Отменить twice brings every table back."""

import basefiles
import machinists as m
import steps
import window as w

MENU = ("Действия", "Внесение расчетных значений затрат труда машинистов в З1000-0001")
QUESTION = "Внести расчетные значения затрат труда машинистов в З1000-0001 для {}?"
PROTOCOL = "Протокол"


def labour(resources):
    z = basefiles.resource_key_g(m.LABOUR)
    return [m.Decimal(rash) for slot, rash in resources if slot == z]


def in_line(folder, parts, rate):
    """No "З1000-0001" where the machines give 0, else every row of it at what they give."""
    want = m.derived_labour(folder, parts.get(rate, []))
    got = labour(parts.get(rate, []))
    return not got if want == 0 else bool(got) and all(g == want for g in got)


def rates(folder):
    """The first rows of the unit rates (Е), by collection."""
    rows = basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
    out = {}
    for r in rows:
        if r["ROST"] == "А".encode("cp866") and r["TIP"] == "Е".encode("cp866"):
            code = basefiles.norm_code_g(m.key(r))
            out.setdefault(code.split("-")[0], []).append(m.key(r))
    return out


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    folder = s.base_folder("G")
    pristine = basefiles.tables(folder)
    before = m.resource_parts(folder)
    by_collection = rates(folder)
    own = by_collection["Е01"]
    others = [k for c, keys in by_collection.items() if c != "Е01" for k in keys]
    assert any(not in_line(folder, before, k) for k in own), "every rate of Е01 in line already"
    assert any(not in_line(folder, before, k) for k in others), "every other rate in line already"
    caption = s.main.name.split(":")[0]

    with s.step("Для текущего сборника"):
        s.menu(*MENU, "Для текущего сборника")
        steps.answer(s, steps.box(s, QUESTION.format("текущего сборника"), caption=caption), "Yes")
        protocol = s.window(PROTOCOL, timeout=60)
        shown = w.find(protocol, "text", "Текст протокола")
        w.wait_until(lambda: "Расценка Е01-" in (w.text_of(shown) or ""), 10,
                     lambda: f"the protocol's text (it shows {w.text_of(shown)!r})")
        s.key("Escape")
        s.no_window(PROTOCOL)
        after = m.resource_parts(folder)
        for k in own:
            assert in_line(folder, after, k), (basefiles.norm_code_g(k), after.get(k))
        for k in others:
            assert after.get(k) == before.get(k), basefiles.norm_code_g(k)

    with s.step("Для всей нормативной базы"):
        s.menu(*MENU, "Для всей нормативной базы")
        steps.answer(s, steps.box(s, QUESTION.format("всей нормативной базы"), caption=caption), "Yes")
        s.window(PROTOCOL, timeout=60)
        s.key("Escape")
        s.no_window(PROTOCOL)
        after = m.resource_parts(folder)
        for k in own + others:
            assert in_line(folder, after, k), (basefiles.norm_code_g(k), after.get(k))

    with s.step("nothing left to change"):
        s.menu(*MENU, "Для текущего сборника")
        steps.answer(s, steps.box(s, QUESTION.format("текущего сборника"), caption=caption), "Yes")
        steps.answer(s, steps.box(s, "Проверка успешно закончена.", timeout=60), "Ok")

    with s.step("Правка > Отменить twice"):
        for _ in range(2):
            s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == pristine, 30, "every table as it was")
    steps.quit_program(s)
