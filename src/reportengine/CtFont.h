#pragma once
// CtFont: the character format of a piece of report text, shared by the
// table document (one a cell, one the page default) and the workbook styles.
//
// 1. Superscript and subscript are not both set after Set or Assign; asked
//    for both, subscript wins. The reference accessors may still set both.
// 2. Equality leaves the name out.
// 3. Size counts half-points in the RTF document, points in a workbook.

#include "core/CStr.h"

class CtFont {
public:
    CtFont() = default;
    CtFont(const CtFont& other) { Assign(other); }
    CtFont(CtFont&&) noexcept = default;
    CtFont& operator=(CtFont&&) noexcept = default;
    CtFont& operator=(const CtFont& other)
    {
        Assign(other);
        return *this;
    }

    void Set(unsigned index, const Str::CStr& name, int size, bool bold, bool italic, bool underline, bool superscript,
             bool subscript, bool crossedOut);
    void Assign(const CtFont& other);
    // Size, index and the six flags; not the name.
    bool operator==(const CtFont& other) const;
    bool operator!=(const CtFont& other) const { return !(*this == other); }

    Str::CStr& Name() { return m_name; }
    const Str::CStr& Name() const { return m_name; }
    void SetName(const Str::CStr& name) { m_name = name; }

    unsigned GetIndex() const { return m_index; }
    unsigned& Index() { return m_index; }
    int GetSize() const { return m_size; }
    int& Size() { return m_size; }
    void SetSize(int size) { m_size = size; }
    bool GetBold() const { return m_bold; }
    bool& Bold() { return m_bold; }
    void SetBold(bool on) { m_bold = on; }
    bool GetItalic() const { return m_italic; }
    bool& Italic() { return m_italic; }
    void SetItalic(bool on) { m_italic = on; }
    bool GetUnderline() const { return m_underline; }
    bool& Underline() { return m_underline; }
    void SetUnderline(bool on) { m_underline = on; }
    bool GetSuperscript() const { return m_superscript; }
    bool& Superscript() { return m_superscript; }
    bool GetSubscript() const { return m_subscript; }
    bool& Subscript() { return m_subscript; }
    bool GetCrossedOut() const { return m_crossedOut; }
    bool& CrossedOut() { return m_crossedOut; }

private:
    Str::CStr m_name;
    unsigned m_index = 0;
    int m_size = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_superscript = false;
    bool m_subscript = false;
    bool m_crossedOut = false;
};
