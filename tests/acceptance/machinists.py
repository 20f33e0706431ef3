"""What the scenarios of the machinists' wages and labour read of demo base G:
its regions, the table of ranks, the prices of machines and labour, and the
resource parts of the rates."""

from decimal import ROUND_HALF_UP, Decimal

import basefiles

CENT = Decimal("0.01")
LABOUR = "З1000-0001"


def text(value):
    return value.decode("cp866").strip()


def number(data):
    """A packed number; blanks are none."""
    t = basefiles.unpack(data.rstrip(b" ")).strip()
    return Decimal(t) if t else Decimal(0)


def cents(value):
    return value.quantize(CENT, ROUND_HALF_UP)


def key(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def region(folder, code):
    """The row of rayon.dbf of a region code as the chooser shows it ("01-Т")."""
    rows = [r for r in basefiles.live_records(basefiles.table_path(folder, "rayon.dbf")) if text(r["KOD_RAYON"]) == code]
    assert len(rows) == 1, f"{len(rows)} regions {code}"
    return {name: text(value) for name, value in rows[0].items()}


def ranks(folder):
    """The table of ranks: (the first-rank coefficient, the ten rank coefficients, machine key -> row)."""
    rows = basefiles.live_records(basefiles.table_path(folder, "meh_rzrd.dbf"))
    k = "К".encode("cp866")
    first = next(r for r in rows if r["TIP"] == k and r["SBOR"].strip() == b"1")
    second = next(r for r in rows if r["TIP"] == k and r["SBOR"].strip() == b"2")
    factors = [Decimal(text(second[f"R{n:02d}"]) or "0") for n in range(1, 11)]
    machines = {key(r): r for r in rows if r["TIP"] != k}
    return Decimal(text(first["TRUD_4"]) or "0"), factors, machines


def first_rank_rate(folder, rayon):
    """The price of "З0-0001" in a region (C2_R of its RAYON)."""
    rows = basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_l.dbf"))
    want = basefiles.resource_key_g("З0-0001")
    return number(next(r for r in rows if key(r) == want)["C2_R" + rayon])


def wage(folder, rayon, machine):
    """The wage of a machine's row of the table of ranks, each rank's part in cents."""
    k1, factors, machines = ranks(folder)
    row = machines[machine]
    rate = first_rank_rate(folder, rayon) * k1
    total = Decimal(0)
    for n in range(10):
        count = Decimal(text(row[f"R{n + 1:02d}"]) or "0")
        if count > 0:
            total += cents(cents(rate * factors[n]) * count)
    return cents(total)


def machine_rows(folder):
    """z_poz_x.dbf by key."""
    return {key(r): r for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/z_poz_x.dbf"))}


def resource_parts(folder):
    """Rate key -> its resources in reading order, (slot key, consumption text) each."""
    path = basefiles.table_path(folder, "ZEN/r_poz_c.dbf")
    parts = {}
    for r in basefiles.live_records(path):
        kod, rash = r["KOD"].ljust(60), r["RASH_6"]
        width = len(rash) // 6
        for s in range(6):
            slot = kod[10 * s:10 * s + 10]
            if slot[:1] == b" ":
                continue
            consumption = basefiles.unpack(rash[width * s:width * s + width].ljust(width)).strip()
            parts.setdefault(key(r), []).append((slot, consumption))
    return parts


def derived_labour(folder, resources):
    """The machinists' labour the machines of a resource part give: each machine's consumption times its TRUD_4,
    summed, in cents."""
    machines = machine_rows(folder)
    total = Decimal(0)
    for slot, consumption in resources:
        if slot[:1] == "Х".encode("cp866") and slot in machines:
            total += Decimal(consumption or "0") * number(machines[slot]["TRUD_4"])
    return cents(total)
