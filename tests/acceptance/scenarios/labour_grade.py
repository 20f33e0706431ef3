"""Действия > "Привести все затраты труда рабочих укрупненных расценок к единому
разряду..." on demo G: the grade "З1-0040" typed in "Выбор кода единого
разряда" and "Принять"; every enlarged norm's open workers' labour lines are
gone from ZEN\\r_poz_c.dbf and the grade stands there once with their sum; the
machinists' labour and closed labour lines stay; the completion box is shown.
A code the base does not have is refused with its box and changes nothing."""

import basefiles
import steps
import window as w

ITEM = "Привести все затраты труда рабочих укрупненных расценок к единому разряду..."
DIALOG = "Выбор кода единого разряда"
GRADE = "З1-0040"
ENLARGED = "У".encode("cp866")
OPEN_LABOUR = "З".encode("cp866")


def parts_path(s):
    return basefiles.table_path(s.base_folder("G"), "ZEN/r_poz_c.dbf")


def lines(s):
    """Norm key -> [(slot bytes, consumption)] of the enlarged norms, in reading order."""
    out = {}
    for r in basefiles.live_records(parts_path(s)):
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        if not key.startswith(ENLARGED):
            continue
        rash_field = next(n for n in r if n.startswith("RASH"))
        kod, rash = r["KOD"], r[rash_field]
        width = len(rash) // 6
        for k in range(6):
            slot = kod[k * 10:(k + 1) * 10]
            if not slot or slot[0:1] == b" ":
                continue
            out.setdefault(key, []).append((slot, basefiles.unpack(rash[k * width:(k + 1) * width]).strip()))
    return out


def workers(slot, machinists):
    return slot.startswith(OPEN_LABOUR) and slot != machinists


def run_command(s, code):
    s.menu("Действия", ITEM)
    dialog = s.window(DIALOG)
    edit = w.find(dialog, "text")
    s.click(edit)
    s.key("ctrl+a")
    s.type(code)
    s.click(w.find(dialog, "push button", "Принять"))
    s.no_window(DIALOG)


def run(s):
    steps.open_base(s)
    machinists = basefiles.resource_key_g("З1000-0001")
    grade = basefiles.resource_key_g(GRADE)
    before = lines(s)
    merged = {key: sum(float(r) for slot, r in rows if workers(slot, machinists))
              for key, rows in before.items() if any(workers(slot, machinists) for slot, _ in rows)}
    assert merged, "demo G has enlarged norms with workers' labour"
    with open(parts_path(s), "rb") as f:
        pristine = f.read()

    with s.step("a code the base does not have"):
        run_command(s, "З1-9999")
        steps.box(s, "Код З1-9999 не найден в НБ!")
        s.key("Return")
        with open(parts_path(s), "rb") as f:
            assert f.read() == pristine, "nothing written"

    with s.step(f"every enlarged norm brought to {GRADE}"):
        run_command(s, GRADE)
        steps.box(s, "Выполнение команды закончено.")
        s.key("Return")
        after = lines(s)
        for key, rows in before.items():
            kept = [(slot, r) for slot, r in rows if not workers(slot, machinists)]
            now = after.get(key, [])
            if key not in merged:
                assert now == rows, (basefiles.norm_code_g(key), now, rows)
                continue
            grades = [r for slot, r in now if slot == grade]
            assert len(grades) == 1 and abs(float(grades[0]) - merged[key]) < 1e-6, (basefiles.norm_code_g(key), now)
            assert sorted(x for x in now if x[0] != grade) == sorted(kept), (basefiles.norm_code_g(key), now, kept)
