#!/usr/bin/env python3
"""Counts the header signatures of src/ that take a position key as loose
texts: the four parts TIP, SBOR, TABL, POZ as four text parameters, or a
QList<QByteArray> of them, where one PositionKey (domain/PositionKey.h) is
meant. Prints each with its file and line, then the count.

--check fails (exit 1) when one lies in a folder that can include the
vocabulary: only the folders below it (the platform, schema, core, pricing,
tools, ground) and the key's own makers in domain/ keep four texts."""
import os
import re
import sys

args = [a for a in sys.argv[1:] if not a.startswith("--")]
check = "--check" in sys.argv
root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
below = ("platform/", "schema/", "core/", "pricing/", "tools/", "ground/", "domain/")
# A QList<QByteArray> of these names that is not one key: the leading parts of a range.
not_keys = {("attributes/SideTable.h", "PositionRange")}

text = r"(?:const\s+)?(?:QByteArray|QString|QByteArrayView|QStringView)\s*&?\s*(\w+)$"
listed = r"(?:const\s+)?QList<QByteArray>\s*&?\s*(norm\w*|resurs\w*|key|\w+Key|slot|parts|position)$"


def params(inner):
    out, depth, cur = [], 0, ""
    for ch in inner:
        if ch in "<(":
            depth += 1
        elif ch in ">)":
            depth -= 1
        if ch == "," and depth == 0:
            out.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        out.append(cur.strip())
    return [p.split("=")[0].strip() for p in out]


hits = []
src = os.path.join(root, "src")
for dirpath, _, files in os.walk(src):
    for name in sorted(files):
        if not name.endswith(".h"):
            continue
        path = os.path.join(dirpath, name)
        rel = os.path.relpath(path, src).replace(os.sep, "/")
        s = open(path, encoding="utf-8", errors="replace").read()
        s = re.sub(r"//[^\n]*", lambda m: " " * len(m.group(0)), s)
        s = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), s, flags=re.S)
        for m in re.finditer(r"\b(\w+)\s*\(((?:[^()]|\([^()]*\))*)\)", s):
            func = m.group(1)
            if func in ("if", "for", "while", "switch", "return", "sizeof", "decltype", "Q_PROPERTY"):
                continue
            ps = params(m.group(2))
            names = [(re.match(text, p) or [None, None])[1] for p in ps]
            names = [n.lower() if n else None for n in names]
            kind = None
            for i in range(len(names) - 3):
                w = names[i : i + 4]
                if all(w) and w[0].endswith("tip") and w[1].endswith("sbor") and w[2].endswith("tabl") and w[3].endswith("poz"):
                    kind = "four texts"
            if not kind and (rel, func) not in not_keys and any(re.match(listed, p) for p in ps):
                kind = "QList<QByteArray>"
            if kind:
                line = s.count("\n", 0, m.start()) + 1
                hits.append((rel, line, func, kind))

bad = [h for h in hits if not h[0].startswith(below)]
for rel, line, func, kind in hits:
    mark = "" if rel.startswith(below) else "  <- above the vocabulary"
    print(f"src/{rel}:{line}: {func} ({kind}){mark}")
print(f"{len(hits)} signatures, {len(bad)} above the vocabulary")
sys.exit(1 if check and bad else 0)
