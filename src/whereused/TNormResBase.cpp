#include "whereused/TNormResBase.h"

#include "platform/base/CodePage.h"

namespace {

// The rows of a kind; the general list for every letter but "G" and "M".
char listOf(char kind)
{
    return kind == 'G' || kind == 'M' ? kind : '*';
}

} // namespace

TNormResBase::TNormResBase(char baseKind) : m_kind(baseKind), m_types(listOf(baseKind)) {}

uint8_t TNormResBase::GetSbornicType(const QString& displayCode) const
{
    if (displayCode == QStringLiteral("З1000-0001"))
        return kTrud1000;
    const qsizetype dash = displayCode.indexOf(u'-');
    if (dash <= 0)
        return 0;
    return GetCollectionType(displayCode.left(dash));
}

uint8_t TNormResBase::GetCollectionType(const QString& collectionCode) const
{
    if (collectionCode.isEmpty())
        return 0;
    uint8_t type = 0;
    m_types.GetType(TSortCode(CodePage::toAnsi(collectionCode)), type);
    return type;
}
