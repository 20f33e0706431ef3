"""The contents tree on a fresh program folder: the tab "Книга (вариант 2)"
shows the tree with its nodes and the norms grid beside it."""

import steps
import window as w


def run(s):
    steps.open_base(s)
    with s.step("Книга (вариант 2)"):
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        tree = w.find(s.main, "tree", "Оглавление")
        w.wait_until(lambda: w.Grid(tree).rows > 0, 10, "nodes in the contents tree")
        x, y, width, height = w.extents(tree)
        # Room for the captions and a few nodes.
        assert width >= 100 and height >= 60, f"the contents tree is {width}x{height} px"
        names = w.Grid(tree).column_texts(0, 20)
        assert any(n.strip() for n in names), names
        grid = w.find(s.main, "table", "Нормативы узла оглавления")
        gx, gy, gwidth, gheight = w.extents(grid)
        assert gwidth >= 100, f"the norms grid is {gwidth} px wide"
        assert gx >= x + width - 5, "the norms grid lies over the tree"
