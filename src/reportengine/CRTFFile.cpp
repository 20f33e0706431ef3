/*
 * Writes pages of rows and cells as an RTF document in Windows-1251. WriteBegin puts out the
 * fonts, colours and page settings, WriteHeaderFooter the running parts, and WritePage sends each
 * row through WriteRow. For a table row, appendRowDefinition writes the cell layout and prepares
 * the texts of the cells, which WriteRow then appends, leaving out lines and paragraph words that
 * are already in force. The members for the current table carry this knowledge from row to row,
 * and endTable resets them wherever a table ends.
 */
#include "reportengine/CRTFFile.h"

#include <charconv>

namespace {

constexpr char kCrLf[] = "\r\n";
// Ends a table between two rows: an empty paragraph one point high.
constexpr char kTableSeparator[] = "{\\pard\\plain\\sl-20\\slmult0\\fs2\\par}\r\n";

// A 32-bit value has at most 10 digits, so the buffer is always long enough and the error code of
// to_chars needs no test.
void appendNumber(QByteArray& out, std::uint32_t value)
{
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

// A negative position is written as 0 instead of wrapping to a huge unsigned number.
void appendWidth(QByteArray& out, std::int64_t value)
{
    appendNumber(out, value < 0 ? 0 : std::uint32_t(value));
}

// Writes a byte as \'xx when it is a control character, lies outside ASCII or has a meaning in
// RTF: "{" becomes \'7b, and the byte 0xC0 becomes \'c0. The result is therefore plain ASCII.
void appendEscaped(QByteArray& out, QByteArrayView text)
{
    static const char hex[] = "0123456789abcdef";
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 32 || b >= 128 || b == '\\' || b == '{' || b == '}') {
            const char esc[4] = {'\\', '\'', hex[b >> 4], hex[b & 15]};
            out.append(esc, 4);
        } else {
            out.append(ch);
        }
    }
}

// The width goes out in twips, 20 to a point: a border width of 2 gives 1.5 points, any other half
// a point.
void appendBorder(QByteArray& out, const char* side, const CtBorder& b)
{
    if (!b.on)
        return;
    out += side;
    out += b.width == 2 ? "\\brdrs\\brdrw30" : "\\brdrs\\brdrw10";
}

// Compares the lines as appendBorder writes them, so widths 0 and 1 count as the same line and
// only 2 differs.
bool sameLine(const CtBorder& a, const CtBorder& b)
{
    return a.on && b.on && (a.width == 2) == (b.width == 2);
}

// The horizontal alignment's word; left, the default after \pard, only when asked.
const char* alignmentWord(unsigned char h, bool left)
{
    return h == 1 ? "\\qc" : h == 2 ? "\\qr" : left ? "\\ql" : "";
}

void appendFontEntry(QByteArray& out, unsigned index, const Str::CStr& face)
{
    out += "{\\f";
    appendNumber(out, index);
    out += "\\froman\\fprq2\\fcharset204 ";
    out += face.toAnsi();
    out += ";}";
    out += kCrLf;
}

// The order fixes the colour numbers. The colour table starts with an empty entry 0, so the first
// row here is colour 1 and the last is 16, the one that \clcbpat16 uses for shaded cells.
const unsigned char kColours[16][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 255},   {0, 255, 0},
                                       {255, 0, 255}, {255, 0, 0},   {255, 255, 0},   {255, 255, 255},
                                       {0, 0, 128},   {0, 128, 128}, {0, 128, 0},     {128, 0, 128},
                                       {128, 0, 0},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192}};

} // namespace

