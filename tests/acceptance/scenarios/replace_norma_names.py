"""Правка > "Контекстная замена наименований" > "норма -> расценка" on demo
base G, undo switched on. Before the start two positions of one name row get
own names of their own (no dictionary part): "Затраты на нормы из нормы" and
"Данные из нормативов". By the pair table the first becomes "Затраты на
расценки из расценки" ("из норм" is followed by a letter, "нормы" twice is
not); the second stays. The question is answered Yes, the counts read
"o_poz: 1" and "n_poz: 0", the protocol lists the old and the new name; one
undo step, named by the submenu's text, puts every byte of the base back."""

import basefiles
import steps
import window as w

ITEM = ("Правка", "Контекстная замена наименований", "норма -> расценка")
QUESTION = 'Заменить "норма" на "расценка"?'
PROTOCOL = "Протокол"
OLD = ["Затраты на нормы из нормы", "Данные из нормативов"]
NEW = ["Затраты на расценки из расценки", "Данные из нормативов"]


def key(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def names(path, keys):
    rows = {}
    for r in basefiles.live_records(path):
        if key(r) in keys:
            rows.setdefault(key(r), []).append((r["ROST"].decode("cp866"), r["NAIM"].decode("cp866").rstrip(),
                                                r["NAIM_W"].decode("cp1251").rstrip()))
    return [rows[k] for k in keys]


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ZEN/o_poz.dbf")
    records = basefiles.live_records(path)
    count = {}
    for r in records:
        count[key(r)] = count.get(key(r), 0) + 1
    # Two positions of one row, of the collection the wizard opens.
    e01 = "Е".encode("cp866")
    keys = [k for k in dict.fromkeys(key(r) for r in records) if count[k] == 1 and k[:1] == e01][:2]
    assert len(keys) == 2, keys
    for k, name in zip(keys, OLD):
        basefiles.set_fields(path, lambda r, k=k: key(r) == k, {
            "NAIM": name, "NAIM_W": name.encode("cp1251"), "KOD_NAIM": b"\xfe\xfe\xfe"})
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("норма -> расценка"):
        s.menu(*ITEM)
        steps.answer(s, steps.box(s, QUESTION), "Yes")
        steps.answer(s, steps.box(s, "в файле o_poz: 1"), "Ok")
        window = s.window(PROTOCOL)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: NEW[0] in (w.text_of(text) or ""), 20, "the new name in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    assert steps.protocol_lines(s) == ["Протокол контекстной замены наименований", "", "Файл o_poz.dbf",
                                       OLD[0], NEW[0], "", ""], steps.protocol_lines(s)
    assert names(path, keys) == [[("А", NEW[0], NEW[0])], [("А", OLD[1], OLD[1])]], names(path, keys)

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the base back")
    assert names(path, keys) == [[("А", OLD[0], OLD[0])], [("А", OLD[1], OLD[1])]]
    steps.quit_program(s)
