/*
 * Holds one contents node and orders nodes by a mask. Compare goes through type, kind, code,
 * source code and name in that order, and the first selected field that differs decides; nodes
 * equal in the selected fields tie, so an ordered container treats them as one.
 */
#include "contentsjobs/TNormContentsNode.h"

#include "core/Commutils.h"
#include "platform/base/Exceptions.h"

#include <utility>

// A mask of 0 means the default 0x16, that is kind 0x02, code 0x04 and name 0x10.
TNormContentsNode::TNormContentsNode(uint32_t mask) : m_mask(mask ? mask : DefaultCompareMask) {}

TNormContentsNode::TNormContentsNode(int8_t type, char kind, QByteArray code, QByteArray sourceCode, QByteArray name,
                                     uint32_t mask)
    : m_type(type), m_kind(kind), m_code(std::move(code)), m_sourceCode(std::move(sourceCode)), m_name(std::move(name)),
      m_mask(mask ? mask : DefaultCompareMask)
{
}

TNormContentsNode::TNormContentsNode(char kind, QByteArray code, QByteArray name, uint32_t mask)
    : TNormContentsNode(0, kind, std::move(code), QByteArray(), std::move(name), mask)
{
}

void TNormContentsNode::Clear()
{
    m_type = 0;
    m_kind = ' ';
    m_code.clear();
    m_sourceCode.clear();
    m_name.clear();
}

void TNormContentsNode::SetName(const QByteArray& text, bool replace)
{
    if (replace || m_name.isEmpty())
        m_name = text;
    else if (!text.isEmpty())
        m_name += ' ' + text;
}

bool TNormContentsNode::Compare(const TNormContentsNode& left, const TNormContentsNode& right)
{
    // A field or name option counts when both nodes have its bit: masks 0x16 and 0x36 give 0x16,
    // so case is not ignored.
    const uint32_t m = left.m_mask & right.m_mask;
    if (!(m & 0x1F))
        throw EBaseLocExcept(QStringLiteral(" Не определены параметры сравнения узлов оглавления"));
    if ((m & CompareType) && left.m_type != right.m_type)
        return left.m_type < right.m_type;
    // Kinds compare as signed bytes, so a value from 0x80 up sorts before the ASCII letters.
    if ((m & CompareKind) && left.m_kind != right.m_kind)
        return static_cast<signed char>(left.m_kind) < static_cast<signed char>(right.m_kind);
    if ((m & CompareCode) && left.m_code != right.m_code)
        return left.m_code < right.m_code;
    if ((m & CompareSourceCode) && left.m_sourceCode != right.m_sourceCode)
        return left.m_sourceCode < right.m_sourceCode;
    if (m & CompareName)
        return CompareNamesNatural(left.m_name, right.m_name, m & NameIgnoreCase, m & NameDropControl,
                                   m & NameDropPunctuation, m & NameLookAlikes, m & NameDropDashes,
                                   m & NameDropQuotes) < 0;
    return false;
}
