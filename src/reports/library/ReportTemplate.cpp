/*
 * Reads an XML report template, checks it, and lays a report tree out on a page by it. Parsing
 * builds a tree of TemplateNode under the table in Rules, and CheckTree then verifies values and
 * table shape, which lets Writer index columns without checking again. Writer walks the template
 * and the report tree together, with the current element and its ancestors in Context, and fills a
 * CtPage. That page leaves as RTF or as a workbook built from the same cells.
 * RtfFragmentParagraphs reduces RTF held in an attribute to plain paragraphs.
 */
#include "reports/library/ReportTemplate.h"

#include "core/CStr.h"
#include "core/iReportElement.h"
#include "reportengine/CExcelToXml.h"
#include "reportengine/COutFile.h"
#include "reportengine/CRTFFile.h"
#include "reportengine/CtPage.h"
#include "reportengine/ExcelModel.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <string>

namespace {

// What the parser accepts for one element: its attributes and the elements it may stand in. An
// empty parents list fits only the document's root, which is tested separately.
struct ElementRule {
    const char* name;
    TemplateNode::Kind kind;
    QStringList attributes;
    std::vector<TemplateNode::Kind> parents;
};

const std::vector<ElementRule>& Rules()
{
    using K = TemplateNode::Kind;
    // Built on the first call and shared afterwards. A new kind needs an entry here and a branch
    // in Writer::Block or Writer::TableContent, which otherwise pass over it without a word; if it
    // holds text, HasText must know it too.
    static const std::vector<ElementRule> rules = {
        {"report", K::Report, {"format", "page", "orientation", "font", "size"}, {}},
        {"title", K::Title, {}, {K::Report}},
        {"text", K::Text, {"bold", "align"}, {K::Report}},
        {"table", K::Table, {"where"}, {K::Report}},
        {"column", K::Column, {"width", "caption", "align", "where"}, {K::Table}},
        {"rows", K::Rows, {"tag", "where"}, {K::Table, K::Rows}},
        {"row", K::Row, {"where"}, {K::Table, K::Rows}},
        {"cell", K::Cell, {"span", "bold", "align"}, {K::Row}},
        {"break", K::Break, {}, {K::Report}},
        {"fragment", K::Fragment, {"attribute"}, {K::Report}},
    };
    return rules;
}

// Only these kinds collect character data; within the others the parser allows nothing but white
// space.
bool HasText(TemplateNode::Kind k)
{
    return k == TemplateNode::Title || k == TemplateNode::Text || k == TemplateNode::Cell;
}

// Returns false in every case, so that a check can report and leave in one return statement.
bool Fail(TemplateError& error, int line, const QString& message)
{
    error = {line, message};
    return false;
}

// An empty value passes and later counts as left in Align.
bool IsAlign(const QString& v)
{
    return v.isEmpty() || v == u"left" || v == u"center" || v == u"right";
}

bool IsFlag(const QString& v)
{
    return v.isEmpty() || v == u"0" || v == u"1";
}

// Checks the node's own values and its place; columns counts the table's.
bool CheckNode(const TemplateNode& n, int columns, TemplateError& error)
{
    const auto bad = [&](const QString& name) {
        return Fail(error, n.line, QStringLiteral("недопустимое значение %1=\"%2\"").arg(name, n.Attribute(name)));
    };
    switch (n.kind) {
    case TemplateNode::Text:
    case TemplateNode::Cell:
        if (!IsFlag(n.Attribute("bold")))
            return bad("bold");
        if (!IsAlign(n.Attribute("align")))
            return bad("align");
        if (n.kind == TemplateNode::Cell && n.attributes.contains("span")) {
            bool ok = false;
            const QString span = n.Attribute("span");
            // The test runs toInt first, which sets ok. "0" and "-2" fall to the comparison, and
            // "abc" gives 0 and fails as well. A cell without span never gets here and takes one
            // column.
            if (span != u"all" && (span.toInt(&ok) < 1 || !ok))
                return bad("span");
        }
        return true;
    case TemplateNode::Column: {
        bool ok = true;
        if (n.attributes.contains("width") && (n.Attribute("width").toInt(&ok) < 1 || !ok))
            return bad("width");
        if (!IsAlign(n.Attribute("align")))
            return bad("align");
        return true;
    }
    case TemplateNode::Row: {
        int used = 0;
        // Counts columns as Writer::Row does. With 5 columns, cells of span 2, no span and "all"
        // use 2, 1 and max(1, 5 - 3) = 2, which is 5 and fits; one more cell makes 6 and is
        // refused. A faulty span counts as 1 here and is reported when the cell itself is checked.
        for (const TemplateNode& c : n.children)
            used +=
                c.Attribute("span") == u"all" ? std::max(1, columns - used) : std::max(1, c.Attribute("span").toInt());
        if (used > columns)
            return Fail(error, n.line, QStringLiteral("в строке %1 ячеек, а столбцов %2").arg(used).arg(columns));
        return true;
    }
    case TemplateNode::Fragment:
        if (n.Attribute("attribute").isEmpty())
            return Fail(error, n.line, QStringLiteral("у fragment нет атрибута attribute"));
        return true;
    default:
        return true;
    }
}

// The first fault found ends the walk. A node is checked before its children, so a row is counted
// before the values of its cells are looked at.
bool CheckTree(const TemplateNode& n, int columns, TemplateError& error)
{
    if (n.kind == TemplateNode::Table) {
        // A table replaces the count for everything below it, however deep its rows are nested.
        // Columns with a where condition count too, since whether they are shown depends on the
        // data.
        columns = 0;
        for (const TemplateNode& c : n.children)
            columns += c.kind == TemplateNode::Column;
        if (columns == 0)
            return Fail(error, n.line, QStringLiteral("у таблицы нет столбцов"));
    }
    if (!CheckNode(n, columns, error))
        return false;
    for (const TemplateNode& c : n.children)
        if (!CheckTree(c, columns, error))
            return false;
    return true;
}

// Absent attributes give RTF, A4 and portrait, while font and size keep the defaults of
// ReportTemplate. On failure t may be half filled; the parser passes a local one for that reason.
bool ReadReportAttributes(const TemplateNode& n, ReportTemplate& t, TemplateError& error)
{
    const auto bad = [&](const QString& name) {
        return Fail(error, n.line, QStringLiteral("недопустимое значение %1=\"%2\"").arg(name, n.Attribute(name)));
    };
    const QString format = n.Attribute("format");
    if (!format.isEmpty() && format != u"rtf" && format != u"xml")
        return bad("format");
    t.format = format == u"xml" ? ReportTemplate::Xml : ReportTemplate::Rtf;
    const QString page = n.Attribute("page");
    if (!page.isEmpty() && page != u"A4" && page != u"A3")
        return bad("page");
    t.a3 = page == u"A3";
    const QString orientation = n.Attribute("orientation");
    if (!orientation.isEmpty() && orientation != u"portrait" && orientation != u"landscape")
        return bad("orientation");
    t.landscape = orientation == u"landscape";
    if (!n.Attribute("font").isEmpty())
        t.font = n.Attribute("font");
    if (n.attributes.contains("size")) {
        bool ok = false;
        t.size = n.Attribute("size").toInt(&ok);
        if (!ok || t.size < 4 || t.size > 72)
            return bad("size");
    }
    return true;
}

// ---- writing ----

struct Context {
    std::vector<iReportElement*> path; // the current element last
    std::vector<int> numbers;          // its number among the rows that gave it
};

std::string Ansi(const QString& text)
{
    return Str::CStr(text).toAnsi().toStdString();
}

QString AnsiText(const std::string& ansi)
{
    return Str::CStr::fromAnsi(QByteArrayView(ansi));
}

// Looks up one name from a placeholder or a condition. Each "../" climbs one level: with the path
// root, section, item, "../Name" reads index 3 - 1 - 1 = 1, the section's attribute, and "../#"
// the section's number. Climbing above the root gives an empty text.
QString Value(const Context& c, QString name)
{
    size_t up = 0;
    while (name.startsWith(u"../")) {
        name.remove(0, 3);
        ++up;
    }
    if (up >= c.path.size())
        return {};
    if (name == u"#")
        return QString::number(c.numbers[c.numbers.size() - 1 - up]);
    iReportElement* e = c.path[c.path.size() - 1 - up];
    // "N/Name": the attribute of the element's child N (from 0) under the empty tag.
    const qsizetype slash = name.indexOf(u'/');
    // Needs at least one character before the slash. For "2/Name" the loop below asks for children
    // 0, 1 and 2 and keeps the last; too few children, or a part before the slash that is no
    // number, give an empty text.
    if (slash > 0) {
        bool ok = false;
        const int n = name.left(slash).toInt(&ok);
        if (!ok || n < 0)
            return {};
        e->ResetChildren("");
        iReportElement* child = nullptr;
        for (int i = 0; i <= n; ++i)
            if (!e->NextChild("", child) || !child)
                return {};
        return AnsiText(child->GetAttribute(Ansi(name.mid(slash + 1)).c_str()));
    }
    return AnsiText(e->GetAttribute(Ansi(name).c_str()));
}

// Replaces each {name} by its value, so "{#}. {Name}" for the third row named Pipe gives "3.
// Pipe". Inserted values are not scanned again, so braces in the data stay as text.
QString Substitute(const QString& pattern, const Context& c)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', i);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        // An opening brace without a closing one is no placeholder: the rest of the pattern is
        // copied as it stands.
        if (close < 0) {
            out += pattern.mid(i);
            break;
        }
        out += pattern.mid(i, open - i);
        out += Value(c, pattern.mid(open + 1, close - open - 1));
        i = close + 1;
    }
    return out;
}

