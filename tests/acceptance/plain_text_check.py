"""documents.plain_text against Writer's own text export: each RTF below is
converted to both by LibreOffice, each flat ODT written by hand is read as it
stands and exported by LibreOffice, and the two texts must be equal to the
character. Exit code 0 when they are; the differences otherwise."""

import difflib
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import documents  # noqa: E402

CASES = {
    "blanks": r"""{\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0 Times New Roman;}}
\pard Two  blanks, three   and a tab\tab here\par
\pard   three leading\par
\pard trailing   \par
\pard\par
\pard line\line break\par
\pard \'d1\'e1\'ee\'f0\'ed\'e8\'ea {\v hidden} shown\par
\pard last}""",
    "tables": r"""{\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}}
\pard before\par
\trowd\cellx2000\cellx4000\cellx6000
\pard\intbl a1\cell \pard\intbl b1 two\par lines\cell \pard\intbl\cell\row
\trowd\clvmgf\cellx2000\clmgf\cellx4000\clmrg\cellx6000
\pard\intbl merged down\cell \pard\intbl across\cell \pard\intbl gone\cell\row
\trowd\clvmrg\cellx2000\cellx4000\cellx6000
\pard\intbl\cell \pard\intbl b3\cell \pard\intbl c3\cell\row
\pard after\par}""",
    "lists": r"""{\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}}
{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0\levelstartat1\leveltext{\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}{\listlevel\levelnfc4\levelstartat1\leveltext{\'02\'01);}{\levelnumbers\'01;}\fi-360\li1440}\listid1}}
{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}
\pard\ls1\ilvl0 one\par
\pard\ls1\ilvl1 one a\par
\pard\ls1\ilvl0 two\par
\pard plain\par
\pard {\header \pard head\par}body{\super\chftn}{\footnote\pard\plain{\super\chftn} the note\par} end\par}""",
}

# LibreOffice's RTF import writes runs of blanks without text:s: these say
# them as a flat ODT may.
FLATS = {
    "white space": """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" \
xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" \
xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.3" \
office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body>
  <office:text>
   <text:p>
     Indented   and
     wrapped	with a tab
   </text:p>
   <text:p>a <text:span> b </text:span> c<text:s/> <text:s text:c="3"/> d<text:tab/> e <text:line-break/> f</text:p>
   <table:table>
    <table:table-column table:number-columns-repeated="3"/>
    <table:table-row>
     <table:table-cell table:number-columns-repeated="2"><text:p>twice</text:p></table:table-cell>
     <table:table-cell><text:p>once</text:p></table:table-cell>
    </table:table-row>
   </table:table>
   <text:p>last</text:p>
  </office:text>
 </office:body>
</office:document>
""",
}


def main():
    with tempfile.TemporaryDirectory() as work:
        rtfs = []
        for name, rtf in CASES.items():
            path = os.path.join(work, name + ".rtf")
            with open(path, "w", encoding="ascii") as f:
                f.write(rtf)
            rtfs.append(path)
        flats = documents.flat(rtfs)
        for name, xml in FLATS.items():
            path = os.path.join(work, name.replace(" ", "_") + ".fodt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(xml)
            flats[path] = path
        exports = documents.office_texts(list(flats))
        failed = False
        for path in flats:
            ours, writers = documents.plain_text(flats[path]), exports[path]
            if ours != writers:
                failed = True
                print(f"{os.path.basename(path)}: the flat ODT's text differs from Writer's export")
                sys.stdout.writelines(difflib.unified_diff(writers.splitlines(True), ours.splitlines(True),
                                                           "Writer's export", "plain_text"))
            elif not writers.strip():
                failed = True
                print(f"{os.path.basename(path)}: Writer's export is empty")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
