#include "calculation/TForm1CalcZTM.h"

#include "core/ClGetKod.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "pricing/CcSmeta.h"
#include "pricing/ClResExchange.h"

using namespace LocalSmetaCalculation;

QString TForm1CalcZTM::CalcZTM(const std::vector<Row>& rows, const QString& kod, const Options& options)
{
    ClResExchanges records;
    for (const Row& r : rows) {
        if (r.kod.isEmpty())
            continue;
        // Trimmed: the engine rewrites the labour record of exactly its code,
        // and a grid's code may carry trailing blanks.
        records.Add(Str::CStr(r.kod.trimmed()), r.split, 0, Str::CStr(r.rashod), Str::CStr(r.cena1), Str::CStr(r.cena2),
                    Str::CStr(WString::FloatToStr(r.trud4)));
    }
    if (records.empty())
        return {};
    CcSmeta smeta;
    smeta.SetNBCalcOptions(options.baseKind, options.x40, options.x40, options.varMontagMaterial);
    smeta.SetDefPriceTypes(options.defPriceTypes);
    smeta.SetResourcePriceTypes(options.priceTypes);
    smeta.MakeNormaFromExchanges(records, Str::CStr(kod));
    for (const ClResExchange& r : records)
        if (QString(r.GetKod()).trimmed() == u"З1000-0001")
            return r.GetRashod();
    return {};
}

QString TForm1CalcZTM::CalcZTMFromResursGrid(const std::vector<std::vector<QString>>& grid, const QString& kod) const
{
    const TForm1& f = m_form;
    if (f.ResursRows.empty())
        return {};
    const QString& type = f.Install.TipNB;
    const char letter = type.isEmpty() ? 0 : type.at(0).toLatin1();
    auto cell = [](const std::vector<QString>& row, size_t column) {
        return column < row.size() ? row[column] : QString();
    };
    std::vector<Row> rows;
    for (size_t i = 1; i < grid.size(); ++i) {
        Row r;
        r.kod = cell(grid[i], 0);
        if (r.kod.isEmpty())
            continue;
        ClGetKod::Parts parts;
        if (f.CommonDll)
            ClGetKod(*f.CommonDll, type)
                .GetKod(r.kod.trimmed(), letter, true, WNormBaseInfo::IsBase4(type), false, parts);
        auto part = [](const QByteArray& oem, int width) {
            return Str::CStr(CodePage::fromOem(oem).leftJustified(width, u' '));
        };
        r.split = CcKodSplit(Str::CStr(CodePage::fromOem(parts.tip)), part(parts.sbor, 6), part(parts.tabl, 5),
                             part(parts.poz, 5));
        r.rashod = cell(grid[i], 2);
        r.cena1 = cell(grid[i], 4);
        r.cena2 = cell(grid[i], 5);
        r.trud4 = i - 1 < f.ResursRows.size() ? f.ResursRows[i - 1].TRUD_4 : 0;
        rows.push_back(r);
    }
    Options o;
    o.baseKind = letter;
    const QString ini = f.Base.BaseFile(u"nb.ini").str();
    WIniFile().ReadBool(ini, QStringLiteral("Calculation"), QStringLiteral("X40"), o.x40);
    WIniFile().ReadBool(ini, QStringLiteral("Calculation"), QStringLiteral("VarMontagMaterial"), o.varMontagMaterial);
    o.defPriceTypes = f.DefPriceTypes;
    o.priceTypes = f.ResourcePriceTypes;
    return CalcZTM(rows, kod, o);
}