// Conditions are "name=value", "name!=value", "name" for not empty and "!name" for empty. Values
// are compared as exact text, without trimming around the sign, so "Kind = 1" would look up a name
// that ends in a space.
bool Matches(const QString& where, const Context& c)
{
    if (where.isEmpty())
        return true;
    // Conditions joined by ";" must all hold.
    if (where.contains(u';')) {
        // An empty piece, as after a closing ";", counts as true.
        for (const QString& one : where.split(u';'))
            if (!Matches(one.trimmed(), c))
                return false;
        return true;
    }
    // Looked for before "=", because "a!=b" holds that sign too and would otherwise be split after
    // the exclamation mark.
    const qsizetype ne = where.indexOf(QStringLiteral("!="));
    if (ne >= 0)
        return Value(c, where.left(ne)) != where.mid(ne + 2);
    const qsizetype eq = where.indexOf(u'=');
    if (eq >= 0)
        return Value(c, where.left(eq)) == where.mid(eq + 1);
    if (where.startsWith(u'!'))
        return Value(c, where.mid(1)).isEmpty();
    return !Value(c, where).isEmpty();
}

unsigned char Align(const QString& v)
{
    return v == u"center" ? 1 : v == u"right" ? 2 : 0;
}

// Lays out one document. It keeps references to the template and the page, so both have to live
// longer than the writer.
class Writer {
public:
    Writer(const ReportTemplate& t, CtPage& page) : m_t(t), m_page(page) {}

