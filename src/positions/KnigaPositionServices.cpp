/*
 * Builds the set of callbacks through which the contents tree asks about positions. Each callback
 * makes its helper objects afresh when called, so nothing read from the base is kept between
 * calls. They hold the form by reference, so the form must outlive the returned services.
 */
#include "positions/KnigaPositionServices.h"

#include "basefiles/PositionLookups.h"
#include "basefiles/TForm1Normativ.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PositionRecords.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "positions/TForm1ZakrNorma.h"

WKnigaID::PositionServices MakeKnigaPositionServices(TForm1& form)
{
    WKnigaID::PositionServices s;
    s.MakeKodNormativaNB = [&form](const PositionKey& key, const QString& baseType, bool repair, bool base2022) {
        return TForm1KodNormativa(form).MakeKodNormativaNB(key, baseType, repair, base2022);
    };
    s.ReadNormativ = [&form](const PositionKey& key) -> std::optional<WKnigaID::PositionFacts> {
        // A local record receives the reading. A failed read returns nullopt, so the caller can
        // tell it from a position whose facts are all zero.
        PositionRecords::stNormativRead read;
        if (!TForm1Normativ(form, read)
                 .ReadNormativ({key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)}, true))
            return std::nullopt;
        WKnigaID::PositionFacts facts;
        facts.Class = read.Normativ.Material.CLASS;
        facts.Ktr = read.Normativ.Material.KTR;
        facts.Mass = read.MassBrutto;
        facts.Price = double(read.Values[6]);
        facts.Tn5 = double(read.Values[7]);
        return facts;
    };
    s.IsResursPredstavitel = [&form](const PositionKey& key) {
        dbf::Table* materials = PositionLookups::Own(form, TForm1Normativ(form).PriceTable('c'));
        // Without a materials table the answer is false and the key is not looked up.
        return materials && TForm1ResursPredstavitel(form, materials).IsResursPredstavitel(key);
    };
    s.HasUpperCaseResurs = [&form](const PositionKey& key) { return TForm1ZakrNorma(form).HasUpperCaseResurs(key); };
    return s;
}
