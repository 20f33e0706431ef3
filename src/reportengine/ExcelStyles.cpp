/*
 * Gives spreadsheet styles their equality and hash and keeps the list of distinct ones. Add looks
 * a style up by hash, confirms with operator== and, if it is new, numbers and stores it;
 * GetStyleID repeats the lookup to turn a style into its ID. A style must therefore go through Add
 * before its ID is asked for.
 */
#include "reportengine/ExcelStyles.h"

#include <QHashFunctions>

namespace nExcel {

// The code is the position in the table, so 1 gives "Solid"; the limit 18 has to move with the
// table's length.
const char* PatternName(unsigned char code)
{
    static const char* const names[] = {"None",           "Solid",
                                        "Gray75",         "Gray50",
                                        "Gray25",         "Gray125",
                                        "Gray0625",       "HorzStripe",
                                        "VertStripe",     "ReverseDiagStripe",
                                        "DiagStripe",     "DiagCross",
                                        "ThickDiagCross", "ThinHorzStripe",
                                        "ThinVertStripe", "ThinReverseDiagStripe",
                                        "ThinDiagStripe", "ThinHorzCross",
                                        "ThinDiagCross"};
    return code <= 18 ? names[code] : "None";
}

// The ID is not compared, which lets a style without one match the listed style that has one.
bool CStyle::operator==(const CStyle& other) const
{
    return m_alignment == other.m_alignment && m_borders == other.m_borders && m_font == other.m_font &&
           m_font.Name() == other.m_font.Name() && m_interior == other.m_interior && m_format == other.m_format;
}

std::size_t qHash(const CStyle& s, std::size_t seed)
{
    const nsAlignment::CtAlignment& a = s.Alignment();
    const CtBorders& b = s.Borders();
    const CtFont& f = s.Font();
    // Vertical starts at bit 0, horizontal at 3, wrap is bit 6 and the borders take three each
    // from 7. Codes 1 and 2 with wrap make 1 + 16 + 64 = 81. Values hashed here must also count in
    // operator==, or equal styles would miss each other in find.
    unsigned bits = a.Vertical().GetCode() | a.Horizontal().GetCode() << 3 | unsigned(a.WrapText()) << 6;
    int shift = 7;
    for (const CtBorder* x : {&b.Left(), &b.Right(), &b.Top(), &b.Bottom()}) {
        bits ^= (unsigned(x->IsOn()) | unsigned(x->GetWidthCode()) << 1) << shift;
        shift += 3;
    }
    const unsigned flags = unsigned(f.GetBold()) | unsigned(f.GetItalic()) << 1 | unsigned(f.GetUnderline()) << 2 |
                           unsigned(f.GetSuperscript()) << 3 | unsigned(f.GetSubscript()) << 4 |
                           unsigned(f.GetCrossedOut()) << 5;
    return qHashMulti(seed, bits, a.Rotate(), f.GetIndex(), f.GetSize(), flags, f.Name(), s.Interior().colour,
                      s.Interior().pattern, s.Interior().furtherColour, s.Format());
}

CStyles::CStyles()
{
    // Listed directly at index 0, not through Add, so it keeps the ID "Default" and uses up no
    // number.
    CStyle d;
    d.ID() = "Default";
    d.Alignment().Vertical().SetBottom();
    d.Alignment().Horizontal().SetLeft();
    d.Font().Set(0, "Verdana", 8, false, false, false, false, false, false);
    m_byHash.insert(qHash(d), 0);
    m_styles.push_back(d);
}

int CStyles::find(const CStyle& style) const
{
    // The first listed equal style: the smallest index among the candidates.
    int found = -1;
    const std::size_t h = qHash(style);
    for (auto it = m_byHash.constFind(h); it != m_byHash.cend() && it.key() == h; ++it)
        if ((found < 0 || it.value() < found) && m_styles[std::size_t(it.value())] == style)
            found = it.value();
    return found;
}

void CStyles::Add(CStyle& style)
{
    // The caller's style keeps the ID it came with; GetStyleID gives the listed one.
    if (find(style) >= 0)
        return;
    ++m_counter;
    style.ID() = QChar::fromLatin1(m_prefix) + QString::number(m_counter);
    m_byHash.insert(qHash(style), int(m_styles.size()));
    m_styles.push_back(style);
}

Str::CStr CStyles::GetStyleID(const CStyle& style) const
{
    const int i = find(style);
    return i >= 0 ? m_styles[std::size_t(i)].ID() : Str::CStr("s21");
}

} // namespace nExcel
