"""Writes the tree of a resource price list of a base of kind "G" from its
tables read with python3-dbfread, apart from the program:

  /usr/bin/python3 demo_price_list.py <base folder> '<settings as JSON>'

Settings: "vid" 0 (the collection "tip" + "sbor", hex of the stored bytes),
3 (the kinds of "kinds", none: every row) or 1 (the nodes "nodes", each
[ID hex, level]); "regions" (RAYON codes); the filters "codes" (a code file's
codes), "NoPrintCxxx_9xxx" (materials whose code goes on with 9 after its
first "-"), "CheckExt", "CheckNpp", "CheckZayavka", "range" ([lower, upper] hex
codes: the keys of those codes and those between), "CheckVersion" with "StrVersion" (whole numbers),
"CheckC1", "CheckNoC1"; "PrintOglavl"; the marking "Marker", "ColorMarker",
"KodMarker", "VersionMarker", "StrVersionMarker", "StatusMarker",
"StatusIndex" (0 request, 1 basket, 2 representative); "CheckResursPredstavitel"
(only the materials some material names in REP_KOD_TR of z_poz_c.dbf).

Rows walked: range 0 and 3 the first rows (ROST "А") of ZEN/o_poz.dbf in
the order TIP, SBOR, TABL, POZ; by contents each node's first rows (DED its
ID) in the order PORYADOK, TIP, SBOR, TABL, POZ. Range 0 and 3: before the
first position of a table that passes, the first three entries of
ZEN/n_tabl.dbf of its TIP, SBOR and TABL (ROST "А" starts one, the rows
"Б", "В", ... after it continue it, each text as the field reads, without its trailing blanks) as headings of kinds 1, 2 and 3; by
contents each node is a heading of its VID's kind (R 1, Z 2, G 3, D 4, V 5,
T 6, K 7, O 8, P 9, B 11, else 3) at its level, its letter that of the
first character of its ID.

Prices (two decimals): materials C5_R and TN5_R of z_poz_c.dbf, machines
C3_X and C4_X of z_poz_x.dbf, labour C2_R (and 0) of z_poz_l.dbf.

"vid" "mech": the machine collection of the nodes "nodes": for each node found
with a VID, "O<TAB>letter<TAB>name", then for each of its first rows that
pass the filters "M<TAB>code<TAB>name" and per region "X<TAB>region" and the
18 values (two decimals) AMORT_X, RTO_X, ZAMENA_X, TRUD_4, C4_X, BENZ_RASH,
BENZ_X, DT_RASH, DT_X, ELECT_RASH, ELECT_X, AIR_RASH, AIR_X, SMAZKA_X,
HYDRA_RASH, HYDRA_X, ZPB_X, C3_X of z_poz_x.dbf (the _X ones of the region).

Lines: "H<TAB>kind<TAB>letter<TAB>level<TAB>name" a heading;
"R<TAB>code<TAB>number<TAB>name<TAB>unit<TAB>mass<TAB>marked" a resource,
then "P<TAB>region<TAB>C1<TAB>C2" a region.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "acceptance"))
from basefiles import live_records, table_path, unpack  # noqa: E402

FIRST = "А".encode("cp866")
LETTERS = "АБВГДЕЖЗИЙКЛМНОП"
KINDS = {"R": 1, "Z": 2, "G": 3, "D": 4, "V": 5, "T": 6, "K": 7, "O": 8, "P": 9, "B": 11}


def text(raw):
    return raw.decode("cp1251").strip()


def number(raw):
    """A packed number; a field of blanks (never written) is 0."""
    if not raw.strip(b" "):
        return 0.0
    t = unpack(raw).strip()
    return float(t) if t else 0.0


def display_code(key):
    """С101-0001, Х310-05001-1 of a key of kind "G": each packed part unpacked, its
    last byte a letter; a blank table left out."""
    tabl = unpack(key[4:6]).strip() + key[6:7].decode("cp866").strip()
    return (key[0:1].decode("cp866") + unpack(key[1:4]).strip() + "-" + (tabl + "-" if tabl else "") +
            unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip())


def category(letter):
    return letter if letter in "ЗХСП" else "N"


def main(folder, settings):
    s = json.loads(settings)
    every = live_records(table_path(folder, "ZEN/o_poz.dbf"))
    growth = {}
    for r in every:
        growth.setdefault(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"], []).append(r)
    width = len(every[0]["NAIM_W"])
    units = {r["KEI"]: text(r["ED_IZ_W"]) for r in live_records(table_path(folder, "Ei1.dbf"))}
    contents = live_records(table_path(folder, "ZEN/n_tabl.dbf"))
    tables = {"С": ("z_poz_c", "C5_R", "TN5_R"), "Х": ("z_poz_x", "C3_X", "C4_X"), "З": ("z_poz_l", "C2_R", None)}
    prices = {}
    for kind, (table, _, _) in tables.items():
        for r in live_records(table_path(folder, "ZEN/%s.dbf" % table)):
            prices[r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]] = (kind, r)

    def name_and_unit(key):
        rows = sorted(growth[key], key=lambda r: LETTERS.index(r["ROST"].decode("cp866")))
        joined = b""
        for r in rows:
            part = r["NAIM_W"].rstrip(b" ")
            joined += part + (b" " if len(part) < width else b"")
        return joined.rstrip(b" ").decode("cp1251"), rows[-1]["KEI"]

    def editions(listed):
        return listed.split()

    # Materials some material names as its representative (REP_KOD_TR of z_poz_c.dbf).
    represented = {r["REP_KOD_TR"].decode("cp866").strip()
                   for r in live_records(table_path(folder, "ZEN/z_poz_c.dbf")) if "REP_KOD_TR" in r}

    def passes(r, code, key):
        if "codes" in s and code not in s["codes"]:
            return False
        if s.get("NoPrintCxxx_9xxx") and code.startswith("С") and code.split("-", 1)[-1].startswith("9"):
            return False
        if s.get("CheckExt") and code.find("-") >= 0 and code.find("-", code.find("-") + 1) >= 0:
            return False
        nomer = unpack(r["NP0"]).strip()
        if s.get("CheckNpp") and not nomer:
            return False
        if s.get("CheckZayavka") and r["STATUS"].decode("cp866").strip() != "З":
            return False
        if "range" in s and not (bounds[0] <= key <= bounds[1]):
            return False
        edition = unpack(r["RED"]).strip()
        if s.get("CheckVersion") and (not edition or edition not in editions(s.get("StrVersion", ""))):
            return False
        if s.get("CheckResursPredstavitel") and code not in represented:
            return False
        return True

    firsts = [r for r in every if r["ROST"] == FIRST]
    keyed = {display_code(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]): r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
             for r in firsts}
    bounds = [keyed[c] for c in s["range"]] if "range" in s else None
    out = []

    def resource(r):
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        code = display_code(key)
        kind, p = prices.get(key, (None, None))
        c = []
        for region in s["regions"]:
            if kind is None:
                c.append((0.0, 0.0))
                continue
            _, f1, f2 = tables[kind]
            c1 = number(p[f1 + region])
            c2 = number(p[f2 + region]) if f2 else 0.0
            c.append((max(c1, 0.0), max(c2, 0.0)))
        if s.get("CheckC1"):
            if all(a <= 0 and b <= 0 for a, b in c):
                return False
        elif s.get("CheckNoC1"):
            if any(a > 0 for a, _ in c):
                return False
        marked = False
        if s.get("Marker"):
            edition = unpack(r["RED"]).strip()
            mark = s.get("VersionMarker", True) and bool(edition) and edition in editions(
                s.get("StrVersionMarker", ""))
            status = r["STATUS"].decode("cp866").strip()
            index = s.get("StatusIndex", 0)
            if s.get("StatusMarker") and ((index == 0 and status == "З") or (index == 1 and status == "К") or
                                          (index == 2 and display_code(key) in represented)):
                mark = True
            if mark:
                if s.get("ColorMarker", True):
                    marked = True
                else:
                    code += s.get("KodMarker", "")
        np0 = unpack(r["NP0"]).strip()
        np1 = text(r["NP1"])
        naim, kei = name_and_unit(key)
        mass = p["MAS_B"].decode("cp866").strip().replace(",", ".") if p is not None and "MAS_B" in p else ""
        out.append("\t".join(["R", code, np0 + ("-" + np1 if np1 else ""), naim, units.get(kei, ""), mass,
                              "1" if marked else "0"]))
        for region, (a, b) in zip(s["regions"], c):
            out.append("P\t%s\t%.2f\t%.2f" % (region, a, b))
        return True

    if s["vid"] == "mech":
        machines = {r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]: r
                    for r in live_records(table_path(folder, "ZEN/z_poz_x.dbf"))}
        kinds = ["AMORT_X*", "RTO_X*", "ZAMENA_X*", "TRUD_4", "C4_X*", "BENZ_RASH", "BENZ_X*", "DT_RASH", "DT_X*",
                 "ELECT_RASH", "ELECT_X*", "AIR_RASH", "AIR_X*", "SMAZKA_X*", "HYDRA_RASH", "HYDRA_X*", "ZPB_X*",
                 "C3_X*"]
        for node_id, _ in s["nodes"]:
            node_id = bytes.fromhex(node_id)
            found = [r for r in contents if r["ID"].rstrip() == node_id.rstrip() and r["ROST"] == FIRST]
            if not found or not found[0]["VID"].strip():
                continue
            name = "".join(r["NAIM_W"].decode("cp1251") for r in contents
                           if r["ID"].rstrip() == node_id.rstrip()).strip()
            out.append("O\t%s\t%s" % (found[0]["VID"].decode("cp866").strip()[:1], name))
            rows = [r for r in firsts if r["DED"].rstrip() == node_id.rstrip()]
            rows.sort(key=lambda r: (r["PORYADOK"], r["TIP"], r["SBOR"], r["TABL"], r["POZ"]))
            for r in rows:
                key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
                if not passes(r, display_code(key), key):
                    continue
                out.append("M\t%s\t%s" % (display_code(key), name_and_unit(key)[0]))
                m = machines.get(key)
                for region in s["regions"]:
                    values = []
                    for k in kinds:
                        field = k.replace("*", region)
                        v = number(m[field]) if m is not None and field in m else 0.0
                        values.append("%.2f" % max(v, 0.0))
                    out.append("X\t%s\t%s" % (region, "\t".join(values)))
    elif s["vid"] == 1:
        for node_id, level in s["nodes"]:
            node_id = bytes.fromhex(node_id)
            node = [r for r in contents if r["ID"].rstrip() == node_id.rstrip() and r["ROST"] == FIRST][0]
            if s.get("PrintOglavl", True):
                name = "".join(r["NAIM_W"].decode("cp1251") for r in contents
                               if r["ID"].rstrip() == node_id.rstrip()).strip()
                vid = node["VID"].decode("cp866").strip()[:1]
                out.append("H\t%d\t%s\t%d\t%s" % (KINDS.get(vid, 3), category(node_id.decode("cp866")[:1]), level,
                                                  name))
            rows = [r for r in firsts if r["DED"].rstrip() == node_id.rstrip()]
            rows.sort(key=lambda r: (r["PORYADOK"], r["TIP"], r["SBOR"], r["TABL"], r["POZ"]))
            for r in rows:
                key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
                if passes(r, display_code(key), key):
                    resource(r)
    else:
        rows = sorted(firsts, key=lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
        if s["vid"] == 0:
            rows = [r for r in rows if r["TIP"] + r["SBOR"] == bytes.fromhex(s["tip"] + s["sbor"])]
        elif s.get("kinds"):
            rows = [r for r in rows if r["TIP"].decode("cp866") in s["kinds"]]
        last = None
        for r in rows:
            key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
            if not passes(r, display_code(key), key):
                continue
            table = key[:7]
            if table != last:
                last = table
                if s.get("PrintOglavl", True):
                    entries = []
                    expected = None
                    for c in contents:
                        if c["TIP"] + c["SBOR"] + c["TABL"] != table:
                            continue
                        rost = c["ROST"].decode("cp866")
                        if rost == "А":
                            entries.append(c["NAIM_W"].decode("cp1251").rstrip())
                        elif entries and rost == expected:
                            entries[-1] += c["NAIM_W"].decode("cp1251").rstrip()
                        else:
                            expected = None
                            continue
                        expected = LETTERS[LETTERS.index(rost) + 1]
                    for kind, name in zip((1, 2, 3), entries):
                        if name.strip():
                            out.append("H\t%d\t%s\t-1\t%s" % (kind, category(r["TIP"].decode("cp866")), name.strip()))
            resource(r)
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
