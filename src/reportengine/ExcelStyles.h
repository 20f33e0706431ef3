#pragma once
// The cell styles of a workbook: every cell of the model carries a complete
// CStyle; the workbook's CStyles folds equal styles into one entry, numbered
// "s21", "s22", ... in the order first met, after the entry "Default".
//
// 1. Style equality takes every part but the id, the font's face included.
// 2. The list never shrinks or reorders; registering a style already listed
//    changes nothing.
// 3. Registration and lookup hash the compared parts: one lookup costs the
//    same whatever the number of styles.
// Qt Core only; one thread.

#include "core/CStr.h"
#include "reportengine/CtFont.h"

#include <QHash>

#include <cstddef>
#include <vector>

namespace nsAlignment {

// Top 0, Center 1, Bottom 2, Left 3, Right 4; a new object holds Center.
class CtAlignOrientationBase {
public:
    enum Code : unsigned char { Top = 0, Center = 1, Bottom = 2, Left = 3, Right = 4 };
    void SetCenter() { m_code = Center; }
    bool IsCenter() const { return m_code == Center; }
    unsigned char GetCode() const { return m_code; }
    bool operator==(const CtAlignOrientationBase&) const = default;

protected:
    unsigned char m_code = Center;
};

class CtVertical : public CtAlignOrientationBase {
public:
    void SetTop() { m_code = Top; }
    bool IsTop() const { return m_code == Top; }
    void SetBottom() { m_code = Bottom; }
    bool IsBottom() const { return m_code == Bottom; }
};

class CtHorizontal : public CtAlignOrientationBase {
public:
    void SetLeft() { m_code = Left; }
    bool IsLeft() const { return m_code == Left; }
    void SetRight() { m_code = Right; }
    bool IsRight() const { return m_code == Right; }
};

class CtAlignment {
public:
    CtAlignment()
    {
        m_vertical.SetTop();
        m_horizontal.SetLeft();
    }
    bool& WrapText() { return m_wrap; }
    bool WrapText() const { return m_wrap; }
    int& Rotate() { return m_rotate; }
    int Rotate() const { return m_rotate; }
    CtVertical& Vertical() { return m_vertical; }
    const CtVertical& Vertical() const { return m_vertical; }
    CtHorizontal& Horizontal() { return m_horizontal; }
    const CtHorizontal& Horizontal() const { return m_horizontal; }
    bool operator==(const CtAlignment&) const = default;

private:
    bool m_wrap = false;
    CtVertical m_vertical;
    CtHorizontal m_horizontal;
    int m_rotate = 0;
};

} // namespace nsAlignment

namespace nExcel {

// Width code 1 thin, 2 thick; every border is written as a thin line.
class CtBorder {
public:
    bool IsOn() const { return m_on; }
    void SetOn(bool on) { m_on = on; }
    void SetWidthCode(unsigned char code) { m_width = code; }
    unsigned char GetWidthCode() const { return m_width; }
    bool operator==(const CtBorder&) const = default;

private:
    bool m_on = false;
    unsigned char m_width = 0;
};

// Left, right, top, bottom.
class CtBorders {
public:
    void SetAll(bool on, unsigned char width)
    {
        for (CtBorder* b : {&m_left, &m_right, &m_top, &m_bottom})
            set(*b, on, width);
    }
    void SetTop(bool on, unsigned char width) { set(m_top, on, width); }
    void SetBottom(bool on, unsigned char width) { set(m_bottom, on, width); }
    void SetRight(bool on, unsigned char width) { set(m_right, on, width); }
    void Clear() { SetAll(false, 0); }
    CtBorder& Left() { return m_left; }
    CtBorder& Right() { return m_right; }
    CtBorder& Top() { return m_top; }
    CtBorder& Bottom() { return m_bottom; }
    const CtBorder& Left() const { return m_left; }
    const CtBorder& Right() const { return m_right; }
    const CtBorder& Top() const { return m_top; }
    const CtBorder& Bottom() const { return m_bottom; }
    bool operator==(const CtBorders&) const = default;

private:
    static void set(CtBorder& b, bool on, unsigned char width)
    {
        b.SetOn(on);
        b.SetWidthCode(width);
    }
    CtBorder m_left, m_right, m_top, m_bottom;
};

// The fill: a colour text ("#B2B2B2") and a pattern code (1 Solid, ...).
struct CInterior {
    Str::CStr colour;
    unsigned char pattern = 0;
    Str::CStr furtherColour;
    bool IsEmpty() const { return colour.isEmpty() && furtherColour.isEmpty() && pattern == 0; }
    bool operator==(const CInterior&) const = default;
};

// The name the writer writes for a pattern code ("None" for 0 and above 18).
const char* PatternName(unsigned char code);

class CStyle {
public:
    nsAlignment::CtAlignment& Alignment() { return m_alignment; }
    const nsAlignment::CtAlignment& Alignment() const { return m_alignment; }
    CtBorders& Borders() { return m_borders; }
    const CtBorders& Borders() const { return m_borders; }
    CtFont& Font() { return m_font; }
    const CtFont& Font() const { return m_font; }
    CInterior& Interior() { return m_interior; }
    const CInterior& Interior() const { return m_interior; }
    Str::CStr& Format() { return m_format; }
    const Str::CStr& Format() const { return m_format; }
    Str::CStr& ID() { return m_id; }
    const Str::CStr& ID() const { return m_id; }
    // Every part but the id; the font by CtFont::operator== and its face.
    bool operator==(const CStyle& other) const;

private:
    nsAlignment::CtAlignment m_alignment;
    CtBorders m_borders;
    CtFont m_font;
    CInterior m_interior;
    Str::CStr m_format;
    Str::CStr m_id;
};

std::size_t qHash(const CStyle& style, std::size_t seed = 0);

class CStyles {
public:
    // Holds "Default": bottom, left, Verdana 8.
    CStyles();

    // Lists an equal style's id in style.ID(), or numbers and appends a copy.
    void Add(CStyle& style);
    // The id of the listed style equal to it; "s21" when none is.
    Str::CStr GetStyleID(const CStyle& style) const;
    int Count() const { return int(m_styles.size()); }
    const CStyle& At(int i) const { return m_styles[std::size_t(i)]; }

private:
    int find(const CStyle& style) const;

    std::vector<CStyle> m_styles;
    QMultiHash<std::size_t, int> m_byHash;
    char m_prefix = 's';
    int m_counter = 20;
};

} // namespace nExcel
