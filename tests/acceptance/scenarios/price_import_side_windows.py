"""The cell range and the error log of the price import as a person uses them:
the range of a sheet given by hand with the keys (the last column and row
follow the first, "Принять" stays off until every bound names a cell) and
made automatic again; the error log saved with Ctrl+S under a name without
extension, which gets ".log", written in code page 1251 with CR LF."""

import os

import window as w
from price_list_viewer import HOST, HOST_CAPTION, write_price_list

RANGE = "Диапазон обрабатываемых ячеек"
LOG = "Протокол ошибок"
LINES = ["Несоответствие единиц измерения", "С101-0001\tисходная: т; базовая: м3"]


def shown_range(s):
    return next(a.name for a in w.find_all(s.main, "label") if a.name.startswith("Диапазон:"))


def run(s):
    path = os.path.join(s.out, "prices.xml")
    write_price_list(path)
    s.start_host(HOST, HOST_CAPTION, path)
    s.window("prices.xml", active=False)

    with s.step("a range given by hand"):
        s.click(w.find(s.main, "push button", "Диапазон"))
        dialog = s.window(RANGE)
        manual = w.find(dialog, "check box", "Задавать вручную")
        ok = w.find(dialog, "push button", "Принять")
        # a combo box speaks its current item: the first and the last column in order
        first, last = w.find_all(dialog, "combo box")
        assert not w.checked(manual) and not w.enabled(first), "an automatic range: the bounds are off"
        s.click(manual)
        w.wait_until(lambda: w.enabled(first), 5, "the bounds on")
        assert not w.enabled(ok), "Принять waits for bounds that name a cell"
        s.key("Tab", "Down", "Down")  # first column B
        w.wait_until(lambda: first.name == "B", 5, lambda: f"the first column B (it shows {first.name!r})")
        s.key("Tab", "ctrl+a")
        s.type("5")
        assert last.name == "B", f"the last column follows the first: {last.name!r}"
        s.key("Tab", "Down", "Down")  # last column from B on to D
        s.key("Tab", "ctrl+a")
        s.type("7")
        s.key("Tab")
        w.wait_until(lambda: w.enabled(ok), 5, "Принять on")
        s.click(ok)
        s.no_window(RANGE)
        w.wait_until(lambda: shown_range(s) == "Диапазон: B5:D7", 5, lambda: f"the range shows {shown_range(s)!r}")

    with s.step("the range made automatic again"):
        s.click(w.find(s.main, "push button", "Диапазон"))
        dialog = s.window(RANGE)
        manual = w.find(dialog, "check box", "Задавать вручную")
        assert w.checked(manual)
        s.click(manual)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(RANGE)
        w.wait_until(lambda: shown_range(s) == "Диапазон: автоматический", 5,
                     lambda: f"the range shows {shown_range(s)!r}")

    with s.step("the error log saved with Ctrl+S"):
        s.click(w.find(s.main, "push button", "Протокол ошибок"))
        log = s.window(LOG)
        memo = w.find(log, "text", LOG)
        assert w.text_of(memo).splitlines() == LINES, w.text_of(memo)
        s.key("ctrl+s")
        save = s.window(lambda name: name not in (LOG, HOST_CAPTION, "prices.xml") and bool(name))
        target = os.path.join(s.out, "errors")
        s.type(target)
        s.key("Return")
        s.no_window(save.name)
        written = target + ".log"
        w.wait_until(lambda: os.path.exists(written), 5, f"{written} written")
        with open(written, "rb") as f:
            data = f.read()
        assert data == "".join(line + "\r\n" for line in LINES).encode("cp1251"), data
        s.key("Escape")
        s.no_window(LOG)
