"""On an enlarged norm of the demo bases G and M, the position editor's buttons
"Показатели  и  ТХ" and " Прочие ресурсы" open their dialogs: the first shows
the norm's object, its cost in thousands and its constructive elements with
their text below the grid; the second shows the norm's other resources a tab
per kind, the name of the clicked row below. Both only show: the side tables
keep their bytes."""


import basefiles
import steps
import window as w

CASES = [("G", steps.DEMO_G), ("M", "Демонстрационная база МТСН")]
SIDE_TABLES = ["UKRUP/ncs_f02_cena_nb.dbf", "UKRUP/ncs_f02_nb.dbf", "UKRUP/prochie.dbf"]
EDITOR = "Редактирование норматива"
INDICATORS = "Технические показатели и характеристики"
RESOURCES = "Прочие ресурсы"


def side_tables(s, kind):
    out = {}
    for relative in SIDE_TABLES:
        with open(basefiles.table_path(s.base_folder(kind), relative), "rb") as f:
            out[relative] = f.read()
    return out


def button(window, caption):
    return w.find(window, "push button", predicate=lambda a: a.name.strip() == caption.strip())


def run_case(s, kind, base_name):
    s.start()
    steps.accept_user(s)
    steps.choose_base(s, base_name)
    steps.choose_rayon(s)
    steps.choose_enlarged_collection(s)
    before = side_tables(s, kind)
    grid = steps.positions(s)
    code_column = grid.column_of("Код норматива")
    code = grid.text(0, code_column).strip()
    with s.step(f"{kind}: editor on {code}"):
        s.click(grid.cell(0, code_column))
        s.key("Return")
        editor = s.window(EDITOR)

    with s.step(f"{kind}: Показатели  и  ТХ"):
        s.click(button(editor, "Показатели  и  ТХ"))
        dialog = s.window(INDICATORS)
        name = w.find(dialog, "text", "Объект строительства:")
        w.wait_until(lambda: w.text_of(name).strip() != "", 5, "the object's name")
        cost = w.find(dialog, "label", predicate=lambda a: a.name.startswith("  ") and "тыс. руб." in a.name)
        assert ": " in cost.name, cost.name
        elements = w.Grid(w.find(dialog, "table", "Конструктивные элементы"))
        assert elements.rows == 3, elements.rows
        second = elements.column_texts(1)[1]
        s.click(elements.cell(1, 1))
        memo = w.find(dialog, "text", "Характеристика конструктивного элемента")
        w.wait_until(lambda: w.text_of(memo).startswith("Кирпичные стены"), 5,
                     lambda: f"the text of {second!r} below the grid (it shows {w.text_of(memo)!r})")
        s.key("Escape")
        s.no_window(INDICATORS)

    with s.step(f"{kind}: Прочие ресурсы"):
        s.click(button(editor, " Прочие ресурсы"))
        dialog = s.window(RESOURCES)
        table = w.find(dialog, "table", RESOURCES)
        shown = None
        for tab, letter in (("Прочие машины", "х"), ("Прочее оборудование", "с"), ("Прочие материалы", "с")):
            s.click(w.find(dialog, "page tab", tab))
            # Equipment and materials share the letter: the row must change too.
            w.wait_until(lambda: (w.Grid(table).text(0, 1).lower().startswith(letter)
                                  and w.Grid(table).text(0, 1) != shown), 5,
                         lambda: f"{tab}: codes of {letter} (row 1 shows {w.Grid(table).text(0, 1)!r})")
            shown = w.Grid(table).text(0, 1)
        g = w.Grid(table)
        name = g.text(0, 2)
        s.click(g.cell(0, 2))
        memo = w.find(dialog, "text", "Наименование")
        w.wait_until(lambda: w.text_of(memo) == name, 5, lambda: f"the name below (it shows {w.text_of(memo)!r})")
        s.click(w.find(dialog, "push button", "Закрыть"))
        s.no_window(RESOURCES)

    with s.step(f"{kind}: editor cancelled, nothing written"):
        s.key("Escape")
        s.no_window(EDITOR)
        assert side_tables(s, kind) == before, "a side table changed"
    steps.quit_program(s)


def run(s):
    for kind, base_name in CASES:
        run_case(s, kind, base_name)
