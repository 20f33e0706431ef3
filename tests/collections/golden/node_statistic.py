"""The statistic of a contents node, worked out from the base's tables alone
(python3-dbfread through the acceptance suite's reader):

    /usr/bin/python3 node_statistic.py BASE_FOLDER NODE_ID_HEX

Prints two numbers on a line: the nodes of ZEN/n_tabl.dbf below the node at
every depth (a node's children are the rows whose DED is its ID, trailing
blanks cut), and the main rows (ROST "А" in code page 866) of ZEN/o_poz.dbf
whose DED is the node's ID or that of one of those nodes.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "acceptance"))
import basefiles as b  # noqa: E402


def statistic(folder, node):
    """(nodes below the node, main rows of them and of the node) for the ID bytes of a node."""
    node = node.rstrip(b" ")
    children = {}
    for r in b.live_records(b.table_path(folder, "ZEN/n_tabl.dbf")):
        children.setdefault(r["DED"].rstrip(b" "), []).append(r["ID"].rstrip(b" "))
    below, todo = set(), [node]
    while todo:
        for child in children.get(todo.pop(), []):
            if child not in below and child != node:
                below.add(child)
                todo.append(child)
    ids = below | {node}
    main_row = "А".encode("cp866")
    positions = sum(1 for r in b.live_records(b.table_path(folder, "ZEN/o_poz.dbf"))
                    if r["ROST"] == main_row and r["DED"].rstrip(b" ") in ids)
    return len(below), positions


def main():
    print(*statistic(sys.argv[1], bytes.fromhex(sys.argv[2])))


if __name__ == "__main__":
    main()
