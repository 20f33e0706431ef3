#pragma once
// CcBaseType: the first letter of the base-type code of a base ("G", "M", "4"
// and others); 0 when not set.

namespace LocalSmetaCalculation {

class CcBaseType {
public:
    CcBaseType() = default;
    explicit CcBaseType(char letter) : m_letter(letter) {}
    CcBaseType& operator=(char letter)
    {
        m_letter = letter;
        return *this;
    }

    char GetLetter() const { return m_letter; }
    bool IsSet() const { return m_letter != 0; }
    bool IsG() const { return m_letter == 'G'; }
    bool IsM() const { return m_letter == 'M'; }
    bool Is4() const { return m_letter == '4'; }

    bool operator==(const CcBaseType&) const = default;

private:
    char m_letter = 0;
};

} // namespace LocalSmetaCalculation
