#include "reportengine/CRTFFile.h"

#include <charconv>

namespace {

constexpr char kCrLf[] = "\r\n";

void appendNumber(QByteArray& out, std::uint32_t value)
{
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end - buffer);
}

void appendWidth(QByteArray& out, std::int64_t value)
{
    appendNumber(out, value < 0 ? 0 : std::uint32_t(value));
}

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

void appendBorder(QByteArray& out, const char* side, const CtBorder& b)
{
    out += side;
    if (b.on)
        out += b.width == 2 ? "\\brdrs\\brdrw30" : "\\brdrs\\brdrw10";
    else
        out += "\\brdrnone";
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
    m_tocIds.clear();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\stshfdbch0\\stshfloch0\\stshfhich0\\stshfbi0\\deflang1049"
                     "\\deflangfe1049\r\n";
    if (titlePage)
        out += "\\titlepg\r\n";
    out += "{\\fonttbl\r\n";
    const CtFonts& fonts = page.Fonts();
    bool listsDefault = fonts.HasIndex(page.DefaultFont().GetIndex());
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
    const auto runningTitle = [&] {
        appendCharacterFormat(out, page.BaseFont());
        WriteRow(*title, 0, true, &out);
    };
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
    return Write("}");
}

void CRTFFile::appendRowDefinition(QByteArray& out, const CtRow& row, int number, bool last)
{
    out += "\\trowd\\irow";
    appendNumber(out, std::uint32_t(number));
    out += "\\irowband";
    appendNumber(out, std::uint32_t(number));
    if (last)
        out += "\\lastrow";
    out += "\\ts11\\trleft0\\trkeep";
    if (row.GetHeaderRow())
        out += "\\trhdr";
    if (row.GetMinimalHeight()) {
        out += "\\trrh-10";
    } else {
        out += "\\trrh";
        appendNumber(out, row.GetHeight());
    }
    m_properties.resize(std::size_t(row.CellCount()));
    m_groups.resize(std::size_t(row.CellCount()));
    std::int64_t x = 0;
    for (int i = 0; i < row.CellCount(); ++i) {
        const CtCell& cell = row.GetCell(i);
        if (cell.GetVMerge() == 1)
            out += "\\clvmgf";
        else if (cell.GetVMerge() == 2)
            out += "\\clvmrg";
        const unsigned char v = cell.Alignment().GetVertical();
        out += v == 1 ? "\\clvertalc" : v == 2 ? "\\clvertalb" : "\\clvertalt";
        appendBorder(out, "\\clbrdrl", cell.Borders().Get(0));
        appendBorder(out, "\\clbrdrt", cell.Borders().Get(2));
        appendBorder(out, "\\clbrdrb", cell.Borders().Get(3));
        appendBorder(out, "\\clbrdrr", cell.Borders().Get(1));
        const unsigned char flow = cell.TextFlow().GetDirection();
        out += flow == 1 ? "\\cltxbtlr" : flow == 2 ? "\\cltxtbrl" : "\\cltxlrtb";
        const std::int64_t width = cell.GetWidth() < 0 ? 0 : cell.GetWidth();
        out += "\\clftsWidth3\\clwWidth";
        appendWidth(out, width);
        out += cell.Shading().GetColor() == 16 ? "\\clcbpat16" : "\\clshdrawnil";
        x += width;
        out += "\\cellx";
        appendWidth(out, x);

        QByteArray& props = m_properties[std::size_t(i)];
        QByteArray& group = m_groups[std::size_t(i)];
        props.clear();
        group.clear();
        if (cell.Text().isEmpty() || cell.GetVMerge() == 2) {
            if (i == 0)
                appendParagraphProperties(props, cell);
            group += "\\cell ";
        } else {
            appendParagraphProperties(props, cell);
            appendCellRun(group, cell);
        }
    }
}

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
    const unsigned char h = cell.Alignment().GetHorizontal();
    out += h == 1 ? "\\qc" : h == 2 ? "\\qr" : "\\ql";
    std::uint32_t left = 30, right = 30;
    if (own == page) {
        const std::uint32_t s = row.GetTableRow() ? 20 : 0;
        out += "\\sa";
        appendNumber(out, s);
        out += "\\sb";
        appendNumber(out, s);
        out += "\\li30\\ri30";
    } else {
        if (own.GetAfter() != page.GetAfter()) {
            out += "\\sa";
            appendNumber(out, own.GetAfter());
        }
        if (own.GetBefore() != page.GetBefore()) {
            out += "\\sb";
            appendNumber(out, own.GetBefore());
        }
        if (own.GetLeft() != page.GetLeft())
            left = own.GetLeft();
        if (own.GetRight() != page.GetRight())
            right = own.GetRight();
        out += "\\li";
        appendNumber(out, left);
        out += "\\ri";
        appendNumber(out, right);
    }
    out += "\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin";
    appendNumber(out, right);
    out += "\\lin";
    appendNumber(out, left);
}

void CRTFFile::appendCellRun(QByteArray& out, const CtCell& cell)
{
    const CtRow& row = cell.GetRow();
    const CtFont& page = row.GetPage().DefaultFont();
    const CtFont& f = cell.Font();
    out += "\\f";
    appendNumber(out, f.GetIndex());
    out += "\\fs";
    appendNumber(out, std::uint32_t(f.GetSize()));
    if (f.GetBold() != page.GetBold())
        out += f.GetBold() ? "\\b" : "\\b0";
    if (f.GetItalic() != page.GetItalic())
        out += f.GetItalic() ? "\\i" : "\\i0";
    if (f.GetUnderline() != page.GetUnderline())
        out += f.GetUnderline() ? "\\ul" : "\\ul0";
    if (f.GetCrossedOut() != page.GetCrossedOut() && f.GetCrossedOut())
        out += " \\strike";
    if (f.GetSubscript() != page.GetSubscript() || f.GetSuperscript() != page.GetSuperscript()) {
        out += "\\nosupersub";
        if (f.GetSubscript())
            out += "\\sub";
        else if (f.GetSuperscript())
            out += " \\super";
    }
    out += "\\insrsid10161433";
    const QByteArray text = cell.Text().toAnsi();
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

bool CRTFFile::WriteRow(const CtRow& row, int number, bool lastRow, QByteArray* target)
{
    QByteArray& out = target ? *target : m_row;
    if (!target)
        m_row.clear();
    if (row.GetPageBreak()) {
        out += "{\\par\\page\\par}\r\n";
    } else if (row.CellCount() == 0) {
        // Nothing, a plain paragraph as well as a table row.
    } else if (!row.GetTableRow()) {
        const CtCell& cell = row.GetCell(0);
        appendParagraphProperties(out, cell);
        out += '{';
        appendCellRun(out, cell);
        out += '}';
    } else if (row.GetVisible()) {
        const bool last = lastRow || number + 1 == row.GetPage().RowCount();
        m_definition.clear();
        appendRowDefinition(m_definition, row, number, last);
        out += m_definition;
        for (int i = 0; i < row.CellCount(); ++i) {
            if (i > 0) {
                out += kCrLf;
                out += m_properties[std::size_t(i)];
                out += kCrLf;
            } else {
                out += m_properties[0];
            }
            out += '{';
            out += m_groups[std::size_t(i)];
            out += '}';
        }
        out += "\r\n{";
        out += m_definition;
        out += "\\row}\r\n";
    }
    if (target || m_row.isEmpty())
        return !Failed();
    return Write(m_row);
}
