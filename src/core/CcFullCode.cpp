/*
 * Each setter derives the forms it was not given through ClGetKod. SetFullCode packs and
 * decomposes the printable code, while SetParts prints the packed parts and decomposes that print;
 * SetSplit only forwards to SetParts. The base type is checked first, so a throw leaves the stored
 * forms as they were.
 */
#include "core/CcFullCode.h"

namespace {

QByteArray bytes(const Str::CStr& part)
{
    return part.toAnsi();
}

} // namespace

CcFullCode::CcFullCode(const TCommonDLL& dll, bool base4, char baseType)
    : m_base4(base4), m_parser(dll, QString(QChar::fromLatin1(baseType))), m_baseType(baseType)
{
}

void CcFullCode::CheckType() const
{
    if (m_baseType == 0)
        throw ExCcFullCode_error(QStringLiteral("CcFullCode: Not set TypeNormBase"));
}

void CcFullCode::Store(CcKodSplit& split, const ClGetKod::Parts& parts)
{
    split.Get(1) = Str::CStr::fromAnsi(parts.tip);
    split.Get(2) = Str::CStr::fromAnsi(parts.sbor);
    split.Get(3) = Str::CStr::fromAnsi(parts.tabl);
    split.Get(4) = Str::CStr::fromAnsi(parts.poz);
}

void CcFullCode::SetFullCode(const Str::CStr& code)
{
    CheckType();
    if (code.isEmpty())
        return;
    m_fullCode = code;
    ClGetKod::Parts packed;
    // SplitKod can fill the parts and still refuse the code, so the reset keeps leftovers out of
    // m_packed. GetKod below still takes a refused code apart as typed text.
    if (!m_parser.SplitKod(code, m_baseType, false, packed))
        packed = {};
    Store(m_packed, packed);
    ClGetKod::Parts decomposed;
    m_parser.GetKod(code, m_baseType, false, m_base4, false, decomposed);
    Store(m_split, decomposed);
}

void CcFullCode::SetParts(const Str::CStr& tip, const Str::CStr& sbor, const Str::CStr& tabl, const Str::CStr& poz)
{
    CheckType();
    if (tip.trimmed().isEmpty() && sbor.trimmed().isEmpty() && tabl.trimmed().isEmpty() && poz.trimmed().isEmpty()) {
        m_fullCode.clear();
        return;
    }
    const ClGetKod::Parts packed{bytes(tip), bytes(sbor), bytes(tabl), bytes(poz)};
    Store(m_packed, packed);
    QString code;
    if (!m_parser.MakeKod(packed, m_baseType, code))
        code.clear();
    m_fullCode = code;
    ClGetKod::Parts decomposed;
    // After a failed MakeKod the code is empty, so GetKod returns at once and blank decomposed
    // parts are stored, while m_packed keeps the given parts.
    m_parser.GetKod(code, m_baseType, false, m_base4, false, decomposed);
    Store(m_split, decomposed);
}

void CcFullCode::SetSplit(const CcKodSplit& packed)
{
    SetParts(packed.GetPartText(1), packed.GetPartText(2), packed.GetPartText(3), packed.GetPartText(4));
}
