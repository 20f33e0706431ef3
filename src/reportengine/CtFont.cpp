/*
 * Font assignment goes through Set, which keeps superscript and subscript from both being on, and
 * comparison looks at the format alone.
 */
#include "reportengine/CtFont.h"

void CtFont::Set(unsigned index, const Str::CStr& name, int size, bool bold, bool italic, bool underline,
                 bool superscript, bool subscript, bool crossedOut)
{
    m_index = index;
    m_name = name;
    m_size = size;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_subscript = subscript;
    // Asked for both, the font ends up with subscript alone.
    m_superscript = superscript && !subscript;
    m_crossedOut = crossedOut;
}

void CtFont::Assign(const CtFont& other)
{
    // Self-assignment still has to settle the two flags, since the reference accessors can have
    // set both.
    if (&other == this) {
        m_superscript = m_superscript && !m_subscript;
        return;
    }
    Set(other.m_index, other.m_name, other.m_size, other.m_bold, other.m_italic, other.m_underline, other.m_superscript,
        other.m_subscript, other.m_crossedOut);
}

bool CtFont::operator==(const CtFont& other) const
{
    return m_size == other.m_size && m_index == other.m_index && m_bold == other.m_bold && m_italic == other.m_italic &&
           m_crossedOut == other.m_crossedOut && m_subscript == other.m_subscript &&
           m_superscript == other.m_superscript && m_underline == other.m_underline;
}
