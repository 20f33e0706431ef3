/*
 * Turns filter text such as NAME='AB*' AND QTY<>0 into a tree of nodes and tests raw record bytes
 * against it. FilterParser descends through OR, AND and single comparisons, appending nodes to the
 * Filter it was given and linking them by index. Each comparison carries the field's offset and
 * width, so matching needs no header or text, but records must have the layout of the header used
 * for parsing. Syntax errors and unknown fields are thrown as DbfError during parsing.
 */
#include "platform/dbf/Filter.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"

#include <array>
#include <cmath>

namespace dbf {
namespace {

struct FoldTable {
    std::array<unsigned char, 256> table{};
    FoldTable()
    {
        for (int b = 0; b < 256; ++b) {
            const char16_t ch = CodePage::oemChar(static_cast<unsigned char>(b));
            const int lower = CodePage::oemByte(QChar(ch).toLower().unicode());
            // A character whose lower case has no byte in the code page keeps its own byte, so it
            // matches only itself.
            table[size_t(b)] = static_cast<unsigned char>(lower >= 0 ? lower : b);
        }
    }
};

const FoldTable& fold()
{
    // Built on first use; C++ initialises a local static once even when several threads arrive
    // together.
    static const FoldTable t;
    return t;
}

QByteArrayView trimNumber(const char* data, int width)
{
    int b = 0;
    // Numbers are usually right-aligned, so the leading blanks go first; an all-blank field
    // reaches trimmedView with width 0.
    while (b < width && data[b] == ' ')
        ++b;
    return trimmedView(data + b, width - b);
}

} // namespace

const unsigned char* Filter::foldTable()
{
    return fold().table.data();
}

bool equalFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    const unsigned char* t = Filter::foldTable();
    // The quint8 casts matter: char may be signed, and a byte above 127 would index before the
    // table.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (t[quint8(a[i])] != t[quint8(b[i])])
            return false;
    return true;
}

class FilterParser {
public:
    FilterParser(QByteArrayView text, const Header& header, Filter& out, bool fold)
        : m_text(text), m_header(header), m_out(out), m_fold(fold)
    {
    }

    // Returns the index of the root node. Text left over is an error: "A=1 B=2" parses A=1, then
    // fails at position 5.
    int parse()
    {
        const int root = expr();
        skipSpace();
        if (m_pos != m_text.size())
            fail(QStringLiteral("unexpected text at %1").arg(m_pos + 1));
        return root;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw DbfError(ErrorKind::Syntax,
                       QStringLiteral("Filter \"%1\": %2").arg(QString::fromLatin1(m_text.toByteArray()), why));
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\r' || m_text[m_pos] == '\n'))
            ++m_pos;
    }

    static bool identChar(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }

