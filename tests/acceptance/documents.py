"""Printed documents as LibreOffice reads them: RTFs converted in one call, to
flat ODT (`flat`) whose plain text `plain_text` reads as Writer's text export
gives it, or to that export itself (`office_texts`); and compared whole with
the base they were made from (`check_against_base`: the flat ODTs, SpreadsheetML
workbooks as they stand, each by tests/support/doccheck.py: every code, name,
unit, measure, consumption and price)."""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import doccheck  # noqa: E402


def office():
    """LibreOffice's soffice, which reads the documents back; fails by name
    without it."""
    path = shutil.which("soffice")
    assert path, "soffice is missing: the documents cannot be read back (scripts/setup.sh installs LibreOffice)"
    return path


def convert(paths, to, out, infilter=None):
    """The documents converted into out by one soffice run ("fodt", "txt:...",
    "fods"); the converted files by input, in order."""
    args = [office(), f"-env:UserInstallation=file://{out}/profile", "--headless", "--norestore"]
    if infilter:
        args.append(f"--infilter={infilter}")
    subprocess.run(args + ["--convert-to", to, "--outdir", out] + list(paths),
                   check=True, capture_output=True, timeout=900)
    ext = to.split(":", 1)[0]
    converted = [os.path.join(out, os.path.splitext(os.path.basename(p))[0] + "." + ext) for p in paths]
    missing = [p for p, c in zip(paths, converted) if not os.path.isfile(c)]
    assert not missing, f"LibreOffice did not convert {missing}"
    return converted


def read_back(paths, to="fodt", infilter=None):
    """The documents as LibreOffice reads them, flat ODF parsed (ElementTree
    roots), converted by one call."""
    with tempfile.TemporaryDirectory() as out:
        return [ET.parse(f).getroot() for f in convert(paths, to, out, infilter)]


def table_rows(root):
    """The table rows of a document `read_back` gave: per row a list of
    (text, rows spanned, covered)."""
    rows = []
    for row in root.iter(TABLE + "table-row"):
        cells = []
        for cell in row:
            text = "".join(t.strip() for t in cell.itertext() if t.strip())
            cells.append((text, cell.get(TABLE + "number-rows-spanned"), cell.tag == TABLE + "covered-table-cell"))
        rows.append(cells)
    return rows


def flat(paths):
    """{document: its flat ODT}, converted by one call; they stay while the
    scenario runs, to be read again."""
    out = tempfile.mkdtemp(prefix="kalmora-flat-")
    atexit.register(shutil.rmtree, out, True)
    return dict(zip(paths, convert(paths, "fodt", out)))


def office_texts(paths):
    """{document: Writer's text export of it}, by one call."""
    with tempfile.TemporaryDirectory() as out:
        texts = {}
        for path, txt in zip(paths, convert(paths, "txt:Text (encoded):UTF8", out)):
            with open(txt, encoding="utf-8-sig") as f:
                texts[path] = f.read()
        return texts


def check_against_base(s, folder, printed, converted=None):
    """printed: (document, the region codes it was issued for) pairs;
    converted: the flat ODTs `flat` gave for some of them. Fails on a
    difference, naming each; logs what was compared."""
    converted = dict(converted or {})
    rest = [p for p, _ in printed if p not in converted and not doccheck.is_workbook(p)]
    if rest:
        converted.update(flat(rest))
    for path, regions in printed:
        document = path if doccheck.is_workbook(path) else converted[path]
        faults, counts = doccheck.check_document(folder, document, list(regions) if regions else None)
        name = os.path.basename(path)
        s.log(name + " against the base: " + " ".join("%s %d" % kv for kv in counts.items()))
        assert counts["codes"] > 0, f"{name}: no code of the base in the document"
        assert not faults, f"{name} differs from the base:\n" + "\n".join(faults[:40])


# The text of a flat ODT as Writer's plain-text export ("txt") gives it: a line
# a paragraph or heading of the body, tables' cells in order (an empty line for
# each row a cell merged down covers), list items after their labels, fields as
# shown, a note's number; the notes' text, comments, frames, headers and
# footers left out. Not given: a text Writer holds in a cell merged down, which
# the flat ODT drops (its RTF import puts the code of a TOC entry there).

TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
STYLE = "{urn:oasis:names:tc:opendocument:xmlns:style:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
XML_ID = "{http://www.w3.org/XML/1998/namespace}id"
BLANKS = " \t\n\r"
BULLETS = "\u2022\u25e6\u25aa"
ROMAN = ((1000, "m"), (900, "cm"), (500, "d"), (400, "cd"), (100, "c"), (90, "xc"), (50, "l"), (40, "xl"),
         (10, "x"), (9, "ix"), (5, "v"), (4, "iv"), (1, "i"))


def _int(value):
    try:
        return int(value)
    except (TypeError, ValueError):
        return 0


def _namespace(e):
    return e.tag[:e.tag.find("}") + 1] if e.tag.startswith("{") else ""


def _local(e):
    return e.tag[e.tag.find("}") + 1:]


class _Level:
    def __init__(self):
        self.number = self.bullet = False
        self.format = self.prefix = self.suffix = ""
        self.levels = self.start = 1


class _Item:
    """The list item whose paragraphs are being read."""

    def __init__(self, style, numbers, level):
        self.style, self.numbers, self.level = style, numbers, level
        self.start_value = 0
        self.counted = self.first = True


def _formatted(n, format):
    """A number as a level's format writes it: 1, a (z, aa, bb, ...), i, their capitals."""
    if n < 1 or not format:
        return str(n)
    f = format[0]
    if f in "aA":
        return chr(ord(f) + (n - 1) % 26) * ((n - 1) // 26 + 1)
    if f in "iI":
        r = ""
        for value, digit in ROMAN:
            while n >= value:
                r, n = r + digit, n - value
        return r if f == "i" else r.upper()
    return str(n)


def _next_label(style, numbers, level, start_value):
    """The next number at a level of a style, the deeper levels begun anew;
    its label ("" without one, a bullet of the export's own by the level)."""
    lv = style[level]
    numbers[level] = start_value if start_value > 0 else numbers[level] + 1 if numbers[level] > 0 else lv.start
    for deeper in range(level + 1, len(numbers)):
        numbers[deeper] = 0
    if lv.bullet:
        return BULLETS[level % 3]
    if not lv.number or not lv.format:
        return ""
    shown = [_formatted(numbers[at] if numbers[at] > 0 else style[at].start, style[at].format)
             for at in range(max(level - lv.levels + 1, 0), level + 1)]
    return lv.prefix + ".".join(shown) + lv.suffix


class _Reader:
    def __init__(self):
        self.outline = [_Level() for _ in range(10)]
        self.outline_numbers = [0] * 10
        self.styles = {}
        # The numbers of the lists read so far, which a list continuing one
        # goes on counting: the last of each style, and by id.
        self.last_of_style, self.by_id = {}, {}
        self.ignore_blank = True

    def list_style(self, e, style):
        for child in e:
            level = _int(child.get(TEXT + "level")) - 1
            if 0 <= level < len(style):
                lv = style[level]
                lv.number = _local(child) in ("list-level-style-number", "outline-level-style")
                lv.bullet = _local(child) == "list-level-style-bullet"
                lv.format = child.get(STYLE + "num-format", "")
                lv.prefix = child.get(STYLE + "num-prefix", "")
                lv.suffix = child.get(STYLE + "num-suffix", "")
                lv.levels = max(_int(child.get(TEXT + "display-levels")), 1)
                if child.get(TEXT + "start-value") is not None:
                    lv.start = _int(child.get(TEXT + "start-value"))

    def characters(self, chars, line):
        # White space as Writer's import reads it: a run of blanks, tabs and
        # line ends is one blank, none at the start or after an element's blank.
        for c in chars or "":
            if c in BLANKS:
                if not self.ignore_blank:
                    line.append(" ")
                self.ignore_blank = True
            else:
                line.append(c)
                self.ignore_blank = False

    def inline(self, e, line):
        self.characters(e.text, line)
        for child in e:
            if child.tag == TEXT + "s":
                line.append(" " * max(_int(child.get(TEXT + "c")), 1))
                self.ignore_blank = False
            elif child.tag == TEXT + "tab":
                line.append("\t")
                self.ignore_blank = False
            elif child.tag == TEXT + "line-break":
                line.append("\n")
                self.ignore_blank = False
            elif child.tag in (TEXT + "note-body", TEXT + "ruby-text") or _namespace(child) != TEXT:
                # Notes', comments' and frames' own paragraphs are not the
                # body's; a ruby's text stands above its base.
                pass
            else:
                # Spans, links, fields as shown, a note's citation.
                self.inline(child, line)
            self.characters(child.tail, line)

    @staticmethod
    def list_label(item):
        """What the export puts before the first paragraph of a list item: four
        blanks a level, the label and a blank, two more blanks where it has
        none; and before its further paragraphs."""
        first, item.first = item.first, False
        label = _next_label(item.style, item.numbers, item.level, item.start_value) \
            if item.style is not None and first and item.counted else ""
        return " " * (4 * (item.level + 1)) + (label or "  ") + " "

    def heading_label(self, e):
        level = min(max(_int(e.get(TEXT + "outline-level")), 1), 10) - 1
        if e.get(TEXT + "is-list-header") == "true":
            return ""
        start = max(_int(e.get(TEXT + "start-value")), self.outline[level].start) \
            if e.get(TEXT + "restart-numbering") == "true" else 0
        label = _next_label(self.outline, self.outline_numbers, level, start)
        return label + " " if label else ""

    def list(self, e, text, outer):
        name = e.get(TEXT + "style-name", "")
        style = self.styles.get(name)
        if not name and outer is not None:
            style = outer.style
        numbers = None
        if outer is None and e.get(TEXT + "continue-numbering") == "true":
            numbers = self.last_of_style.get(name)
        if outer is None and e.get(TEXT + "continue-list") is not None:
            numbers = self.by_id.get(e.get(TEXT + "continue-list"))
        if outer is None and numbers is None:
            numbers = [0] * 10
        level = min(outer.level + 1, 9) if outer is not None else 0
        for child in e:
            item = _Item(style, outer.numbers if outer is not None else numbers, level)
            item.counted = child.tag == TEXT + "list-item"
            item.start_value = _int(child.get(TEXT + "start-value"))
            self.blocks(child, text, item)
        if outer is None:
            if name:
                self.last_of_style[name] = numbers
            if e.get(XML_ID) is not None:
                self.by_id[e.get(XML_ID)] = numbers

    def rows(self, e, text, table):
        """A table's rows at any depth under e. Writer keeps the cells a cell
        merged down covers, each an empty paragraph, and drops those it spans
        across."""
        for child in e:
            if _namespace(child) != TABLE or _local(child) in ("table-columns", "table-column"):
                continue
            if _local(child) != "table-row":
                self.rows(child, text, table)  # header rows, row groups
                continue
            table["row"] += 1
            row, last_row = table["row"], table["last_row"]
            column = 0
            for cell in child:
                repeated = max(_int(cell.get(TABLE + "number-columns-repeated")), 1)
                last_row.extend([-1] * (column + repeated - len(last_row)))
                if _local(cell) == "covered-table-cell":
                    text.extend("\n" for c in range(column, column + repeated) if last_row[c] >= row)
                else:
                    down = max(_int(cell.get(TABLE + "number-rows-spanned")), 1)
                    for c in range(column, column + repeated):
                        last_row[c] = row + down - 1
                    own = []
                    self.blocks(cell, own, None)
                    text.extend(own * repeated)
                column += repeated

    def blocks(self, e, text, item):
        """The paragraphs under e, a line each; those of a list item after their labels."""
        for child in e:
            if child.tag in (TEXT + "p", TEXT + "h"):
                line = [self.list_label(item) if item is not None else ""]
                if item is None and child.tag == TEXT + "h":
                    line = [self.heading_label(child)]
                self.ignore_blank = True
                self.inline(child, line)
                text.append("".join(line) + "\n")
            elif child.tag == TABLE + "table":
                self.rows(child, text, {"row": -1, "last_row": []})
            elif child.tag == TEXT + "list":
                self.list(child, text, item)
            elif _namespace(child) in (TEXT, TABLE) and child.tag != TEXT + "tracked-changes" \
                    and not _local(child).endswith("-source"):
                self.blocks(child, text, item)  # sections, indexes' bodies
            # else frames and shapes anchored to the page, forms, declarations

    def document(self, e, text):
        for child in e:
            if child.tag == OFFICE + "text":
                self.blocks(child, text, None)
            elif child.tag == TEXT + "list-style":
                self.list_style(child, self.styles.setdefault(child.get(STYLE + "name", ""),
                                                              [_Level() for _ in range(10)]))
            elif child.tag == TEXT + "outline-style":
                self.list_style(child, self.outline)
            else:
                self.document(child, text)


def plain_text(fodt):
    """The text of a flat ODT file as Writer's plain-text export gives it."""
    text = []
    _Reader().document(ET.parse(fodt).getroot(), text)
    return "".join(text)
