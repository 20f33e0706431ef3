#include "core/CcKodSplit.h"

CcKodSplit::CcKodSplit(const Str::CStr& type, const Str::CStr& sbor, const Str::CStr& tabl, const Str::CStr& poz)
{
    SetPart(1, type);
    SetPart(2, sbor);
    SetPart(3, tabl);
    SetPart(4, poz);
}

void CcKodSplit::replaceBytes(int part, const QByteArray& bytes)
{
    if (part < 1 || part > 4)
        return;
    int offset = 0;
    for (int i = 0; i < part - 1; ++i)
        offset += m_length[i];
    m_text.replace(offset, m_length[part - 1], bytes);
    m_length[part - 1] = static_cast<int>(bytes.size());
}

void CcKodSplit::SetPart(int part, const Str::CStr& text)
{
    m_parts.SetValue(part, text);
    replaceBytes(part, text.toAnsi());
}

void CcKodSplit::Remove(int part)
{
    m_parts.Remove(part);
    replaceBytes(part, QByteArray());
}

void CcKodSplit::Clear()
{
    m_parts.Clear();
    m_text.clear();
    std::fill(std::begin(m_length), std::end(m_length), 0);
}