    QByteArray ident()
    {
        skipSpace();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && identChar(m_text[m_pos]))
            ++m_pos;
        return m_text.sliced(start, m_pos - start).toByteArray();
    }

    // Reads a whole identifier before comparing, so ORDER is not taken for OR. On a mismatch the
    // position goes back, leaving the word for the next rule.
    bool keyword(const char* word)
    {
        skipSpace();
        const qsizetype save = m_pos;
        const QByteArray w = ident();
        if (w.compare(word, Qt::CaseInsensitive) == 0 && !w.isEmpty())
            return true;
        m_pos = save;
        return false;
    }

    bool accept(char c)
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Returns an index, not a pointer, because the node container may move its elements as it
    // grows.
    int add(Filter::Node n)
    {
        m_out.m_nodes.push_back(std::move(n));
        return int(m_out.m_nodes.size()) - 1;
    }

    // OR binds weaker than AND. A=1 OR B=2 AND C=3 stores A, B and C as nodes 0 to 2, And(1,2) as
    // 3 and Or(0,3) as 4, the root.
    int expr()
    {
        int left = term();
        while (keyword("OR")) {
            Filter::Node n;
            n.kind = Filter::Node::Or;
            n.left = left;
            n.right = term();
            left = add(std::move(n));
        }
        return left;
    }

    int term()
    {
        int left = factor();
        while (keyword("AND")) {
            Filter::Node n;
            n.kind = Filter::Node::And;
            n.left = left;
            n.right = factor();
            left = add(std::move(n));
        }
        return left;
    }

    int factor()
    {
        if (accept('(')) {
            const int inner = expr();
            if (!accept(')'))
                fail(QStringLiteral("missing )"));
            return inner;
        }
        const QByteArray name = ident();
        if (name.isEmpty())
            fail(QStringLiteral("field name expected at %1").arg(m_pos + 1));
        const int field = m_header.indexOf(name);
        if (field < 0)
            throw DbfError(ErrorKind::NotFound,
                           QStringLiteral("Filter \"%1\": field %2 not found")
                               .arg(QString::fromLatin1(m_text.toByteArray()), QString::fromLatin1(name)));
        const FieldDef& f = m_header.fields[field];
        Filter::Node n;
        n.offset = f.offset;
        n.width = f.width;
        n.numericField = f.isNumeric();
        skipSpace();
        // accept skips blanks first, so "< >" also reads as not equal.
        if (accept('='))
            n.notEqual = false;
        else if (accept('<') && accept('>'))
            n.notEqual = true;
        else
            fail(QStringLiteral("= or <> expected after %1").arg(QString::fromLatin1(name)));
        value(n);
        return add(std::move(n));
    }

    void value(Filter::Node& n)
    {
        skipSpace();
        if (accept('\'')) {
            QByteArray v;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QStringLiteral("unterminated text constant"));
                const char c = m_text[m_pos++];
                if (c == '\'') {
                    // A doubled quote stands for one quote inside the constant: 'O''Neil' gives
                    // O'Neil.
                    if (m_pos < m_text.size() && m_text[m_pos] == '\'') {
                        v.append('\'');
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                v.append(c);
            }
            // A final * asks for a prefix match and blanks before it count. A lone '*' is an
            // ordinary character.
            if (v.size() >= 2 && v.endsWith('*')) {
                n.prefix = true;
                v.chop(1);
            } else {
                while (!v.isEmpty() && v.endsWith(' '))
                    v.chop(1);
            }
            // A quoted number on a numeric field compares by value, so '5' matches 5.00; other
            // text falls back to comparing bytes.
            if (n.numericField && !n.prefix) {
                bool ok = false;
                const double d = parseNumber(v, &ok);
                if (ok && !v.trimmed().isEmpty()) {
                    n.numberValue = true;
                    n.number = d;
                }
            }
            if (m_fold)
                for (char& c : v)
                    c = char(Filter::foldTable()[quint8(c)]);
            n.value = v;
            return;
        }
        // The value stays empty and numberValue false, so compare looks for a field that trims to
        // nothing.
        if (keyword("NULL"))
            return; // blank
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && ((m_text[m_pos] >= '0' && m_text[m_pos] <= '9') || m_text[m_pos] == '.' ||
                                         m_text[m_pos] == '-' || m_text[m_pos] == '+'))
            ++m_pos;
        const QByteArrayView num = m_text.sliced(start, m_pos - start);
        bool ok = false;
        const double d = parseNumber(num, &ok);
        if (num.isEmpty() || !ok)
            fail(QStringLiteral("value expected at %1").arg(start + 1));
        n.numberValue = true;
        n.number = d;
        // The digits are kept as typed for character fields, where 5.0 does not match the text
        // "5".
        n.value = num.toByteArray();
    }

    QByteArrayView m_text;
    const Header& m_header;
    Filter& m_out;
    bool m_fold;
    qsizetype m_pos = 0;
};

std::unique_ptr<Filter> Filter::parse(QByteArrayView text, const Header& header, bool caseInsensitive)
{
    auto f = std::make_unique<Filter>();
    // Must agree with the flag given to the parser, which folds the constants that compare later
    // matches.
    f->m_fold = caseInsensitive;
    FilterParser p(text, header, *f, caseInsensitive);
    f->m_root = p.parse();
    return f;
}

bool Filter::eval(int node, const char* record) const
{
    const Node& n = m_nodes[size_t(node)];
    switch (n.kind) {
    case Node::And:
        return eval(n.left, record) && eval(n.right, record);
    case Node::Or:
        return eval(n.left, record) || eval(n.right, record);
    case Node::Compare:
        // notEqual inverts the result, so a blank numeric field fails QTY=0 but passes QTY<>0.
        return compare(n, record) != n.notEqual;
    }
    return false;
}

bool Filter::compare(const Node& n, const char* record) const
{
    const char* data = record + n.offset;
    if (n.numericField) {
        const QByteArrayView v = trimNumber(data, n.width);
        // Values are compared with a tolerance because decimal fractions are inexact in a double;
        // blank is not zero.
        if (n.numberValue)
            return !v.isEmpty() && std::fabs(parseNumber(v) - n.number) < 1e-9;
        if (n.prefix)
            return v.startsWith(n.value);
        return v == QByteArrayView(n.value);
    }
    const QByteArrayView v = trimmedView(data, n.width);
    if (n.prefix) {
        // first() requires a length within the view, so shorter fields must be rejected
        // beforehand.
        if (v.size() < n.value.size())
            return false;
        return m_fold ? equalFolded(v.first(n.value.size()), n.value) : v.startsWith(n.value);
    }
    return m_fold ? equalFolded(v, n.value) : v == QByteArrayView(n.value);
}

} // namespace dbf
