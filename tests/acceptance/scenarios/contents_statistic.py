"""The tree's menu "Статистика..." of "Книга (вариант 2)" on demo base G, on
the collection node "Земляные работы…" (Е01): a box says how many nodes lie
below it and how many positions are bound to it or to them, as
ZEN/n_tabl.dbf and ZEN/o_poz.dbf give them (tests/collections/golden/
node_statistic.py). The base is not written."""

import os
import sys

import basefiles
import steps
import window as w

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "collections", "golden"))
import node_statistic  # noqa: E402

NAME = "Земляные работы"


def run(s):
    folder = s.base_folder("G")
    node = next(r["ID"] for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/n_tabl.dbf"))
                if r["VID"].strip() == b"S" and r["NAIM"].decode("cp866").startswith(NAME))
    nodes, positions = node_statistic.statistic(folder, node)
    assert positions > 0, "positions bound below " + NAME
    steps.open_base(s)
    pristine = basefiles.tables(folder)
    with s.step("Книга (вариант 2)"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        g = w.Grid(w.find(s.main, "tree", "Оглавление"))
        w.wait_until(lambda: g.rows > 0, 10, "nodes in the contents tree")
        category = next(r for r in range(g.rows) if g.text(r, 0).startswith("Строительные"))
        before = g.rows
        s.click(g.cell(category, 0))
        s.key("Right")
        w.wait_until(lambda: g.rows > before, 10, "the collections of the category")
        row = next(r for r in range(g.rows) if NAME in g.text(r, 0))
        cell = g.cell(row, 0)
        s.click(cell)
    with s.step("Статистика..."):
        with s.popup():
            s.click(cell, button=3)
        # From the end of the menu, past "Поиск в оглавлении..." and "Цвета...".
        s.key("Up", "Up", "Up", "Return")
        box = steps.box(s, f"Содержит позиций в оглавлении: {nodes}")
        labels = [w.text_of(l) for l in w.find_all(box, "label", showing_only=True)]
        assert any(f"Содержит позиций в номенклатуре: {positions}" in (t or "") for t in labels), labels
        steps.answer(s, box, "Ok")
    assert basefiles.tables(folder) == pristine, "the base written"
    steps.quit_program(s)
