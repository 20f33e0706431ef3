/*
 * Decides whether a rate is closed, taking the cheap tests first: the type letter, then a kept
 * answer, then the stored prices, and last a walk over the resource rows. The answer is kept under
 * the position's key together with the current change count, so the next change of the base makes
 * it unusable. HasUpperCaseResurs can also be called by itself and keeps nothing.
 */
#include "positions/TForm1ZakrNorma.h"

#include "basefiles/PositionLookups.h"
#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

bool TForm1ZakrNorma::IsZakrNorma(const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1& f = m_form;
    PositionState& position = PartOf<PositionState>(f);
    MainWindowState& state = PartOf<MainWindowState>(f);
    // Types outside the group leave before the lookup store is touched, so no answer is kept for
    // them. The letter is compared in upper case.
    if (!WResurs::IsKodGroupE(CodePage::fromOem(KeyBytes(tip, 0, 1)).toUpper()))
        return false;
    const QByteArray cached = StoredKey(tip, sbor, tabl, poz);
    if (!position.Lookups)
        position.Lookups = std::make_shared<PositionLookups>();
    // An empty optional means no answer for this change count. A kept false is returned just like
    // a kept true, without reading again.
    if (const std::optional<bool> kept = position.Lookups->ZakrNorma(cached, state.ChangeCount))
        return *kept;

    PositionRecords::stNormativRead read;
    bool closed = false;
    // One value above 0 is enough. Value 0 is passed over, since only the prices from C2 on count.
    if (TForm1Normativ(f, read).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true))
        for (int i = 1; i <= 4 && !closed; ++i)
            closed = read.Values[size_t(i)] > 0;
    if (!closed)
        closed = HasUpperCaseResurs(key);
    position.Lookups->KeepZakrNorma(cached, state.ChangeCount, closed);
    return closed;
}

bool TForm1ZakrNorma::HasUpperCaseResurs(const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* parts = PositionLookups::Own(f, state.R_POZ_C_Table.get());
    if (!parts)
        return false;
    const QString& baseType = state.Install.TipNB;
    const TForm1Lookups lookups(f);
    try {
        const ResursPartLayout layout = ResursPartLayout::Of(*parts, baseType);
        const dbf::Field* kodField = parts->FindField("KOD");
        if (!kodField)
            return false;
        if (parts->IndexName() != u"TSTP_IND")
            parts->SetIndexName(QStringLiteral("TSTP_IND"));
        // Both ends of the range are the same key of type, collection, table and position, so
        // exactly the norm's own rows are walked. The parts are filled to their stored width
        // first.
        const QList<QByteArray> range = {tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)};
        parts->SetRange(range, range);
        for (parts->First(); !parts->Eof(); parts->Next()) {
            const QByteArray kod = layout.Kod(kodField->Bytes());
            for (int l = 0; l < layout.N; ++l) {
                const QByteArrayView slot = layout.Slot(kod, l);
                if (ResursPartLayout::IsFree(slot))
                    continue;
                // Only an upper-case letter can start a closed code: the rest
                // needs no display code.
                const QString letter = CodePage::fromOem(KeyBytes(slot, 0, 1));
                if (!WResurs::StartsWithUpperRus(letter) || letter == u"Н")
                    continue;
                // The slot's letter was only a quick filter. The display code is made from the
                // whole slot and may begin differently, so its first letter is tested again below.
                const QString code = CodePage::fromOem(lookups.MakeKodResursa(slot, baseType)).trimmed();
                if (code.isEmpty() || code == u"З1000-0001" || code.startsWith(u"С999"))
                    continue;
                if (WResurs::StartsWithUpperRus(code) && !code.startsWith(u'Н'))
                    return true;
            }
        }
    } catch (const dbf::DbfError&) {
    }
    // Reached when no slot qualified, and also when a DbfError ended the walk early.
    return false;
}