    void Document(iReportElement& root)
    {
        // The root has the number 1, so "{#}" outside of any rows gives 1.
        m_context.path = {&root};
        m_context.numbers = {1};
        for (const TemplateNode& n : m_t.root.children)
            Block(n);
    }

private:
    CtRow& NewRow(bool table)
    {
        CtRow& row = m_page.Row(m_page.RowCount());
        row.SetTableRow(table);
        // A break waits for the next row of any sort and marks that one. Two breaks in succession
        // therefore count as one, and a break with nothing after it has no effect.
        if (m_break) {
            row.SetPageBreak(true);
            m_break = false;
        }
        return row;
    }

    void Paragraph(const QString& text, bool bold, unsigned char align, int sizeStep = 0)
    {
        // Tables switch the page's default borders on, so a paragraph switches them off before its
        // row is made.
        m_page.DefaultBorders().SetAll(false, 0);
        CtCell& cell = NewRow(false).Cell(0);
        cell.SetWidth(std::int32_t(m_page.GetTextWidth()));
        cell.Text() = text;
        cell.Font().SetBold(bold);
        if (sizeStep)
            cell.Font().SetSize(cell.Font().GetSize() + sizeStep);
        cell.Alignment().SetHorizontal(align);
    }

    void Block(const TemplateNode& n)
    {
        switch (n.kind) {
        case TemplateNode::Title:
            Paragraph(Substitute(n.text, m_context), true, 1, 4);
            break;
        case TemplateNode::Text:
            Paragraph(Substitute(n.text, m_context), n.Attribute("bold") == u"1", Align(n.Attribute("align")));
            break;
        case TemplateNode::Break:
            m_break = true;
            break;
        case TemplateNode::Fragment:
            // The attribute goes over as raw bytes, without AnsiText, because
            // RtfFragmentParagraphs decodes the text itself after resolving the escapes.
            for (const QString& p : RtfFragmentParagraphs(QByteArray::fromStdString(
                     m_context.path.back()->GetAttribute(Ansi(n.Attribute("attribute")).c_str()))))
                Paragraph(p, false, 0);
            break;
        case TemplateNode::Table:
            if (Matches(n.Attribute("where"), m_context))
                Table(n);
            break;
        default:
            break;
        }
    }

