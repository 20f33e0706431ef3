/*
 * Form parameters are kept in four maps, for plain values, widths, visibility and fonts, and are
 * stored as text in an INI file under a section and key. Saving and loading go through one
 * visitor, which walks either the whole set or the names switched on in m_names, and each
 * parameter converts its own value to and from text. A failed write throws, while a key that
 * cannot be read leaves the current value in place, so values set before a load act as defaults.
 */
#include "reportengine/CtFrmParameters.h"

#include "core/WIniFile.h"
#include "platform/base/StoredPath.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

long double atoldC(const Str::CStr& text)
{
    // Parsing uses the C locale so that the decimal sign is a dot whatever the process locale is.
    // Text that does not start with a number gives 0.
    return ::strtold_l(text.toLatin1().constData(), nullptr, Str::cLocale());
}

int atolC(const Str::CStr& text)
{
    // Reads the leading integer and ignores the rest: "7.9" gives 7, and text without a number
    // gives 0.
    return int(std::strtol(text.toLatin1().constData(), nullptr, 10));
}

} // namespace

// The message is built from the members because the arguments have been moved from by then; this
// relies on m_key and m_section being declared before m_what.
CtFrmParam_NotFound::CtFrmParam_NotFound(Str::CStr key, Str::CStr section)
    : m_key(std::move(key)), m_section(std::move(section)),
      m_what(("CtFrmParam_NotFound: " + m_key + " [" + m_section + "]").toUtf8())
{
}

void CtFrmParamBase::write(const Str::CStr& file, const Str::CStr& text) const
{
    if (!WIniFile().WriteString(file, m_section, m_key, text))
        throw CtFrmParam_Error();
}

// text is assigned only on success, so a caller may pass in its current value and keep it when the
// key is missing.
bool CtFrmParamBase::read(const Str::CStr& file, Str::CStr& text) const
{
    QString value;
    if (!WIniFile().ReadString(file, m_section, m_key, value))
        return false;
    text = value;
    return true;
}

// ---- CtFrmParam

CtFrmParam::CtFrmParam(const Str::CStr& key, bool value) : CtFrmParamBase(key)
{
    SetBool(value);
}
CtFrmParam::CtFrmParam(const Str::CStr& key, int value) : CtFrmParamBase(key)
{
    SetInt(value);
}
CtFrmParam::CtFrmParam(const Str::CStr& key, long double value) : CtFrmParamBase(key)
{
    SetFloat(value);
}
CtFrmParam::CtFrmParam(const Str::CStr& key, const char* value) : CtFrmParamBase(key), m_value(value) {}
CtFrmParam::CtFrmParam(const Str::CStr& key, const Str::CStr& value) : CtFrmParamBase(key), m_value(value) {}

int CtFrmParam::AsInt() const
{
    return atolC(m_value);
}

long double CtFrmParam::AsFloat()
{
    // Accepts a decimal comma. The replacement is made in the stored text itself, which is why the
    // method is not const: after reading "2,5" a later Save writes "2.5".
    m_value.replace(u',', u'.');
    return atoldC(m_value);
}

void CtFrmParam::SetInt(int value)
{
    m_value = Str::IntToStr(value);
}

void CtFrmParam::SetFloat(long double value)
{
    m_value = Str::FloatToStr(value, 20);
}

void CtFrmParam::Save(const Str::CStr& file, bool)
{
    write(file, m_value);
}

void CtFrmParam::Load(const Str::CStr& file, bool)
{
    read(file, m_value);
}

// ---- widths, visibility, fonts

void CtFrmParamRow_Width::Save(const Str::CStr& file, bool)
{
    // "%f" takes a double and keeps six decimals, so 2.5 is written as 2.500000 and finer digits
    // are lost.
    write(file, QString::asprintf("%f", double(m_width)));
}

void CtFrmParamRow_Width::Load(const Str::CStr& file, bool)
{
    Str::CStr text;
    if (!read(file, text))
        return;
    text.replace(u',', u'.');
    m_width = atoldC(text);
}

void CtFrmParamRow_Show::Save(const Str::CStr& file, bool)
{
    write(file, m_shown ? "1" : "0");
}

void CtFrmParamRow_Show::Load(const Str::CStr& file, bool)
{
    Str::CStr text;
    if (read(file, text))
        m_shown = atolC(text) != 0;
}

