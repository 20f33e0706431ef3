"""The position editor on an enlarged norm of demo base G: with С1 emptied, the
button "С1" and Yes to "Рассчитать: ..." put the norm's cost from the
calculation into С1 and the engine's С5 прочие (the stored one) into
"Прочие С5:" over what was typed there. "Прочие С5:" typed again as "12,5"
and "Принять" store 12.5 in C5PR_R of the region and the worked-out С1 in
C1_R of z_poz_u.dbf."""

import basefiles
import steps
import window as w

EDITOR = "Редактирование норматива"


def number(packed):
    """A packed price field's value; a field of blanks is empty, 0."""
    text = basefiles.unpack(packed).strip() if packed.strip(b" ") else ""
    return float(text) if text else 0.0


def price_row(s, code):
    return basefiles.norm_row_g(s.base_folder("G"), "ZEN/z_poz_u.dbf", code)


def box_format(value):
    """A value as the editor's boxes write it: at most 7 decimals, at least 2; 0 empty."""
    if abs(value) < 1e-12:
        return ""
    text = f"{value:.7f}".rstrip("0")
    whole, _, decimals = text.partition(".")
    return f"{whole}.{decimals.ljust(2, '0')}"


def run(s):
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    steps.choose_enlarged_collection(s)
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    code = grid.text(0, column).strip()
    rayon = basefiles.first_region(s.base_folder("G"))
    stored = price_row(s, code)
    stored_c5pr = number(stored[f"C5PR_R{rayon}"])

    with s.step(f"editor on {code}"):
        s.click(grid.cell(0, column))
        s.key("Return")
        editor = s.window(EDITOR)
        c1 = w.find(editor, "text", "С1:")
        others = w.find(editor, "text", "Прочие С5:")

    with s.step("С1 worked out"):
        steps.type_into(s, c1, "0")
        steps.type_into(s, others, "999")
        s.click(w.find(editor, "push button", "С1"))
        steps.answer_yes(s, EDITOR)
        w.wait_until(lambda: w.text_of(c1) not in ("0", ""), 10, lambda: f"the cost in С1 ({w.text_of(c1)!r})")
        worked_out = float(w.text_of(c1))
        assert worked_out > 0, w.text_of(c1)
        assert w.text_of(c1) == f"{worked_out:.2f}", w.text_of(c1)
        assert w.text_of(others) == box_format(stored_c5pr), \
            f"the engine's С5 прочие {box_format(stored_c5pr)!r} (the box shows {w.text_of(others)!r})"

    with s.step("Прочие С5 12,5, Принять"):
        steps.type_into(s, others, "12,5")
        s.click(w.find(editor, "push button", "Принять"))
        s.no_window(EDITOR)
        row = w.wait_until(lambda: (lambda r: r if number(r[f"C5PR_R{rayon}"]) == 12.5 else None)(price_row(s, code)),
                           10, lambda: f"12.5 in C5PR_R{rayon} ({price_row(s, code)[f'C5PR_R{rayon}']!r})")
        assert abs(number(row[f"C1_R{rayon}"]) - worked_out) < 0.005, \
            f"C1_R{rayon} holds {basefiles.unpack(row[f'C1_R{rayon}'])!r}, the editor worked out {worked_out}"
    steps.quit_program(s)