    void Table(const TemplateNode& table)
    {
        // A column whose `where` fails on the root is left out with the
        // cells under it; a caption takes the root's substitutions.
        m_widths.clear();
        m_aligns.clear();
        QStringList captions;
        std::vector<bool> kept;
        int total = 0;
        // The weights of the shown columns are summed first, since no width can be worked out
        // before the total is known. A column without width weighs 1.
        for (const TemplateNode& c : table.children)
            if (c.kind == TemplateNode::Column) {
                kept.push_back(Matches(c.Attribute("where"), m_context));
                if (kept.back())
                    total += c.attributes.contains("width") ? c.Attribute("width").toInt() : 1;
            }
        const std::int64_t printable = m_page.GetTextWidth();
        size_t index = 0;
        for (const TemplateNode& c : table.children) {
            if (c.kind != TemplateNode::Column)
                continue;
            const int weight = c.attributes.contains("width") ? c.Attribute("width").toInt() : 1;
            // index moves only on columns, as kept has no entries for the rows among the table's
            // children.
            const bool shown = kept[index++];
            // Each shown column gets its share of the text width. At 10772, with weights 1 and 3
            // shown and a third column hidden, total is 4 and the widths are 2693, 8079 and 0.
            // Multiplying first, in 64 bits, keeps the precision.
            m_widths.push_back(shown && total > 0 ? std::int32_t(printable * weight / total) : 0);
            m_aligns.push_back(Align(c.Attribute("align")));
            captions << (shown ? Substitute(c.Attribute("caption"), m_context).trimmed() : QString());
        }
        // The heading row is made only when some caption has text; hidden columns have an empty
        // one.
        if (!std::all_of(captions.begin(), captions.end(), [](const QString& s) { return s.isEmpty(); })) {
            m_page.DefaultBorders().SetAll(true, 1);
            CtRow& row = NewRow(true);
            row.SetHeaderRow(true);
            for (int i = 0; i < captions.size(); ++i) {
                if (m_widths[size_t(i)] == 0)
                    continue;
                // Appends after the last cell made, so a column left out leaves no gap in the row.
                CtCell& cell = row.Cell(row.CellCount());
                cell.SetWidth(m_widths[size_t(i)]);
                cell.Text() = captions[i];
                cell.Font().SetBold(true);
                cell.Alignment().SetHorizontal(1);
                cell.Alignment().SetVertical(1);
            }
        }
        for (const TemplateNode& c : table.children)
            TableContent(c);
    }

    void TableContent(const TemplateNode& n)
    {
        if (n.kind == TemplateNode::Row)
            Row(n);
        else if (n.kind == TemplateNode::Rows)
            Rows(n);
    }