// Packs the font into one byte: size in the low five bits, then upper, italic and bold. Size 12
// with italic and bold is 12 + 64 + 128 = 204, and Unpack splits 204 back the same way. Sizes
// outside 0 to 31 are clamped so they cannot spill into the flag bits.
int FontCut::Pack() const
{
    const int size = m_size < 0 ? 0 : m_size > 31 ? 31 : m_size;
    return size | (m_upper ? 0x20 : 0) | (m_italic ? 0x40 : 0) | (m_bold ? 0x80 : 0);
}

void FontCut::Unpack(int packed)
{
    m_size = packed & 0x1f;
    m_upper = packed & 0x20;
    m_italic = packed & 0x40;
    m_bold = packed & 0x80;
}

void CtFrmParamFont_Size::Save(const Str::CStr& file, bool)
{
    write(file, QString::number(m_font.Pack()));
}

void CtFrmParamFont_Size::Load(const Str::CStr& file, bool)
{
    Str::CStr text;
    if (read(file, text))
        m_font.Unpack(atolC(text));
}

// ---- CtFrmParameters

void CtFrmParameters::assignMaps(const CtFrmParameters& other)
{
    // The maps are emptied before copying, so other must be a different object.
    m_params.Clear();
    m_widths.Clear();
    m_shows.Clear();
    m_fonts.Clear();
    for (const auto& [k, p] : other.m_params.items())
        m_params.Set(k, p);
    for (const auto& [k, p] : other.m_widths.items())
        m_widths.Set(k, p);
    for (const auto& [k, p] : other.m_shows.items())
        m_shows.Set(k, p);
    for (const auto& [k, p] : other.m_fonts.items())
        m_fonts.Set(k, p);
}

// The format is appended to the key, so one row can have a separate setting for each format. An
// empty key is ignored, as in SetWidth.
void CtFrmParameters::SetShow(const Str::CStr& key, const Str::CStr& caption, bool shown, const QString& format)
{
    if (!key.isEmpty())
        m_shows.Set(key + format, CtFrmParamRow_Show(key + format, caption, shown));
}

void CtFrmParameters::SetWidth(const Str::CStr& key, const Str::CStr& caption, long double cm, const QString& format,
                               unsigned char flag)
{
    if (!key.isEmpty())
        m_widths.Set(key + format, CtFrmParamRow_Width(key + format, caption, cm, flag));
}

void CtFrmParameters::SetSection(const Str::CStr& section)
{
    m_params.SetSection(section);
    m_widths.SetSection(section);
    m_shows.SetSection(section);
    m_fonts.SetSection(section);
}

template <typename F> void CtFrmParameters::visit(bool namedOnly, F&& f)
{
    if (!namedOnly) {
        for (auto& [k, p] : m_params.entries())
            f(p);
        for (auto& [k, p] : m_widths.entries())
            f(p);
        for (auto& [k, p] : m_shows.entries())
            f(p);
        for (auto& [k, p] : m_fonts.entries())
            f(p);
        return;
    }
    // Names switched off are skipped. A key is looked up in the order values, widths, visibility,
    // fonts, and the first map that has it is used; a name found in none of them is passed over
    // silently.
    for (const auto& [key, on] : m_names.items()) {
        if (!on)
            continue;
        if (m_params.Contains(key))
            f(m_params.Get(key));
        else if (m_widths.Contains(key))
            f(m_widths.Get(key));
        else if (m_shows.Contains(key))
            f(m_shows.Get(key));
        else if (m_fonts.Contains(key))
            f(m_fonts.Get(key));
    }
}

void CtFrmParameters::Save(const Str::CStr& file, bool namedOnly)
{
    // Parameters are written one after another, so if a write throws, those before it are already
    // in the file.
    visit(namedOnly, [&](CtFrmParamBase& p) { p.Save(file, namedOnly); });
}

void CtFrmParameters::Load(const Str::CStr& file, bool namedOnly)
{
    // Without a file the load does nothing and the current values stay.
    if (!QFileInfo(StoredPath::resolve(file)).isFile())
        return;
    visit(namedOnly, [&](CtFrmParamBase& p) { p.Load(file, namedOnly); });
}
