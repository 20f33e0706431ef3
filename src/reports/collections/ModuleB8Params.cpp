/*
 * Carries the release settings from the ini file to the values a release runs with. Load
 * normalises what it reads, ModuleB8Controls derives from the settings which choices are open, and
 * GetModuleB8Params applies matching rules again while building the result, so a rule changed in
 * one of them must be changed in the other. TableInterval works apart from the settings: it scans
 * the table file for the first and last table of a collection, whose texts can serve as the
 * interval bounds.
 */
#include "reports/collections/ModuleB8Params.h"

#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"

namespace nsPrintSbor {

namespace {

const QString kSection = QStringLiteral("ParametersForModuleB8");

int readInt(WIniFile& ini, const QString& file, const char* key, int fallback)
{
    // Starting from the fallback means a read that leaves v untouched returns the default.
    int v = fallback;
    ini.ReadInteger(file, kSection, QString::fromLatin1(key), v);
    return v;
}

bool readBool(WIniFile& ini, const QString& file, const char* key)
{
    bool v = false;
    ini.ReadBool(file, kSection, QString::fromLatin1(key), v);
    return v;
}

} // namespace

void TModuleB8Settings::Load(const QString& iniFile)
{
    WIniFile ini;
    const int variant = readInt(ini, iniFile, "VarFormVypusk", 0);
    // Any value other than 0 and 1 becomes 2, so a stored 7 or -1 loads as variant 2.
    VarFormVypusk = variant == 0 || variant == 1 ? variant : 2;
    // A missing key reads as 0 and so means united. Any other number, say 5, loads as false and is
    // saved back as 1.
    UnionZona = readInt(ini, iniFile, "UnionZona", 0) == 0;
    VidProcent = readInt(ini, iniFile, "VidProcent", 0) == 0 ? 0 : 1;
    QString text = QStringLiteral("0");
    ini.ReadString(iniFile, kSection, QStringLiteral("ValueProcent"), text);
    ValueProcent = text;
    VidPrint = readInt(ini, iniFile, "VidPrint", 0) == 0 ? 0 : 1;
    CheckVersion = readBool(ini, iniFile, "CheckVersion");
    // Starts empty rather than from the member, so loading into a used object does not keep its
    // earlier version text.
    QString versions;
    ini.ReadString(iniFile, kSection, QStringLiteral("StrVersion"), versions);
    StrVersion = versions;
    NoPrintFirstPosition = readBool(ini, iniFile, "NoPrintFirstPosition");
    AddDvoetochie = readBool(ini, iniFile, "AddDvoetochie");
    InputDefisPriCenaZero = readBool(ini, iniFile, "InputDefisPriCenaZero");
}

void TModuleB8Settings::Save(const QString& iniFile) const
{
    WIniFile ini;
    ini.WriteInteger(iniFile, kSection, QStringLiteral("VarFormVypusk"), VarFormVypusk);
    ini.WriteInteger(iniFile, kSection, QStringLiteral("UnionZona"), UnionZona ? 0 : 1);
    ini.WriteInteger(iniFile, kSection, QStringLiteral("VidProcent"), VidProcent == 0 ? 0 : 1);
    // Only trimmed, not checked: text that is no number can be stored, and it is GetModuleB8Params
    // that refuses it.
    ini.WriteString(iniFile, kSection, QStringLiteral("ValueProcent"), ValueProcent.trimmed());
    ini.WriteInteger(iniFile, kSection, QStringLiteral("VidPrint"), VidPrint == 0 ? 0 : 1);
    ini.WriteBool(iniFile, kSection, QStringLiteral("CheckVersion"), CheckVersion);
    ini.WriteString(iniFile, kSection, QStringLiteral("StrVersion"), StrVersion);
    ini.WriteBool(iniFile, kSection, QStringLiteral("NoPrintFirstPosition"), NoPrintFirstPosition);
    ini.WriteBool(iniFile, kSection, QStringLiteral("AddDvoetochie"), AddDvoetochie);
    ini.WriteBool(iniFile, kSection, QStringLiteral("InputDefisPriCenaZero"), InputDefisPriCenaZero);
}

// With variant 1 and VidPrint 0, ForceOglavl is true, so the current collection and the interval
// are disabled while the contents and the zone union are enabled. The variant thus outweighs
// VidPrint. mtsnBase affects nothing but PercentKindEnabled.
TModuleB8Controls ModuleB8Controls(const TModuleB8Settings& s, bool mtsnBase)
{
    TModuleB8Controls c;
    if (mtsnBase)
        c.PercentKindEnabled = false;
    c.ProcentEnabled = s.VidProcent != 0;
    c.ForceOglavl = s.VarFormVypusk != 0;
    c.TekSbornikEnabled = !c.ForceOglavl;
    const bool tek = s.VidPrint == 0 && !c.ForceOglavl;
    c.IntervalEnabled = tek;
    c.OglavlEnabled = !tek;
    c.VersionEnabled = s.CheckVersion;
    c.UnionZonaEnabled = s.VarFormVypusk == 1;
    c.DefisEnabled = s.VarFormVypusk == 0;
    return c;
}

bool ParsePercent(const QString& text, long double& value)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    // An empty field counts as 0, not as an error. On a refusal value is left unchanged.
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

bool GetModuleB8Params(const TModuleB8Settings& s, const QString& tablStart, const QString& tablEnd,
                       TModuleB8Params& out)
{
    // Parsed before anything else is assigned, so a refused percent leaves out as it was.
    if (!ParsePercent(s.ValueProcent, out.Procent))
        return false;
    out.Variant = s.VarFormVypusk;
    out.UnionZona = s.UnionZona;
    out.VidProcent = s.VidProcent;
    out.TablStart = tablStart.trimmed();
    out.TablEnd = tablEnd.trimmed();
    // Variants 1 and 2 go by the contents whatever VidPrint says, in step with ForceOglavl.
    out.VidPrint = s.VarFormVypusk != 0 ? 1 : s.VidPrint;
    out.CheckVersion = s.CheckVersion;
    out.StrVersion = s.StrVersion.trimmed();
    out.NoPrintFirstPosition = s.NoPrintFirstPosition;
    out.AddDvoetochie = s.AddDvoetochie;
    out.InputDefisPriCenaZero = s.VarFormVypusk == 0 && s.InputDefisPriCenaZero;
    return true;
}

// "01-02-003-" loses its last dash and then everything up to the first one, giving "02-003". A
// code without a dash comes back whole.
QString IntervalText(QString code)
{
    code = code.trimmed();
    if (code.endsWith(u'-'))
        code.chop(1);
    // Trimmed again because removing the dash can uncover a space, as in "01-02 -".
    code = code.trimmed();
    const qsizetype dash = code.indexOf(u'-');
    return dash < 0 ? code : code.mid(dash + 1);
}

// Returns true even when no row qualifies; first and last then keep what the caller put in them.
bool TableInterval(const QString& baseFolder, const QByteArray& tip, const QByteArray& sbor,
                   const TablePrinter& printTable, QString& first, QString& last)
{
    WDbfFile files;
    WDbfFile::TablePtr table;
    const QString path = NativePath::fromStored(baseFolder).file(QStringLiteral("ZEN\\n_tabl.dbf")).str();
    if (!files.OpenEx(table, path, 1, true,
                      {{QStringLiteral("TSTR_IND"), QStringLiteral("TIP+SBOR+TABL+ROST"), QStringLiteral("TIP")}},
                      QStringLiteral("TSTR_IND")))
        return false;
    // The base row letter "А" in code page 866.
    const QByteArray baseRow("\x80", 1);
    // The bounds cover only TIP and SBOR, the leading parts of the index key, so the range spans
    // the collection's tables in TABL order.
    table->SetRange({tip, sbor}, {tip, sbor});
    bool any = false;
    for (; !table->Eof(); table->Next()) {
        if (table->FieldByName("ROST").AsString() != baseRow)
            continue;
        // The collection's own node (and any node above the tables) has no table code.
        const QByteArray tabl = table->FieldByName("TABL").AsString();
        if (tabl.trimmed().isEmpty())
            continue;
        const QString text = IntervalText(printTable(tip, sbor, tabl));
        if (!any)
            first = text;
        // Overwritten on each accepted row, so the final one stays; a collection of one table gets
        // equal first and last.
        last = text;
        any = true;
    }
    files.Close(table);
    return true;
}

} // namespace nsPrintSbor
