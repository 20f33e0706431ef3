#!/usr/bin/python3
"""What the removal of unused records should delete from a base, read with
dbfread (not our engine): per option bit, the number of records of each table.
Run on demo base G made with --plant-faults (seed 7, the golden prices):
    kalmora-mkbase --out DIR --seed 7 --kind G --plant-faults \
        --stored-prices tests/pricing/golden/golden_G.txt
    unused_records.py DIR/NB/DEMO_G
It prints the counts the job's test expects and the unit protocol lines
(1251 text, one a line)."""
import collections
import os
import sys

import dbfread

BASE_ROW = b'\x80'


def table(base, path):
    full = os.path.join(base, path)
    if not os.path.exists(full):
        return None
    return list(dbfread.DBF(full, raw=True, ignore_missing_memofile=True))


def trim(v):
    return v.rstrip(b' ')


def pad3(v):
    v = trim(v)
    return v + b' ' * (3 - len(v)) if len(v) < 3 else v


def pos_key(r):
    return trim(r['TIP']) + pad3(r['SBOR']) + pad3(r['TABL']) + pad3(r['POZ'])


def main(base):
    opoz = table(base, 'ZEN/o_poz.dbf')
    rows = [r for r in opoz if trim(r['ROST']) == BASE_ROW]
    colls = {trim(r['TIP']) + pad3(r['SBOR']) for r in rows}
    tabls = {trim(r['TIP']) + pad3(r['SBOR']) + pad3(r['TABL']) for r in rows}
    pozs = {pos_key(r) for r in rows}
    names = {trim(r['KOD_NAIM']) for r in rows}
    used_nodes = {trim(r['DED']) for r in rows if trim(r['DED'])}
    counts = collections.OrderedDict()

    # 0x1000: every row of a position whose first row (by ROST) is not a base row.
    by_pos = collections.defaultdict(list)
    for r in opoz:
        by_pos[(r['TIP'], r['SBOR'], r['TABL'], r['POZ'])].append(trim(r['ROST']))
    counts[0x1000] = {'zen/o_poz.dbf': sum(len(v) for v in by_pos.values() if min(v) != BASE_ROW)}
    nk = table(base, 'ZEN/n_knig.dbf')
    counts[0x0001] = {'zen/n_knig.dbf': len([r for r in nk if trim(r['TIP']) + pad3(r['SBOR']) not in colls])}

    # 0x0002: nodes in a link with no bound node in their subtree; a node met
    # again on its own path counts as used.
    nt = table(base, 'ZEN/n_tabl.dbf')
    children = collections.defaultdict(set)
    for r in nt:
        if trim(r['ID']) and trim(r['DED']):
            children[trim(r['DED'])].add(trim(r['ID']))
    memo = {}

    def holds(node, path):
        if node in path:
            return True
        if node in memo:
            return memo[node]
        if node in used_nodes:
            result = True
            # its children are still decided on their own
            for c in children.get(node, ()):
                holds(c, path | {node})
        else:
            result = False
            for c in sorted(children.get(node, ())):
                if holds(c, path | {node}):
                    result = True
        memo[node] = result
        return result

    nodes = set(children) | {c for cs in children.values() for c in cs}
    unused = {n for n in nodes if not holds(n, frozenset())}
    counts[0x0002] = {'zen/n_tabl.dbf': len([r for r in nt if trim(r['ID']) and trim(r['ID']) in unused])}

    npz = table(base, 'n_poz.dbf')
    counts[0x0010] = {'n_poz.dbf': len([r for r in npz if trim(r['KOD_NAIM']) not in names])}
    rp = table(base, 'ZEN/r_poz_c.dbf')
    counts[0x0080] = {'zen/r_poz_c.dbf': len([r for r in rp if pos_key(r) not in pozs])}
    prices = {}
    dups = {}
    for c in 'ceglmopxztu':
        rows_z = table(base, 'ZEN/z_poz_%s.dbf' % c)
        if rows_z is None:
            continue
        prices['zen/z_poz_%s.dbf' % c] = len([r for r in rows_z if pos_key(r) not in pozs])
        k = collections.Counter(pos_key(r) for r in rows_z)
        dups['zen/z_poz_%s.dbf' % c] = sum(v - 1 for v in k.values())
    counts[0x8100] = {t: prices[t] + dups[t] for t in prices if prices[t] + dups[t]}
    so = table(base, 'ZEN/sostav.dbf')
    counts[0x0020] = {'zen/sostav.dbf': len([r for r in so if trim(r['TIP']) + pad3(r['SBOR']) + pad3(r['TABL']) not in tabls])}
    ukrup = {}
    for name in ['Limit', 'ncs_f02_cena_nb', 'ncs_f02_nb', 'oborud', 'prochie', 'ResDeltK']:
        rows_u = table(base, 'UKRUP/%s.dbf' % name)
        if rows_u:
            ukrup['ukrup/%s.dbf' % name.lower()] = len([r for r in rows_u if pos_key(r) not in pozs])
    counts[0x4000] = {t: n for t, n in ukrup.items() if n}

    # 0x0040: units no contents row names (their name not blank), then the
    # table rows whose units are not kept.
    k1 = {trim(r['KEI_1']) for r in nt}
    k2 = {trim(r['KEI_2']) for r in nt}
    kept = {}
    units = {}
    for name, used in (('ei_1', k1), ('ei_2', k2)):
        e = table(base, name + '.dbf')
        field = 'ED_IZ_W' if 'ED_IZ_W' in e[0] else 'ED_IZ'
        gone = [r for r in e if trim(r['KEI']) not in used and trim(r[field])]
        units[name + '.dbf'] = len(gone)
        kept[name] = {trim(r['KEI']) for r in e if not (trim(r['KEI']) not in used and trim(r[field]))}
    counts[0x0040] = {t: n for t, n in units.items() if n}
    lines = []
    tables = [r for r in nt if trim(r['VID']) == b'T' and trim(r['ROST']) == BASE_ROW]
    tables.sort(key=lambda r: (trim(r['TIP']), trim(r['SBOR']), trim(r['TABL'])))
    for r in tables:
        bits = (0 if trim(r['KEI_1']) in kept['ei_1'] else 1) | (0 if trim(r['KEI_2']) in kept['ei_2'] else 2)
        if not bits or not trim(r['TIP']):
            continue
        # The table's printed code as its contents row stores it.
        code = r['TIP'].decode('cp866') + trim(r['TABL_KOD_W']).decode('cp1251')
        text = {1: 'ei_1.dbf', 2: 'ei_2.dbf', 3: 'ei_1.dbf и ei_2.dbf'}[bits]
        lines.append(code.rstrip('-') + ' измеритель таблицы не определен в ' + text)

    for bit, tables_n in counts.items():
        print('0x%04x' % bit, ' '.join('%s=%d' % (t, n) for t, n in sorted(tables_n.items()) if n))
    print('--- protocol')
    for line in lines:
        print(line)


if __name__ == '__main__':
    main(sys.argv[1])
