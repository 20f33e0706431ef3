#include "positions/KnigaPositionServices.h"

#include "ground/TForm1.h"
#include "domain/KeyParts.h"
#include "positions/PositionLookups.h"
#include "domain/TForm1KodNormativa.h"
#include "positions/TForm1Normativ.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "positions/TForm1ZakrNorma.h"

WKnigaID::PositionServices MakeKnigaPositionServices(TForm1& form)
{
    WKnigaID::PositionServices s;
    s.MakeKodNormativaNB = [&form](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                   const QByteArray& poz, const QString& baseType, bool repair, bool base2022) {
        return TForm1KodNormativa(form).MakeKodNormativaNB(tip, sbor, tabl, poz, baseType, repair, base2022);
    };
    s.ReadNormativ = [&form](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                             const QByteArray& poz) -> std::optional<WKnigaID::PositionFacts> {
        PositionState::stNormativRead read;
        if (!TForm1Normativ(form, read).ReadNormativ(tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), true))
            return std::nullopt;
        WKnigaID::PositionFacts facts;
        facts.Class = read.Normativ.Material.CLASS;
        facts.Ktr = read.Normativ.Material.KTR;
        facts.Mass = read.MassBrutto;
        facts.Price = double(read.Values[6]);
        facts.Tn5 = double(read.Values[7]);
        return facts;
    };
    s.IsResursPredstavitel = [&form](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                     const QByteArray& poz) {
        dbf::Table* materials = PositionLookups::Own(form, TForm1Normativ(form).PriceTable('c'));
        return materials && TForm1ResursPredstavitel(form, materials).IsResursPredstavitel(tip, sbor, tabl, poz);
    };
    s.HasUpperCaseResurs = [&form](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                   const QByteArray& poz) {
        return TForm1ZakrNorma(form).HasUpperCaseResurs(tip, sbor, tabl, poz);
    };
    return s;
}
