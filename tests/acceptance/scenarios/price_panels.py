"""The price panels of the card on demo G: the calculated row of the first
rate shows its stored costs on cream; "3. Стоимость по закрытой и открытой
частям расценки (1+2)" adds the unaccounted materials, so C5 turns white on
red while C2 stays cream; the choice is kept in the settings file."""

import steps
import window as w

C2 = "С2 - основная заработная плата (оплата труда основных рабочих)"
C5 = "С5 - стоимость материалов"
RED = (255, 0, 0)
CREAM = (255, 251, 240)


def panels(s, hint):
    """The base panel and the calculated one of a component: the labels with
    its hint, the upper row first."""
    found = w.find_all(s.app, "label", predicate=lambda a: a.description == hint, showing_only=True)
    assert len(found) == 2, f"two panels hinted {hint!r}, found {len(found)}"
    return sorted(found, key=lambda a: w.extents(a)[1])


def colour(s, panel):
    """The colour most of the panel's pixels have on the screen."""
    _, _, rows = s.desktop.picture()
    x, y, width, height = w.extents(panel)
    counts = {}
    for row in range(y + 2, y + height - 2):
        line = rows[row]
        for column in range(x + 2, x + width - 2):
            pixel = tuple(line[3 * column:3 * column + 3])
            counts[pixel] = counts.get(pixel, 0) + 1
    return max(counts, key=counts.get)


def run(s):
    steps.open_base(s)
    with s.step("the stored variant: the calculated row as stored, on cream"):
        base5, calc5 = panels(s, C5)
        base2, calc2 = panels(s, C2)
        w.wait_until(lambda: w.text_of(calc5) != "" and w.text_of(calc5) == w.text_of(base5), 10,
                     lambda: f"C5 calculated as stored ({w.text_of(base5)!r}, {w.text_of(calc5)!r})")
        assert w.text_of(calc2) == w.text_of(base2), (w.text_of(base2), w.text_of(calc2))
        for panel in (calc2, calc5):
            assert colour(s, panel) == CREAM, colour(s, panel)
    with s.step("3. the closed and the open part"):
        # a combo box speaks its current item
        s.click(w.find(s.app, "combo box", predicate=lambda a: a.name.startswith("1. Стоимость")))
        item = w.find(s.app, "list item", "3. Стоимость по закрытой и открытой частям расценки (1+2)",
                      into_items=True)
        s.click(item)
        w.wait_until(lambda: w.text_of(calc5) not in ("", w.text_of(base5)), 10,
                     lambda: f"C5 with the open part ({w.text_of(base5)!r}, {w.text_of(calc5)!r})")
        assert float(w.text_of(calc5)) > float(w.text_of(base5)), (w.text_of(base5), w.text_of(calc5))
        w.wait_until(lambda: colour(s, calc5) == RED, 5, lambda: f"C5 red (it is {colour(s, calc5)})")
        assert w.text_of(calc2) == w.text_of(base2), "no labour in the open part"
        assert colour(s, calc2) == CREAM, colour(s, calc2)
        w.wait_until(lambda: s.ini().get("SpisokNormativov", "ComboBoxItemIndex") == "2", 5,
                     "the variant stored")
    steps.quit_program(s)