    void Row(const TemplateNode& n)
    {
        // Tested before NewRow, so a row that is not shown neither adds an empty row nor uses up a
        // waiting page break.
        if (!Matches(n.Attribute("where"), m_context) || n.children.empty())
            return;
        m_page.DefaultBorders().SetAll(true, 1);
        CtRow& row = NewRow(true);
        int column = 0;
        for (const TemplateNode& c : n.children) {
            const int columns = int(m_widths.size());
            // Must count as CheckNode does: that check keeps the row within the table's columns,
            // and so keeps first a valid index into m_aligns below.
            const int span = c.Attribute("span") == u"all" ? std::max(1, columns - column)
                                                           : std::max(1, c.Attribute("span").toInt());
            std::int32_t width = 0;
            for (int i = column; i < column + span && i < columns; ++i)
                width += m_widths[size_t(i)];
            const int first = column;
            column += span;
            // With widths 2693, 0 and 8079 a cell over the first two columns is kept at 2693,
            // while a cell over the second alone is dropped. column has already moved on, so the
            // following cells stay under their own columns.
            if (width == 0 && first < columns)
                continue; // its columns are left out
            CtCell& cell = row.Cell(row.CellCount());
            cell.SetWidth(width);
            cell.Text() = Substitute(c.text, m_context);
            cell.Font().SetBold(c.Attribute("bold") == u"1");
            // A cell's own align wins; without one it takes that of the first column it covers.
            cell.Alignment().SetHorizontal(c.attributes.contains("align") ? Align(c.Attribute("align"))
                                                                          : m_aligns[size_t(first)]);
        }
    }

    // Writes the rows for one child, with the child as the current element while they are written.
    void Child(iReportElement* child, const TemplateNode& rows)
    {
        m_context.path.push_back(child);
        // The number is given before the condition is tested, so that where may use "#", but it is
        // counted only if the child passes. If the second of three children fails, the third gets
        // the number 2.
        m_context.numbers.push_back(m_given.back() + 1);
        if (Matches(rows.Attribute("where"), m_context)) {
            ++m_given.back();
            for (const TemplateNode& c : rows.children)
                TableContent(c);
        }
        m_context.path.pop_back();
        m_context.numbers.pop_back();
    }

    void Rows(const TemplateNode& n)
    {
        // Refers to the element itself and not to its slot in path, which may be moved in memory
        // when Child appends to the vector.
        iReportElement& element = *m_context.path.back();
        // Every rows block counts for itself, so a nested one begins again at 1 under each parent.
        // Without a tag the count runs on from one child name to the next.
        m_given.push_back(0);
        std::vector<std::string> tags;
        if (n.attributes.contains("tag")) {
            tags.push_back(Ansi(n.Attribute("tag")));
        } else {
            std::string tag;
            element.ResetChildNames();
            while (element.NextChildName(tag))
                tags.push_back(tag);
        }
        for (const std::string& tag : tags) {
            iReportElement* child = nullptr;
            element.ResetChildren(tag.c_str());
            while (element.NextChild(tag.c_str(), child))
                Child(child, n);
        }
        m_given.pop_back();
    }

    const ReportTemplate& m_t;
    CtPage& m_page;
    Context m_context;
    std::vector<int> m_given;
    // One entry for each declared column, shown or not, so that cells can be matched by position;
    // width 0 marks a column left out. Table refills both lists.
    std::vector<std::int32_t> m_widths;
    std::vector<unsigned char> m_aligns;
    bool m_break = false;
};

