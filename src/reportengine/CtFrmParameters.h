#pragma once
// The named parameters of a report form: flags, numbers and texts
// (CtFrmParams), column widths (CtFrmParamRows_Width), column visibility
// (CtFrmParamRows_Show) and fonts (CtFrmParamFonts_Size), held by a
// CtFrmParameters and kept one key a call in the form's section of an ini
// file (core/WIniFile).
//
// 1. Stored texts: flags "1"/"0", integers "%d", numbers the text of
//    Str::FloatToStr with precision 20 (read with "," as "."), widths "%f" in
//    cm, visibility "1"/"0", fonts "%i" of the packed byte (FontCut::Pack).
//    Captions, width flags and font values come from registration only.
// 2. A key present in the file loads, even with an empty value; a missing
//    file, section or key keeps the registered default. Values are read
//    whole.
// 3. Save writes texts, widths, visibility and fonts, each map in byte order
//    of its keys; the first failed write throws CtFrmParam_Error and leaves
//    what was written before.
// 4. Get of a key a map does not hold throws CtFrmParam_NotFound (naming the
//    key and the section) and changes nothing; callers test Contains first.
// Qt Core only; one thread.

#include "core/CStr.h"
#include "core/CtValues.h"

#include <exception>

// A parameter that could not be written to its file.
class CtFrmParam_Error : public std::exception {
public:
    const char* what() const noexcept override { return "CtFrmParam_Error"; }
};

// A lookup of a key the map does not hold.
class CtFrmParam_NotFound : public std::exception {
public:
    CtFrmParam_NotFound(Str::CStr key, Str::CStr section);
    const Str::CStr& Key() const { return m_key; }
    const Str::CStr& Section() const { return m_section; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    Str::CStr m_key, m_section;
    QByteArray m_what;
};

class CtFrmParamBase {
public:
    CtFrmParamBase() = default;
    explicit CtFrmParamBase(const Str::CStr& key) : m_key(key) {}
    Str::CStr GetKey() const { return m_key; }
    void SetKey(const Str::CStr& key) { m_key = key; }
    const Str::CStr& GetSection() const { return m_section; }
    void SetSection(const Str::CStr& section) { m_section = section; }

    // One key of the ini file; Save throws CtFrmParam_Error when it fails.
    virtual void Save(const Str::CStr& file, bool namedOnly) = 0;
    virtual void Load(const Str::CStr& file, bool namedOnly) = 0;

protected:
    ~CtFrmParamBase() = default;
    CtFrmParamBase(const CtFrmParamBase&) = default;
    CtFrmParamBase& operator=(const CtFrmParamBase&) = default;
    // Writes the text under the key; throws CtFrmParam_Error.
    void write(const Str::CStr& file, const Str::CStr& text) const;
    // The stored text; false when the file, section or key is missing.
    bool read(const Str::CStr& file, Str::CStr& text) const;

    Str::CStr m_section;
    Str::CStr m_key;
};

class CtFrmParam final : public CtFrmParamBase {
public:
    CtFrmParam() = default;
    CtFrmParam(const Str::CStr& key, bool value);
    CtFrmParam(const Str::CStr& key, int value);
    CtFrmParam(const Str::CStr& key, long double value);
    CtFrmParam(const Str::CStr& key, const char* value);
    CtFrmParam(const Str::CStr& key, const Str::CStr& value);
    void Assign(const CtFrmParam& other) { *this = other; }

    Str::CStr AsText() const { return m_value; }
    // The leading integer (atol); 0 when there is none.
    int AsInt() const;
    // "," in the stored text becomes "." first; then atold.
    long double AsFloat();
    // False for "0" and the empty text.
    bool AsBool() const { return !m_value.isEmpty() && m_value != QStringLiteral("0"); }

    void SetText(const Str::CStr& text) { m_value = text; }
    void SetInt(int value);
    void SetFloat(long double value);
    void SetBool(bool value) { m_value = value ? "1" : "0"; }

    void Save(const Str::CStr& file, bool namedOnly) override;
    void Load(const Str::CStr& file, bool namedOnly) override;

private:
    Str::CStr m_value;
};

class CtFrmParamRow_Width final : public CtFrmParamBase {
public:
    CtFrmParamRow_Width() = default;
    CtFrmParamRow_Width(const Str::CStr& key, const Str::CStr& caption, long double width, unsigned char flag = 0)
        : CtFrmParamBase(key), m_width(width), m_caption(caption), m_flag(flag)
    {
    }
    void Assign(const CtFrmParamRow_Width& other) { *this = other; }
    long double GetWidth() const { return m_width; }
    void SetWidth(long double cm) { m_width = cm; }
    const Str::CStr& GetCaption() const { return m_caption; }
    unsigned char GetFlag() const { return m_flag; }

