/*
 * Keeps the part texts, their joined bytes and the four byte lengths in step. SetPart and Remove
 * change the stored part, then replaceBytes swaps its slice of the joined bytes.
 */
#include "core/CcKodSplit.h"

#include "platform/base/CodePage.h"

CcKodSplit::CcKodSplit(const Str::CStr& type, const Str::CStr& sbor, const Str::CStr& tabl, const Str::CStr& poz)
{
    // SetPart of each in turn, the joined text made at once.
    const Str::CStr* parts[] = {&type, &sbor, &tabl, &poz};
    // One character becomes exactly one byte, with "?" for one the page lacks, so the character
    // counts add up to the byte count.
    m_text.resize(type.size() + sbor.size() + tabl.size() + poz.size());
    char* out = m_text.data();
    for (int i = 0; i < 4; ++i) {
        m_parts.SetValue(i + 1, *parts[i]);
        for (const QChar c : *parts[i]) {
            // The page's lower half is ASCII.
            const int b = c.unicode() < 0x80 ? int(c.unicode()) : CodePage::ansiByte(c.unicode());
            *out++ = b >= 0 ? static_cast<char>(b) : '?';
        }
        m_length[i] = static_cast<int>(parts[i]->size());
    }
}

void CcKodSplit::replaceBytes(int part, const QByteArray& bytes)
{
    if (part < 1 || part > 4)
        return;
    // With lengths 1, 3, 3 and 3, part 3 starts at 1 + 3 = 4. The replacement needs the old
    // length, so that is updated last.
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