// Copies the finished page cell by cell into a worksheet, so conditions and substitutions are
// already settled. A failed write removes the writer's own file.
bool WriteWorkbook(const ReportTemplate& t, const CtPage& page, const QString& document)
{
    nExcel::CExcel excel;
    nExcel::CWorksheet& sheet = excel.Workbook().Worksheets().Get(Str::CStr("Лист 1"));
    sheet.SetWorkbook(&excel.Workbook());
    if (t.landscape)
        sheet.Options().PageSetup().Layout().SetLandscape();
    nExcel::CTable& table = sheet.Table();
    // The columns are those of the table row with the most cells; a row of
    // one cell (a paragraph, a cell over every column) spans them all.
    std::vector<std::int32_t> widths;
    for (int r = 0; r < page.RowCount(); ++r) {
        const CtRow& source = page.GetRow(r);
        // The strict comparison keeps the first of several equally wide rows. Paragraph rows are
        // passed over, because their single cell says nothing about the columns.
        if (source.GetTableRow() && source.CellCount() > int(widths.size())) {
            widths.clear();
            for (int c = 0; c < source.CellCount(); ++c)
                widths.push_back(source.GetCell(c).GetWidth());
        }
    }
    for (int r = 0; r < page.RowCount(); ++r) {
        const CtRow& source = page.GetRow(r);
        nExcel::CRow& row = table.Rows().Get(std::uint32_t(r));
        for (int c = 0; c < source.CellCount(); ++c) {
            const CtCell& from = source.GetCell(c);
            nExcel::CCell& cell = row.Get(std::uint32_t(c));
            cell.Data().SetString(from.Text());
            cell.Font().SetBold(from.Font().GetBold());
            // The merge counts the further columns, not all of them: with 5 columns it is 4.
            if (source.CellCount() == 1 && widths.size() > 1)
                cell.SetMergeAcross(std::int32_t(widths.size()) - 1);
        }
    }
    // Brings twips to points, 20 to one: 2693 becomes 134. The lower limit of 1 keeps a very
    // narrow column from getting the width 0.
    for (size_t i = 0; i < widths.size(); ++i)
        table.Columns().Get(std::uint32_t(i)).SetWidth(std::uint32_t(std::max(1, widths[i] / 20)));
    nExcel::CExcelToXml writer(document);
    if (!writer.Write(&excel)) {
        QFile::remove(writer.FileName());
        return false;
    }
    // QFile::rename does not overwrite, so a file already standing under the document's name has
    // to go first.
    QFile::remove(document);
    return QFile::rename(writer.FileName(), document);
}

} // namespace

bool ParseReportTemplate(const QByteArray& bytes, ReportTemplate& result, TemplateError& error)
{
    QXmlStreamReader xml(bytes);
    // The elements not yet closed, innermost last. The pointers stay valid although children are
    // held by value: only the innermost node's list grows, and none of the open nodes is in that
    // list.
    std::vector<TemplateNode*> open;
    TemplateNode root;
    bool seenRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const int line = int(xml.lineNumber());
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            const auto& rules = Rules();
            const auto rule = std::find_if(rules.begin(), rules.end(),
                                           [&](const ElementRule& r) { return name == QLatin1String(r.name); });
            if (rule == rules.end())
                return Fail(error, line, QStringLiteral("неизвестный элемент <%1>").arg(name));
            // With nothing open, only a first <report> is allowed; inside an element the parent
            // must be listed in the rule.
            if (open.empty()
                    ? (seenRoot || rule->kind != TemplateNode::Report)
                    : std::find(rule->parents.begin(), rule->parents.end(), open.back()->kind) == rule->parents.end())
                return Fail(error, line, QStringLiteral("элемент <%1> здесь не допускается").arg(name));
            TemplateNode* node = &root;
            if (open.empty()) {
                seenRoot = true;
            } else {
                open.back()->children.push_back({});
                node = &open.back()->children.back();
            }
            node->kind = rule->kind;
            node->line = line;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                const QString an = a.name().toString();
                if (!rule->attributes.contains(an))
                    return Fail(error, line, QStringLiteral("у <%1> нет атрибута %2").arg(name, an));
                node->attributes.insert(an, a.value().toString());
            }
            open.push_back(node);
        } else if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty()) {
            // Text is appended because the reader may deliver it in several pieces, for example
            // around a comment.
            if (HasText(open.back()->kind))
                open.back()->text += xml.text();
            else if (!xml.isWhitespace())
                return Fail(error, line, QStringLiteral("текст вне title, text и cell"));
        }
    }
    // A malformed file ends the loop through atEnd, so the reader's error has to be asked for
    // afterwards.
    if (xml.hasError())
        return Fail(error, int(xml.lineNumber()), xml.errorString());
    if (!seenRoot)
        return Fail(error, 1, QStringLiteral("нет элемента <report>"));
    // Filled and checked apart from result, which the caller therefore finds unchanged after a
    // failure.
    ReportTemplate t;
    if (!ReadReportAttributes(root, t, error) || !CheckTree(root, 0, error))
        return false;
    t.root = std::move(root);
    result = std::move(t);
    return true;
}

bool LoadReportTemplate(const QString& path, ReportTemplate& result, TemplateError& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, 0, file.errorString());
    return ParseReportTemplate(file.readAll(), result, error);
}