    void Save(const Str::CStr& file, bool namedOnly) override;
    void Load(const Str::CStr& file, bool namedOnly) override;

private:
    long double m_width = 0;
    Str::CStr m_caption;
    unsigned char m_flag = 0;
};

class CtFrmParamRow_Show final : public CtFrmParamBase {
public:
    CtFrmParamRow_Show() = default;
    CtFrmParamRow_Show(const Str::CStr& key, const Str::CStr& caption, bool shown)
        : CtFrmParamBase(key), m_caption(caption), m_shown(shown)
    {
    }
    void Assign(const CtFrmParamRow_Show& other) { *this = other; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    const Str::CStr& GetCaption() const { return m_caption; }

    void Save(const Str::CStr& file, bool namedOnly) override;
    void Load(const Str::CStr& file, bool namedOnly) override;

private:
    Str::CStr m_caption;
    bool m_shown = true;
};

// A font setting: bold, italic, capitals and a size in points (-1 unset).
class FontCut {
public:
    FontCut() = default;
    FontCut(bool bold, bool italic, bool upper, int size) { Set(bold, italic, upper, size); }
    void Set(bool bold, bool italic, bool upper, int size)
    {
        m_bold = bold;
        m_italic = italic;
        m_upper = upper;
        m_size = size;
    }
    void SetSize(int size) { m_size = size; }
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }
    bool IsUpper() const { return m_upper; }
    int GetSize() const { return m_size; }
    // Bits 0-4 the size (the nearest of 0 and 31 outside them), 0x20 upper,
    // 0x40 italic, 0x80 bold.
    int Pack() const;
    void Unpack(int packed);
    bool operator==(const FontCut&) const = default;

private:
    bool m_bold = false;
    bool m_italic = false;
    bool m_upper = false;
    int m_size = -1;
};

class CtFrmParamFont_Size final : public CtFrmParamBase {
public:
    CtFrmParamFont_Size() { m_font.Set(false, false, false, 0); }
    CtFrmParamFont_Size(const Str::CStr& key, const Str::CStr& caption, const FontCut& font, int value)
        : CtFrmParamBase(key), m_caption(caption), m_value(value), m_font(font)
    {
    }
    void Assign(const CtFrmParamFont_Size& other) { *this = other; }
    FontCut GetFont() const { return m_font; }
    void SetFont(const FontCut& font) { m_font = font; }
    int GetValue() const { return m_value; }
    const Str::CStr& GetCaption() const { return m_caption; }

    void Save(const Str::CStr& file, bool namedOnly) override;
    void Load(const Str::CStr& file, bool namedOnly) override;

private:
    Str::CStr m_caption;
    int m_value = 0;
    FontCut m_font;
};

// One parameter map: key to parameter, in byte order of the keys.
template <typename P> class CtFrmParamMap : public CTMassValues<Str::CStr, P> {
    using Base = CTMassValues<Str::CStr, P>;

public:
    // Inserts or replaces; section, key and values all come from the parameter.
    P& Set(const Str::CStr& key, const P& param) override { return Base::Set(key, param); }
    // Throws CtFrmParam_NotFound for a key the map does not hold.
    P& Get(const Str::CStr& key)
    {
        auto it = this->m_map.find(key);
        if (it == this->m_map.end())
            throw CtFrmParam_NotFound(key,
                                      this->m_map.empty() ? Str::CStr() : this->m_map.begin()->second.GetSection());
        return it->second;
    }
    const P& Get(const Str::CStr& key) const { return const_cast<CtFrmParamMap*>(this)->Get(key); }
    // The not-found hook; Get throws before it would be asked.
    void OutOfRange() override {}
    void SetSection(const Str::CStr& section)
    {
        for (auto& [k, p] : this->m_map)
            p.SetSection(section);
    }
    std::map<Str::CStr, P>& entries() { return this->m_map; }
};

using CtFrmParams = CtFrmParamMap<CtFrmParam>;
using CtFrmParamRows_Width = CtFrmParamMap<CtFrmParamRow_Width>;
using CtFrmParamRows_Show = CtFrmParamMap<CtFrmParamRow_Show>;
using CtFrmParamFonts_Size = CtFrmParamMap<CtFrmParamFont_Size>;

// The keys a named-only save or load visits.
using CtFrmParamNames = CtValues<Str::CStr, bool>;

class CtFrmParameters final : public CtFrmParamBase {
public:
    CtFrmParameters() = default;
    CtFrmParameters(const CtFrmParameters& other) : CtFrmParamBase(other) { assignMaps(other); }
    // The four maps become copies of the other set's; the named keys stay.
    CtFrmParameters& operator=(const CtFrmParameters& other)
    {
        if (&other != this)
            assignMaps(other);
        return *this;
    }

    CtFrmParams& Params() { return m_params; }
    CtFrmParams& GetParams() { return m_params; }
    const CtFrmParams& Params() const { return m_params; }
    CtFrmParamRows_Width& Widths() { return m_widths; }
    const CtFrmParamRows_Width& Widths() const { return m_widths; }
    CtFrmParamRows_Show& Shows() { return m_shows; }
    const CtFrmParamRows_Show& Shows() const { return m_shows; }
    CtFrmParamFonts_Size& FontSizes() { return m_fonts; }
    const CtFrmParamFonts_Size& FontSizes() const { return m_fonts; }
    CtFrmParamNames& Names() { return m_names; }

    // The show row and the width row of a key in one page format: the key
    // with the format appended; an empty key registers nothing.
    void SetShow(const Str::CStr& key, const Str::CStr& caption, bool shown, const QString& format);
    void SetWidth(const Str::CStr& key, const Str::CStr& caption, long double cm, const QString& format,
                  unsigned char flag = 0);

    // Sets the section of every parameter of the four maps.
    void SetSection(const Str::CStr& section);
    void Save(const Str::CStr& file, bool namedOnly) override;
    // Nothing when no file exists at the path.
    void Load(const Str::CStr& file, bool namedOnly) override;

private:
    void assignMaps(const CtFrmParameters& other);
    template <typename F> void visit(bool namedOnly, F&& f);

    CtFrmParams m_params;
    CtFrmParamRows_Width m_widths;
    CtFrmParamRows_Show m_shows;
    CtFrmParamFonts_Size m_fonts;
    CtFrmParamNames m_names;
};
