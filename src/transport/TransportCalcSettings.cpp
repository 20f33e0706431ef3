/*
 * Moves the transport calculation settings between their fields and one section of an ini file.
 * Read and Write each build a visitor and hand it to the same key walk, so a setting added there
 * is both loaded and saved. The percentage stays text in the settings and becomes a number only on
 * request.
 */
#include "transport/TransportCalcSettings.h"

#include "core/NumberText.h"
#include "core/WIniFile.h"

namespace transport {

namespace {

// One pass over the keys in their order, reading or writing each.
template <typename Settings, typename Visit> void eachKey(Settings& s, Visit&& visit)
{
    visit(u"VidCena", s.VidCena);
    visit(u"UseTRTekResurs", s.UseTRTekResurs);
    visit(u"UseKTR", s.UseKTR);
    visit(u"UseTRFromPredstavitel", s.UseTRFromPredstavitel);
    visit(u"UseMassaBForEdIzm", s.UseMassaBForEdIzm);
    visit(u"UseProcentFromTekResurs", s.UseProcentFromTekResurs);
    visit(u"UseProcentTR", s.UseProcentTR);
    visit(u"UseUserProcentTR", s.UseUserProcentTR);
    visit(u"VidProcent", s.VidProcent);
    visit(u"CalcCenaIfTRZero", s.CalcCenaIfTRZero);
    visit(u"ProcentTR", s.ProcentTR);
    visit(u"ReplaceZeroCena", s.ReplaceZeroCena);
    visit(u"NoUsedCxxx_9xxx", s.NoUsedCxxx_9xxx);
    visit(u"aPathForEtalBase", s.aPathForEtalBase);
    visit(u"aEtalBaseName", s.aEtalBaseName);
    visit(u"aEtalRayon", s.aEtalRayon);
    visit(u"aEtalRayon_X", s.aEtalRayon_X);
    visit(u"aEtalPoyas", s.aEtalPoyas);
    visit(u"SaveTrPrcInNB", s.SaveTrPrcInNB);
    visit(u"SaveInProtocolZeroTR", s.SaveInProtocolZeroTR);
    visit(u"NoUsedKorzina", s.NoUsedKorzina);
}

// The field's type picks the overload. The non-const references keep a bool from binding to the
// int version, so a field of a further type needs its own overload here and in Writer.
struct Reader {
    const QString& file;
    WIniFile ini;
    const QString& section = TransportCalcSettings::kSection;
    void operator()(const char16_t* key, int& v) { ini.ReadInteger(file, section, QString::fromUtf16(key), v); }
    void operator()(const char16_t* key, bool& v) { ini.ReadBool(file, section, QString::fromUtf16(key), v); }
    void operator()(const char16_t* key, QString& v) { ini.ReadString(file, section, QString::fromUtf16(key), v); }
};

// Holds the file name by reference, so it must not outlive the caller's string.
struct Writer {
    const QString& file;
    WIniFile ini;
    const QString& section = TransportCalcSettings::kSection;
    void operator()(const char16_t* key, int v) { ini.WriteInteger(file, section, QString::fromUtf16(key), v); }
    void operator()(const char16_t* key, bool v) { ini.WriteBool(file, section, QString::fromUtf16(key), v); }
    void operator()(const char16_t* key, const QString& v)
    {
        ini.WriteString(file, section, QString::fromUtf16(key), v);
    }
};

} // namespace

void TransportCalcSettings::Read(const QString& iniFile)
{
    Reader reader{iniFile, {}};
    eachKey(*this, reader);
}

void TransportCalcSettings::Write(const QString& iniFile) const
{
    Writer writer{iniFile, {}};
    eachKey(*this, writer);
}

long double TransportCalcSettings::ProcentValue() const
{
    // Trimming makes a view into ProcentTR without copying; " 12 " is parsed as "12".
    return NumberText::readFloatPrefix(QStringView(ProcentTR).trimmed());
}

} // namespace transport