QByteArray RtfEscape(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

CRTFFile::~CRTFFile()
{
    Close();
}

// Always selects font 0, so WriteBegin has to give the font table an entry with that number.
void CRTFFile::appendCharacterFormat(QByteArray& out, const CtFont& font)
{
    out += "\\lang1049\\f0";
    out += font.GetBold() ? "\\b" : "\\b0";
    out += font.GetItalic() ? "\\i" : "\\i0";
    out += font.GetUnderline() ? "\\ul" : "\\ul0";
    if (font.GetCrossedOut())
        out += "\\strike";
    if (font.GetSubscript())
        out += "\\sub";
    if (font.GetSuperscript())
        out += "\\super";
    out += "\\fs";
    appendNumber(out, std::uint32_t(font.GetSize()));
    out += kCrLf;
}

bool CRTFFile::WriteBegin(const CtPage& page, bool titlePage)
{
    // Bookmark numbers and table state belong to one document, so both are reset when the writer
    // is opened again.
    m_tocIds.clear();
    endTable();
    m_baseSize = page.BaseFont().GetSize();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\stshfdbch0\\stshfloch0\\stshfhich0\\stshfbi0\\deflang1049"
                     "\\deflangfe1049\r\n";
    if (titlePage)
        out += "\\titlepg\r\n";
    out += "{\\fonttbl\r\n";
    const CtFonts& fonts = page.Fonts();
    bool listsDefault = fonts.HasIndex(page.DefaultFont().GetIndex());
    // \deff0 and the character format refer to font 0, so the default face is entered under 0 when
    // the list does not begin with that number. With fonts 1 and 2 and a default font numbered 3,
    // the table gets 0 and 3 with the default face as well as 1 and 2.
    if (fonts.Count() == 0 || fonts.At(0).GetIndex() != 0) {
        appendFontEntry(out, 0, page.DefaultFont().Name());
        listsDefault = listsDefault || page.DefaultFont().GetIndex() == 0;
    }
    for (int i = 0; i < fonts.Count(); ++i)
        appendFontEntry(out, fonts.At(i).GetIndex(), fonts.At(i).Name());
    // Cells take the default font's number: it must name a font of the table.
    if (!listsDefault)
        appendFontEntry(out, page.DefaultFont().GetIndex(), page.DefaultFont().Name());
    out += "}\r\n{\\colortbl;";
    for (const auto& c : kColours) {
        out += "\\red";
        appendNumber(out, c[0]);
        out += "\\green";
        appendNumber(out, c[1]);
        out += "\\blue";
        appendNumber(out, c[2]);
        out += ';';
    }
    out += "}\r\n";
    out += "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 "
           "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 \\snext0 Normal;}{\\*\\cs10 \\additive "
           "\\ssemihidden Default Paragraph Font;}{\\*\r\n"
           "\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3"
           "\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv "
           "\r\n"
           "\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\fs20\\lang1024"
           "\\langfe1024\\cgrid\\langnp1024\\langfenp1024 \\snext11 \\ssemihidden Normal Table;}}";
    const CtPageParams& p = page.PageParams();
    out += "\\paperw";
    appendNumber(out, p.GetWidth());
    out += "\\paperh";
    appendNumber(out, p.GetHeight());
    out += "\\margl";
    appendNumber(out, p.GetLeft());
    out += "\\margr";
    appendNumber(out, p.GetRight());
    out += "\\margt";
    appendNumber(out, p.GetTop());
    out += "\\margb";
    appendNumber(out, p.GetBottom());
    out += "\\widowctrl\\ftnbj\\aenddoc\\hyphcaps0\\horzdoc\\dghspace120\\dgvspace120\\dghorigin1701\\dgvorigin1984"
           "\\dghshow0\\dgvshow3\\jcompress\\viewkind1\\nolnhtadjtbl\\fet0\\sectd";
    if (p.GetLandscape())
        out += "\\lndscpsxn";
    out += "\\pgnrestart\\linex0\\headery";
    appendNumber(out, p.GetHeader());
    out += "\\footery";
    appendNumber(out, p.GetFooter());
    out += "\r\n\\sectdefaultcl\\sftnbj\r\n";
    // Stands outside every inner group, so it stays in force for the text that follows;
    // appendCellRun relies on its size through m_baseSize.
    appendCharacterFormat(out, page.BaseFont());
    const CtSpacing& s = page.DefaultSpacing();
    out += "\\li";
    appendNumber(out, s.GetLeft());
    out += "\\ri";
    appendNumber(out, s.GetRight());
    out += "\r\n\\sb";
    appendNumber(out, s.GetBefore());
    out += "\\sa";
    appendNumber(out, s.GetAfter());
    out += "\\trrh0\r\n";
    return Write(out);
}

// PAGE is a field that the reading program works out for each page; the "1" is only the stored
// result shown until it does.
QByteArray CRTFFile::PageNumberParagraph()
{
    return "\\pard\\plain \\qr \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 "
           "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049{\\field{\\*\\fldinst{\\f0\\fs20\\lang1033"
           "\\langfe1049\\langnp1033 PAGE}}{\\fldrslt{\\f0\\fs20\\lang1024\\langfe1024\\noproof\\langnp1033 1}}}{\\f0"
           "\\fs20\\lang1033\\langfe1049\\langnp1033 \\par }";
}

bool CRTFFile::WriteHeaderFooter(const CtPage& page)
{
    QByteArray out;
    const CtRow* title = page.RunningTitleRow();
    // Given a target, WriteRow appends to out and leaves the state of the body's table as it was.
    // The title therefore ends up inside the braces of its header or footer group.
    const auto runningTitle = [&] {
        appendCharacterFormat(out, page.BaseFont());
        WriteRow(*title, 0, true, &out);
    };
    // The page number and the running title take opposite ends of the page. The number is always
    // written, while the title's group is left out when there is no title row.
    if (PageNumberOnTop()) {
        out += "{\\header\r\n";
        out += PageNumberParagraph();
        out += "}\r\n";
        if (title) {
            out += "{\\footer\r\n";
            runningTitle();
            out += "}\r\n";
        }
    } else {
        if (title) {
            out += "{\\header\r\n";
            runningTitle();
            out += "}\r\n";
        }
        out += "{\\footer\r\n";
        out += PageNumberParagraph();
        out += "}\r\n";
    }
    return Write(out);
}

bool CRTFFile::WritePage(const CtPage& page)
{
    for (int n = 0; n < page.RowCount(); ++n)
        if (!WriteRow(page.GetRow(n), n, false))
            return false;
    return !Failed();
}

bool CRTFFile::WriteEnd()
{
    // Closes the group that "{\rtf1" opened in WriteBegin.
    return Write("}");
}

// Besides the row definition in out, this fills three scratch lists, one entry a cell:
// m_properties and m_groups, which WriteRow puts out after the definition, and m_below, the lines
// drawn by this row, which becomes m_above for the next one. Each call overwrites them.
void CRTFFile::appendRowDefinition(QByteArray& out, const CtRow& row, bool elideTops)
{
    out += "\\trowd\\ts11\\trkeep";
    if (row.GetHeaderRow())
        out += "\\trhdr";
    if (row.GetMinimalHeight()) {
        // A negative \trrh is an exact height, here 10 twips or half a point; a positive one is
        // the least height the row may have.
        out += "\\trrh-10";
    } else if (row.GetHeight() != 0) {
        out += "\\trrh";
        appendNumber(out, row.GetHeight());
    }
    m_properties.resize(std::size_t(row.CellCount()));
    m_groups.resize(std::size_t(row.CellCount()));
    // In a table with heading rows, whose bottom lines stand above its first
    // row on every page, a top line the row above has drawn is not written again.
    const bool elidesTop = elideTops && !row.GetHeaderRow();
    m_below.clear();
    std::int64_t x = 0;
    CtBorder leftDrawn; // the right side the cell before draws
    for (int i = 0; i < row.CellCount(); ++i) {
        const CtCell& cell = row.GetCell(i);
        const int merge = cell.GetVMerge();
        if (merge == 1)
            out += "\\clvmgf";
        else if (merge == 2)
            out += "\\clvmrg";
        const unsigned char v = cell.Alignment().GetVertical();
        if (v == 1)
            out += "\\clvertalc";
        else if (v == 2)
            out += "\\clvertalb";
        // \cellx takes the right edge of a cell, not its width, so the widths are added up: 1000
        // and 2000 give \cellx1000 and \cellx3000. A negative width counts as 0, so the edges do
        // not run backwards.
        const std::int64_t right = x + (cell.GetWidth() < 0 ? 0 : cell.GetWidth());
        // A merged cell draws the sides of its first cell over all its rows,
        // a cell of no width none; the cells it covers draw nothing.
        Edge own{x, right, cell.Borders().Get(1), cell.Borders().Get(3)};
        if (merge == 2)
            own = mergedAt(x, right);
        else if (merge == 1)
            m_merged.push_back(own);
        if (cell.GetWidth() <= 0)
            own.rightSide = own.bottom = CtBorder{};
        // A side a cell next to it draws already is not written again; a
        // cell that starts a merge draws its left side below this row too.
        if (merge == 1 || cell.GetWidth() <= 0 || !sameLine(leftDrawn, cell.Borders().Get(0)))
            appendBorder(out, "\\clbrdrl", cell.Borders().Get(0));
        if (!elidesTop || cell.GetWidth() <= 0 || !drawnAbove(x, right, cell.Borders().Get(2)))
            appendBorder(out, "\\clbrdrt", cell.Borders().Get(2));
        appendBorder(out, "\\clbrdrb", cell.Borders().Get(3));
        appendBorder(out, "\\clbrdrr", cell.Borders().Get(1));
        leftDrawn = own.rightSide;
        m_below.push_back(own);
        const unsigned char flow = cell.TextFlow().GetDirection();
        if (flow == 1)
            out += "\\cltxbtlr";
        else if (flow == 2)
            out += "\\cltxtbrl";
        if (cell.Shading().GetColor() == 16)
            out += "\\clcbpat16";
        x = right;
        out += "\\cellx";
        appendWidth(out, x);

        QByteArray& props = m_properties[std::size_t(i)];
        QByteArray& group = m_groups[std::size_t(i)];
        props.clear();
        group.clear();
        // A cell without text, or one covered by a merge, needs only its end mark. An empty entry
        // in m_properties tells WriteRow to let the properties in force stand; the first cell of a
        // row still gets its own.
        if (cell.Text().isEmpty() || cell.GetVMerge() == 2) {
            if (i == 0)
                appendParagraphProperties(props, cell);
            group += "\\cell";
        } else {
            appendParagraphProperties(props, cell);
            group += '{';
            appendCellRun(group, cell);
            group += '}';
        }
    }
}

// Finds the cell that started the merge over exactly these edges. The search runs from the newest,
// because the same columns may have held an earlier merge in this table. Without a match the cell
// counts as drawing no lines, so nothing next to it is left out.
CRTFFile::Edge CRTFFile::mergedAt(std::int64_t left, std::int64_t right) const
{
    for (auto it = m_merged.rbegin(); it != m_merged.rend(); ++it)
        if (it->left == left && it->right == right)
            return *it;
    return {left, right, {}, {}};
}

// Only a cell above with exactly the same edges counts. If a wider or narrower one stood there,
// its bottom line might cover just a part, so the top line is written again.
bool CRTFFile::drawnAbove(std::int64_t left, std::int64_t right, const CtBorder& top) const
{
    for (const Edge& e : m_above)
        if (e.left == left && e.right == right)
            return sameLine(e.bottom, top);
    return false;
}

// Writes what differs from the page's spacing. Left and right start at 30 twips and are replaced
// only when the cell's value differs from the page's: with page values of 0 and cell values of 100
// left and 0 right, the result is \li100\ri30.
void CRTFFile::appendParagraphProperties(QByteArray& out, const CtCell& cell)
{
    const CtRow& row = cell.GetRow();
    const CtSpacing& page = row.GetPage().DefaultSpacing();
    const CtSpacing& own = cell.Spacing();
    out += "\\pard";
    if (row.GetKeepWithNext())
        out += "\\keepn";
    if (row.GetTableRow())
        out += "\\intbl";
    std::uint32_t left = 30, right = 30;
    if (own == page) {
        if (row.GetTableRow())
            out += "\\sa20\\sb20";
    } else {
        if (own.GetAfter() != page.GetAfter() && own.GetAfter() != 0) {
            out += "\\sa";
            appendNumber(out, own.GetAfter());
        }
        if (own.GetBefore() != page.GetBefore() && own.GetBefore() != 0) {
            out += "\\sb";
            appendNumber(out, own.GetBefore());
        }
        if (own.GetLeft() != page.GetLeft())
            left = own.GetLeft();
        if (own.GetRight() != page.GetRight())
            right = own.GetRight();
    }
    // Zero needs no word, since \pard has already set the indent to 0.
    if (left != 0) {
        out += "\\li";
        appendNumber(out, left);
    }
    if (right != 0) {
        out += "\\ri";
        appendNumber(out, right);
    }
    out += "\\nowidctlpar";
}

void CRTFFile::appendCellRun(QByteArray& out, const CtCell& cell)
{
    const CtRow& row = cell.GetRow();
    const CtFont& page = row.GetPage().DefaultFont();
    const CtFont& f = cell.Font();
    out += "\\f";
    appendNumber(out, f.GetIndex());
    // The document's character format stands outside every group.
    if (f.GetSize() != m_baseSize) {
        out += "\\fs";
        appendNumber(out, std::uint32_t(f.GetSize()));
    }
    if (f.GetBold() != page.GetBold())
        out += f.GetBold() ? "\\b" : "\\b0";
    if (f.GetItalic() != page.GetItalic())
        out += f.GetItalic() ? "\\i" : "\\i0";
    if (f.GetUnderline() != page.GetUnderline())
        out += f.GetUnderline() ? "\\ul" : "\\ul0";
    if (f.GetCrossedOut() != page.GetCrossedOut() && f.GetCrossedOut())
        out += " \\strike";
    // \nosupersub clears both positions before one is set; subscript wins when the font asks for
    // both.
    if (f.GetSubscript() != page.GetSubscript() || f.GetSuperscript() != page.GetSuperscript()) {
        out += "\\nosupersub";
        if (f.GetSubscript())
            out += "\\sub";
        else if (f.GetSuperscript())
            out += " \\super";
    }
    const QByteArray text = cell.Text().toAnsi();
    // A control word runs on into letters or digits that follow, so "\b" before "old" would be
    // read as "\bold". The space ends the word and is not shown. Text that starts with an escaped
    // byte begins with a backslash, which ends the word by itself.
    if (!text.isEmpty() && text[0] != '\\' && text[0] != '{' && text[0] != '}' &&
        static_cast<unsigned char>(text[0]) >= 32 && static_cast<unsigned char>(text[0]) < 128)
        out += ' ';
    appendEscaped(out, text);
    if (const CtItemTableOfContents* toc = cell.FindTocItem()) {
        out += '{';
        appendTocEntry(out, *toc);
        out += '}';
    }
    out += row.GetTableRow() ? "\\cell" : "\\par";
}

// Bookmark names must differ within a document. The first use of an identifier keeps its text; a
// repeated one is read as a hexadecimal number and counted up to a free value: "1a2f" given three
// times yields 1a2f, 1a30 and 1a31. A repeated text that is not hexadecimal reads as 0, so its
// count starts at 1.
QByteArray CRTFFile::tocIdentifier(const Str::CStr& id)
{
    QByteArray text = id.toLatin1();
    if (!m_tocIds.contains(text)) {
        m_tocIds.insert(text);
        return text;
    }
    bool ok = false;
    std::uint32_t value = text.toUInt(&ok, 16);
    do {
        text = QByteArray::number(++value, 16);
    } while (m_tocIds.contains(text));
    m_tocIds.insert(text);
    return text;
}

// The entry is hidden text (\v), so it feeds a table of contents without showing in the cell. The
// bookmark's start and end must carry the same identifier, which is why it is fetched once: a
// second call to tocIdentifier would return another one.
void CRTFFile::appendTocEntry(QByteArray& out, const CtItemTableOfContents& entry)
{
    const QByteArray id = tocIdentifier(entry.Identifier());
    out += "{\\pard\\plain \\ql \\li30\\ri30\\sb20\\sa20\\nowidctlpar\\intbl\\faauto\\rin30\\lin30\\v\\fs";
    appendNumber(out, std::uint32_t(entry.Font().GetSize()));
    out += "\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 {\\tc{\\lang1033\\langfe1049\\langnp1033{\\*"
           "\\bkmkstart _Toc";
    out += id;
    out += '}';
    appendEscaped(out, entry.Text().toAnsi());
    out += "}{\\lang1033\\langfe1049\\langnp1033{\\*\\bkmkend _Toc";
    out += id;
    out += "}\\tcf67\\tcl";
    appendNumber(out, entry.GetLevel());
    out += "}}}";
}

// Without a target the row is built in m_row and written to the file, and the table state moves
// on. With a target it is only appended there, and the caller writes it.
bool CRTFFile::WriteRow(const CtRow& row, int, bool, QByteArray* target)
{
    QByteArray& out = target ? *target : m_row;
    if (!target)
        m_row.clear();
    if (row.GetPageBreak()) {
        out += "{\\par\\page\\par}\r\n";
        if (!target)
            endTable();
    } else if (row.CellCount() == 0) {
        // Nothing, a plain paragraph as well as a table row.
    } else if (!row.GetTableRow()) {
        const CtCell& cell = row.GetCell(0);
        appendParagraphProperties(out, cell);
        out += alignmentWord(cell.Alignment().GetHorizontal(), false);
        out += '{';
        appendCellRun(out, cell);
        out += "}\r\n";
        if (!target)
            endTable();
    } else if (row.GetVisible()) {
        // The table is cut here: a separator, then the heading rows again as they were first
        // written. The new table already holds the heading cells, so the count starts from them.
        // The row that follows has to write its own top lines and paragraph properties, as the
        // ones remembered belong to the table before the cut.
        if (!target && startsAnotherTable(row)) {
            out += kTableSeparator;
            out += m_headings;
            m_tableCells = m_headingCells;
            m_above.clear();
            m_paragraph.clear();
        }
        // Marks where this row begins, so that countRow receives its bytes without a separator or
        // repeated headings ahead of it.
        const qsizetype from = out.size();
        // A row of the header or footer stands apart from the body's table.
        std::vector<Edge> bodyMerged;
        if (target)
            bodyMerged.swap(m_merged);
        appendRowDefinition(out, row, !target && m_headingCells > 0 && !m_above.empty());
        if (target)
            m_merged.swap(bodyMerged);
        else
            m_above.swap(m_below);
        out += kCrLf;
        // A paragraph's properties hold until the next \pard, from row to row
        // as well (a heading row, written again after a table's end, sets its
        // own); the alignment alone changes without one.
        const bool carried = !target && !row.GetHeaderRow() && !m_paragraph.isEmpty();
        const QByteArray* props = carried ? &m_paragraph : nullptr;
        unsigned char align = carried ? m_alignment : 0;
        // Writes the properties only when they change. For three cells with equal properties,
        // aligned left, centre and centre, the first writes them all, the second only \qc and the
        // third nothing. A later left cell needs \ql spelled out, because no \pard resets the
        // alignment.
        for (int i = 0; i < row.CellCount(); ++i) {
            const QByteArray& own = m_properties[std::size_t(i)];
            const unsigned char h = row.GetCell(i).Alignment().GetHorizontal();
            if (!own.isEmpty() && (!props || own != *props)) {
                out += own;
                out += alignmentWord(h, false);
                props = &own;
                align = h;
            } else if (!own.isEmpty() && h != align) {
                out += alignmentWord(h, true);
                align = h;
            }
            out += m_groups[std::size_t(i)];
        }
        out += "\\row\r\n";
        if (!target) {
            // What is in force after this row is kept for the next one; m_alignment is read only
            // while m_paragraph is not empty.
            m_paragraph = props ? *props : QByteArray();
            m_alignment = align;
            countRow(row, QByteArrayView(out).sliced(from));
        }
    }
    // An empty buffer means that the row had nothing to show, so no write is made and the answer
    // tells only whether the document has failed.
    if (target || m_row.isEmpty())
        return !Failed();
    return Write(m_row);
}

// Called for a new document, a page break and a plain paragraph. The next table row then counts
// from zero, may collect headings again and writes all its lines and properties.
void CRTFFile::endTable()
{
    m_tableCells = 0;
    m_headingCells = 0;
    m_headings.clear();
    m_inHeadings = true;
    m_keepsWithNext = false;
    m_above.clear();
    m_merged.clear();
    m_paragraph.clear();
}

// A cut waits until the table holds kCellsATable cells and its leading heading rows are over. It
// may not fall before a row with a cell covered by a merge, as that would separate the cell from
// the one that started it. A row above that keeps with the next one delays the cut too, but only
// up to twice the limit.
bool CRTFFile::startsAnotherTable(const CtRow& row) const
{
    if (m_tableCells < kCellsATable || row.GetHeaderRow() || m_inHeadings)
        return false;
    for (int i = 0; i < row.CellCount(); ++i)
        if (row.GetCell(i).GetVMerge() == 2)
            return false;
    return !m_keepsWithNext || m_tableCells >= 2 * kCellsATable;
}

// Must run after the row is written, since startsAnotherTable judges the next row by these values.
void CRTFFile::countRow(const CtRow& row, QByteArrayView written)
{
    m_tableCells += row.CellCount();
    m_keepsWithNext = row.GetKeepWithNext();
    if (!m_inHeadings)
        return;
    bool heading = row.GetHeaderRow();
    // A heading row with a contents entry is not stored for repeating, since each copy would bring
    // the same entry and bookmark again. The first row that does not qualify closes the headings
    // for the rest of the table.
    for (int i = 0; heading && i < row.CellCount(); ++i)
        heading = row.GetCell(i).FindTocItem() == nullptr;
    if (!heading) {
        m_inHeadings = false;
        return;
    }
    m_headings += written;
    m_headingCells += row.CellCount();
}
