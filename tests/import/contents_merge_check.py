"""Reads the contents of two bases back with python3-dbfread and compares the
bindings of positions through the node chains: for a position, its chain is
the list, from its node up to the root, of each node's kind, TIP, SBOR, TABL
and name (the rows of a node joined in ROST order: a chunk that fills the
field goes on without a blank, the blanks of the text then made single).

Usage: contents_merge_check.py SOURCE BEFORE AFTER TIPSBOR_HEX...
SOURCE, BEFORE and AFTER are ZEN folders: the base the collections were
exported from, the base loaded into as it was before and after the load.
The positions of the named collections (TIP+SBOR in hex) must have in AFTER
the chain they have in SOURCE; every other position of BEFORE keeps its chain.
Every node of AFTER has a parent row, but the roots. Prints "ok" and the
counts, or the differences."""

import collections
import os
import sys

import dbfread

source, before, after = sys.argv[1:4]
collections_loaded = {bytes.fromhex(h) for h in sys.argv[4:]}
ROST_A = "А".encode("cp866")


def find(folder, name):
    names = {n.lower(): n for n in os.listdir(folder)}
    return os.path.join(folder, names[name.lower()])


def chains(folder):
    n_tabl = dbfread.DBF(find(folder, "n_tabl.dbf"), raw=True)
    width = next(f.length for f in n_tabl.fields if f.name == "NAIM_W")
    rows = collections.defaultdict(list)
    for r in n_tabl:
        if r["VID"].strip() == b"X" or not r["ID"].strip() or not r["DED"].strip():
            continue
        rows[r["ID"].strip()].append(r)
    nodes = {}
    for node_id, rs in rows.items():
        rs.sort(key=lambda r: r["ROST"])
        first = rs[0]
        text = ""
        if first["VID"].strip() == b"T":
            head = [first[f].decode("cp1251").strip() for f in ("TABLPREF_W", "TABL_KOD_W")]
            head = [h for h in head if h]
            if head:
                text = " ".join(head) + " "
        for r in rs:
            chunk = r["NAIM_W"]
            if len(chunk) == width and not chunk.endswith(b" "):
                text += chunk.decode("cp1251")
            else:
                text += chunk.rstrip().decode("cp1251") + " "
        nodes[node_id] = (first["DED"].strip(), (first["VID"].strip(), first["TIP"].strip(), first["SBOR"],
                                                 first["TABL"], " ".join(text.split())))

    def chain(node_id):
        seen, out = set(), []
        while node_id in nodes and node_id not in seen:
            seen.add(node_id)
            parent, data = nodes[node_id]
            out.append(data)
            node_id = parent
        return tuple(out)

    o_poz = dbfread.DBF(find(folder, "o_poz.dbf"), raw=True)
    bound = {}
    for r in o_poz:
        if r["ROST"] != ROST_A:
            continue
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        ded = r["DED"].strip()
        bound[key] = chain(ded) if ded else ()
    orphans = [i for i, (p, _) in nodes.items() if p not in nodes and len(p) > 4]
    return bound, orphans


src, _ = chains(source)
was, _ = chains(before)
now, orphans = chains(after)
problems = []
loaded = kept = 0
for key, chain in now.items():
    if key[:4] in collections_loaded:
        if key not in src:
            problems.append(f"{key.hex()}: not in the source")
        elif chain != src[key]:
            problems.append(f"{key.hex()}: {chain} != {src[key]}")
        elif chain:
            loaded += 1
    elif key in was:
        if chain != was[key]:
            problems.append(f"{key.hex()} of the base: {chain} != {was[key]}")
        elif chain:
            kept += 1
for o in orphans:
    problems.append(f"node {o!r} has no parent row")
print("\n".join(problems[:20]) if problems else f"ok {loaded} {kept}")