void BuildTemplatePage(const ReportTemplate& t, iReportElement& root, CtPage& page)
{
    // Upright sizes in twips; landscape swaps them, so A4 becomes 16838 by 11906.
    const std::uint32_t w = t.a3 ? 16838 : 11906, h = t.a3 ? 23811 : 16838;
    page.PageParams().SetSize(t.landscape ? h : w, t.landscape ? w : h);
    page.PageParams().SetLandscape(t.landscape);
    page.PageParams().SetMargins(567, 567, 567, 567);
    // The size is passed on doubled: a template size of 10 becomes 20.
    page.SetDefaultFont(0, Str::CStr(t.font), t.size * 2);
    Writer(t, page).Document(root);
}

bool WriteTemplateReport(const ReportTemplate& t, iReportElement& root, const QString& document)
{
    CtPage page;
    BuildTemplatePage(t, root, page);
    if (t.format == ReportTemplate::Xml) {
        // WriteWorkbook may fail before it has replaced the document, so what stands under that
        // name is removed here. WriteRtfPage does the same for itself.
        const bool written = WriteWorkbook(t, page, document);
        if (!written)
            QFile::remove(document);
        return written;
    }
    return WriteRtfPage(page, document);
}

bool WriteRtfPage(CtPage& page, const QString& document)
{
    CRTFFile writer;
    bool written = writer.Open(page, document, false, false);
    written = written && writer.WriteHeaderFooter(page);
    written = written && writer.WritePage(page);
    // Close stands on the left so that it is called even when an earlier step failed; with the
    // operands swapped the file could stay open and the removal below could fail.
    written = writer.Close() && written;
    if (!written) {
        ShowOutFileFailure(writer);
        QFile::remove(document);
    }
    return written;
}

// Pulls the plain paragraphs out of RTF: "{\b One}\par Two" gives "One" and "Two". Paragraphs that
// are blank after trimming are dropped. Formatting is lost, and control words not named below
// vanish.
QStringList RtfFragmentParagraphs(const QByteArray& rtf)
{
    QStringList paragraphs;
    QByteArray current;
    // One flag per open group, telling whether its text is left out. The bottom entry stands for
    // text outside of all groups and is never popped, so a surplus closing brace does no harm.
    std::vector<bool> skipping{false};
    const auto end = [&] {
        const QString text = Str::CStr::fromAnsi(current).trimmed();
        if (!text.isEmpty())
            paragraphs << text;
        current.clear();
    };
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char ch = rtf[i];
        if (ch == '{') {
            // A group inherits the flag of the one around it, so everything nested in a skipped
            // group is skipped too. "{\*" opens a destination that a reader may ignore.
            skipping.push_back(skipping.back());
            if (rtf.mid(i + 1, 2) == "\\*")
                skipping.back() = true;
        } else if (ch == '}') {
            if (skipping.size() > 1)
                skipping.pop_back();
        } else if (ch == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
            // A byte written as two hex digits. It is collected undecoded, and end converts the
            // whole paragraph from ANSI at once; skipping 3 here and 1 in the loop passes all four
            // characters.
            if (next == '\'' && i + 3 < rtf.size()) {
                if (!skipping.back())
                    current += char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else if (next == '\\' || next == '{' || next == '}') {
                if (!skipping.back())
                    current += next;
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                // A control word is its letters, then an optional number, then one space that
                // belongs to it and not to the text. In "\fs24 Text" the word is "fs", and reading
                // goes on at the T.
                const QByteArray word = rtf.mid(i + 1, j - i - 1);
                while (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j]))))
                    ++j;
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j;
                // These groups hold tables and document data, not text; the flag lasts until their
                // closing brace.
                if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info")
                    skipping.back() = true;
                if (!skipping.back() && (word == "par" || word == "line"))
                    end();
                if (!skipping.back() && word == "tab")
                    current += ' ';
                // The loop's own step then lands on the first character after the control word.
                i = j - 1;
            }
        } else if (ch != '\r' && ch != '\n' && !skipping.back()) {
            current += ch;
        }
    }
    // The last paragraph often has no "\par" after it, so what is left is handed over here.
    end();
    return paragraphs;
}
