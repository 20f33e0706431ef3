/*
 * Holds an XML document as a flat list of nodes until Bytes writes it from the first node down,
 * and derives names from a collection code. Open and Text hang each new node under the innermost
 * open element, and Close steps back out. The system name and the file name both rest on kindOf,
 * so a code has either both or neither.
 */
#include "export/klmxml/KelvaraXml.h"

#include "platform/base/CodePage.h"
#include "platform/base/XmlText.h"

namespace klmxml {

void XmlDocument::Open(const QString& name)
{
    m_nodes.push_back({name, {}, false, {}});
    // Links are indices, not pointers, as m_nodes may move its elements when it grows.
    const size_t i = m_nodes.size() - 1;
    if (!m_open.empty())
        m_nodes[m_open.back()].children.push_back(i);
    m_open.push_back(i);
}

void XmlDocument::Text(const QString& name, const QString& text)
{
    m_nodes.push_back({name, text, true, {}});
    if (!m_open.empty())
        m_nodes[m_open.back()].children.push_back(m_nodes.size() - 1);
}

void XmlDocument::Close()
{
    // A surplus Close does nothing.
    if (!m_open.empty())
        m_open.pop_back();
}

QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        AppendXmlEscaped(out, c);
    return out;
}

void XmlDocument::write(QByteArray& out, size_t i, int depth) const
{
    const Node& n = m_nodes[i];
    const QByteArray indent(depth * 2, ' ');
    const QByteArray name = CodePage::toAnsi(n.name);
    // A leaf stays on one line, so no indentation gets into its text; an empty text still gives
    // both tags.
    if (n.leaf) {
        out += indent + '<' + name + '>' + CodePage::toAnsi(Escaped(n.text)) + "</" + name + ">\r\n";
        return;
    }
    out += indent + '<' + name + ">\r\n";
    for (const size_t c : n.children)
        write(out, c, depth + 1);
    out += indent + "</" + name + ">\r\n";
}

QByteArray XmlDocument::Bytes() const
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n");
    if (!m_nodes.empty())
        write(out, 0, 0);
    return out;
}

namespace {

enum class Kind { Ter, TerM, TerP, TerR, None };

// The integer read from the second character on, up to the first non-digit.
int numberAfterLetter(const QString& code)
{
    int n = 0;
    // Only ASCII digits count, since subtracting '0' gives the value for them alone.
    for (qsizetype i = 1; i < code.size() && code.at(i).isDigit() && code.at(i).unicode() < 128; ++i)
        n = n * 10 + (code.at(i).unicode() - '0');
    return n;
}

Kind kindOf(const QString& code)
{
    // Ц101 has four characters with 1 after the letter and is TerP; Ц10 has three and is TerM.
    if (code.startsWith(u'Ц'))
        return code.size() == 4 && code.at(1) == u'1' ? Kind::TerP : Kind::TerM;
    if (code.startsWith(u'Р'))
        return Kind::TerR;
    if (code.startsWith(u'Е')) {
        // The number splits this letter: 51 to 79 are TerR, while Е01 gives 1 and stays Ter.
        const int n = numberAfterLetter(code);
        return n > 50 && n < 80 ? Kind::TerR : Kind::Ter;
    }
    return Kind::None;
}

} // namespace

std::optional<QString> MakeSystemName(const QString& code)
{
    switch (kindOf(code)) {
    case Kind::Ter:
        return QStringLiteral("ТЕР-2001");
    case Kind::TerM:
        return QStringLiteral("ТЕРм-2001");
    case Kind::TerP:
        return QStringLiteral("ТЕРп-2001");
    case Kind::TerR:
        return QStringLiteral("ТЕРр-2001");
    case Kind::None:
        break;
    }
    return std::nullopt;
}

std::optional<QString> MakeFileName(const QString& code)
{
    QString name;
    switch (kindOf(code)) {
    case Kind::TerP:
        // Skips the letter and the 1: Ц101 gives 01п.xml, while Ц08 below gives 08м.xml.
        name = code.mid(2, 2) + u'п';
        break;
    case Kind::TerM:
        name = code.mid(1) + u'м';
        break;
    case Kind::TerR:
        name = code.mid(1) + u'р';
        break;
    case Kind::Ter:
        name = code.mid(1);
        break;
    case Kind::None:
        return std::nullopt;
    }
    return name + QStringLiteral(".xml");
}

QString UnsupportedKindText(const QString& code)
{
    return QStringLiteral("Выгрузка сборников типа ") + code +
           QStringLiteral(" не реализована. Экспорт будет прерван.");
}

} // namespace klmxml
