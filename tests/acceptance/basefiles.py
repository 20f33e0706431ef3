"""A tiny reader of the base's tables (python3-dbfread, raw bytes), apart
from the program's own engine, and the printable codes of kind "G" keys.
"""

import os
import struct

from dbfread import DBF

# Nibbles of packed digits: blank, "-", ".", "0".."9".
_NIBBLE = {1: " ", 3: "-", 4: "."}
_NIBBLE.update({5 + d: str(d) for d in range(10)})
_CHAR = {v: k for k, v in _NIBBLE.items()}


def table_path(folder, relative):
    """The file of a table, letter case ignored (ZEN\\O_POZ.DBF finds zen/o_poz.dbf)."""
    path = folder
    for part in relative.replace("\\", "/").split("/"):
        names = {n.lower(): n for n in os.listdir(path)}
        path = os.path.join(path, names[part.lower()])
    return path


def tables(folder):
    """Every table below the base's folder with its bytes."""
    out = {}
    for where, _, files in os.walk(folder):
        for name in files:
            if name.lower().endswith(".dbf"):
                with open(os.path.join(where, name), "rb") as f:
                    out[os.path.join(where, name)] = f.read()
    return out


# The records last read of each file with the bytes they were read from: a
# scenario that reads a table again and again parses it only when it changed.
_parsed = {}


def _file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def live_records(path):
    """Every record not marked deleted, as field name -> stored bytes."""
    data = _file_bytes(path)
    kept = _parsed.get(path)
    if kept is None or kept[0] != data:
        records = [dict(r) for r in DBF(path, raw=True, ignore_missing_memofile=True)]
        # Kept only when the file did not change under the reading.
        kept = (data, records) if _file_bytes(path) == data else (None, records)
        _parsed[path] = kept
    return [dict(r) for r in kept[1]]


def set_fields(path, match, values):
    """Writes fields of the live records for which match(record) holds: a
    fixture made on the file before the program starts. A text is stored in
    866 and padded with blanks, bytes as they are; a function of the field's
    size gives the bytes."""
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        count, header, length = struct.unpack_from("<IHH", data, 4)
        fields, offset, at = {}, 1, 32
        while data[at] != 0x0D:
            name = data[at:at + 11].split(b"\0")[0].decode("ascii")
            fields[name] = (offset, data[at + 16])
            offset += data[at + 16]
            at += 32
        for i in range(count):
            start = header + i * length
            record = {n: bytes(data[start + o:start + o + size]) for n, (o, size) in fields.items()}
            if data[start] == 0x20 and match(record):
                for name, value in values.items():
                    o, size = fields[name]
                    if callable(value):
                        value = value(size)
                    stored = value if isinstance(value, bytes) else value.encode("cp866")
                    data[start + o:start + o + size] = stored.ljust(size)[:size]
        f.seek(0)
        f.write(data)


def zero_estimate_price(folder, code):
    """Sets the estimate price (every C5_R field) of a material of kind "G" to 0 in z_poz_c.dbf."""
    key = resource_key_g(code)
    path = table_path(folder, "ZEN/z_poz_c.dbf")
    fields = [name for name in live_records(path)[0] if name.startswith("C5_R")]
    set_fields(path, lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key,
               {name: (lambda size: packed_price("0", size)) for name in fields})


def packed_price(text, size):
    """A price as the price files store it in a field of size bytes."""
    return pack(text.ljust(2 * size))


def unpack(data):
    out = []
    for b in data:
        out.append(_NIBBLE.get(b >> 4, "?"))
        out.append(_NIBBLE.get(b & 15, "?"))
    return "".join(out)


def pack(text):
    if len(text) % 2:
        text += " "
    return bytes((_CHAR[text[i]] << 4) | _CHAR[text[i + 1]] for i in range(0, len(text), 2))


def oem(data):
    return data.decode("cp866")


def resource_key_g(code):
    """The key of a two-group resource code of kind "G" ("С103-0015"): the
    letter as stored, the collection, an empty table, the position."""
    letter, rest = code[0], code[1:]
    sbor, poz = rest.split("-")
    return (letter.encode("cp866") + pack(sbor.rjust(6)) + b"\x11\x11\x20" +
            pack(poz[:4].rjust(4)) + (poz[4:] or " ").encode("cp866"))


def norm_code_g(key):
    """The printable code of a norm key of kind "G" ("Е01-01-001-01")."""
    letter = key[0:1].decode("cp866")
    sbor = unpack(key[1:4]).strip()
    t = unpack(key[4:6]) + key[6:7].decode("cp866")
    section, subtable = t[0:2].strip(), (t[2:4] + t[4]).strip()
    p = unpack(key[7:9]) + key[9:10].decode("cp866")
    parts = [sbor, section, subtable, p.strip()]
    while parts and not parts[-1]:
        parts.pop()
    return letter + "-".join(parts)



def norms_holding(folder, code):
    """The codes of the norms of a base of kind "G" whose resource part names the resource in any
    slot, letter case ignored."""
    wanted = {resource_key_g(code[0].upper() + code[1:]), resource_key_g(code[0].lower() + code[1:])}
    found = set()
    for r in live_records(table_path(folder, "ZEN/r_poz_c.dbf")):
        slots = [r["KOD"][i:i + 10] for i in range(0, len(r["KOD"]), 10)]
        if wanted & set(slots):
            found.add(norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]))
    return found

def first_region(folder):
    """The region the chooser shows first: the first row of rayon.dbf."""
    return live_records(table_path(folder, "rayon.dbf"))[0]["RAYON"].decode().strip()


def norm_row_g(folder, table, code):
    """The one row of a price file of kind "G" ("ZEN/z_poz_u.dbf") of the norm shown as code."""
    rows = [r for r in live_records(table_path(folder, table))
            if norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) == code]
    assert len(rows) == 1, f"{len(rows)} rows of {code} in {table}"
    return rows[0]


def write_table(path, fields, rows):
    """A dBASE III table of character fields (name, width) and rows of texts
    (866) or stored bytes, as other programs leave the files the editor is given."""
    import datetime
    today = datetime.date.today()
    record_length = 1 + sum(width for _, width in fields)
    header_length = 32 + 32 * len(fields) + 1
    out = bytearray()
    out += bytes([0x03, today.year - 1900, today.month, today.day])
    out += len(rows).to_bytes(4, "little") + header_length.to_bytes(2, "little") + record_length.to_bytes(2, "little")
    out += bytes(20)
    for name, width in fields:
        out += name.encode("ascii").ljust(11, b"\0") + b"C" + bytes(4) + bytes([width, 0]) + bytes(14)
    out += b"\r"
    for row in rows:
        out += b" "
        for (name, width) in fields:
            value = row.get(name, "")
            stored = value if isinstance(value, bytes) else value.encode("cp866")
            out += stored[:width].ljust(width, b" ")
    out += b"\x1a"
    with open(path, "wb") as f:
        f.write(out)


def append_row(path, values):
    """A copy of the table's first record with some fields changed, appended (raw bytes)."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    count, header, size = struct.unpack_from("<IHH", data, 4)
    fields, at = [], 32
    offset = 1
    while data[at] != 0x0D:
        name = data[at:at + 11].split(b"\0")[0].decode()
        width = data[at + 16]
        fields.append((name, offset, width))
        offset += width
        at += 32
    row = bytearray(data[header:header + size])
    for name, start, width in fields:
        if name in values:
            row[start:start + width] = values[name].ljust(width, b" ")[:width]
    end = header + count * size
    data[end:end] = row
    struct.pack_into("<I", data, 4, count + 1)
    with open(path, "wb") as f:
        f.write(data)
