// The attributes of a second base's position that other tables give: its
// name, stamp, product code and work composition, and the contents tables.

#include "secondbase/WNormBase.h"

#include "basefiles/ChangeStamp.h"
#include "basefiles/TForm1Lookups.h"
#include "contents/WKnigaIDCodes.h"
#include "contents/WKnigaIDSelection.h"
#include "contents/WKnigaIDTree.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/WNormBaseInfo.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "domain/TSostavText.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

namespace {

using schema::TableId;

// Each lookup takes its table through one of these slots and tests it with open() first, so an
// absent table ends as an empty answer.
constexpr OpenBase::Slot kSostavTable{TableId::Sostav, 0};
constexpr OpenBase::Slot kLinksTable{TableId::N84_91, 0};
constexpr OpenBase::Slot kContentsTable{TableId::NTabl, 0};

// Covers both ways a table can be unusable: no table in the slot, or one that is there but not
// active.
bool open(const dbf::Table* t)
{
    return t && t->Active();
}

} // namespace

// An empty tip in the key means there is no current position. GetPositionNaim also hands back a
// unit code and a found flag; both are dropped here, so the caller sees only the text.
QString WNormBase::GetNamePoz()
{
    const PositionKey key = CurrentKey();
    if (key.tip.isEmpty())
        return {};
    QByteArray kei;
    bool found = false;
    return GetPositionNaim(key, kei, found);
}

QString WNormBase::GetDateTimePoz() const
{
    dbf::Table* t = currentRow();
    // DATETIME is optional in the row's table; without it the answer is empty.
    if (!t || !t->FindField("DATETIME"))
        return {};
    return ChangeStamp::Text(oemField("DATETIME"));
}

// The code is stored packed, two characters to a byte: a field 5 bytes wide is unpacked to 10
// characters.
QByteArray WNormBase::GetKodOkpPoz() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = currentRow();
    const dbf::Field* f = t ? t->FindField("KOD_OKP") : nullptr;
    if (!f || !state.CommonDll)
        return {};
    const QByteArray stored = f->AsString();
    if (stored.isEmpty())
        return {};
    try {
        // Padded back to the field's full width first, so the unpacking gets Size() bytes even if
        // AsString() returned fewer.
        QByteArray text = state.CommonDll->Upacks_r(stored.leftJustified(f->Size(), ' '), 2 * f->Size());
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    } catch (const ECommonDll&) {
        // A code that cannot be unpacked reads as no code at all.
        return {};
    }
}

QString WNormBase::GetSostavPoz()
{
    const PositionKey key = CurrentKey();
    return key.tip.isEmpty() ? QString() : GetSostav(key);
}

// normKey is cleared before the checks, so after a false return it is empty and never holds an
// older key.
bool WNormBase::MakeNormKey(const PositionKey& key, QString& normKey) const
{
    normKey.clear();
    if (key.tip.isEmpty() || TipNormBase.isEmpty())
        return false;
    // The norm's printable code, as the window keys its own compositions
    // (also in a base of type "4", whose codes are not the bare collection).
    normKey = TForm1KodNormativa(m_form).MakeKodNormativaNB(key, TipNormBase, m_kodRemont, m_base2022).trimmed();
    return true;
}

bool WNormBase::GetSostavNorm(dbf::Table& sostav, const QString& normKey, QString& text)
{
    if (!sostav.FindField("NORM"))
        return false;
    // Only a result of exactly 1 counts as found.
    return TSostavText::LoadSostav(sostav, normKey, text) == 1;
}

QString WNormBase::GetSostav(const PositionKey& key)
{
    dbf::Table* sostav = m_base.Table(kSostavTable);
    if (!open(sostav))
        return {};
    QString normKey;
    // The result is ignored on purpose of the flow: with no key made, normKey is empty and the
    // search goes on with tip, sbor and tabl.
    MakeNormKey(key, normKey);
    QByteArray tip = KeyBytes(key.tip, 0, 1), sbor = KeyPart3(key.sbor), tabl = KeyPart3(key.tabl);
    try {
        if (WNormBaseInfo::IsBase4(TipNormBase)) {
            dbf::Table* links = m_base.Table(kLinksTable);
            if (!open(links))
                return {};
            const int width = links->FieldByName("N_84").Size();
            // Cut as well as padded to the width of N_84, so the search key has exactly the length
            // of the field.
            const QByteArray n84 = (tip + sbor + tabl + KeyPart3(key.poz)).leftJustified(width, ' ', true);
            TagScope tag(*links, QStringLiteral("N84_IND"));
            // Without a link the position's own parts stay in use. With one, all three are
            // replaced together.
            if (links->FindKey({n84})) {
                const dbf::Field& n91 = links->FieldByName("N_91");
                // N_91 is sliced by fixed offsets, so it is padded to full width first: "E012034"
                // gives tip "E", sbor "012" and tabl "034".
                const QByteArray to = n91.AsString().leftJustified(n91.Size(), ' ');
                tip = to.mid(0, 1);
                sbor = to.mid(1, 3);
                tabl = to.mid(4, 3);
            }
        }
        QString text;
        TSostavText::LoadSostavText(*sostav, tip, sbor, tabl, normKey, text);
        return text;
    } catch (const dbf::DbfError&) {
        // A table error in the links or in the composition itself gives an empty text, the same as
        // a base without compositions.
        return {};
    }
}

// sbor and tabl are brought to key form here, while tip is used as given. An empty result can mean
// no contents table, no such entry, a blank name or a read error; FindTabl tells whether the entry
// exists.
QString WNormBase::GetNameTabl(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    dbf::Table* t = m_base.Table(kContentsTable);
    if (!open(t))
        return {};
    try {
        TagScope tag(*t, QStringLiteral("TSTR_IND"));
        return ReadContinuedNameByFields(*t, {{"TIP", tip}, {"SBOR", KeyPart3(sbor)}, {"TABL", KeyPart3(tabl)}})
            .Text.trimmed();
    } catch (const dbf::DbfError&) {
        return {};
    }
}

// Makes the same search as GetNameTabl but answers by Found, so it does not depend on the text of
// the name.
bool WNormBase::FindTabl(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    dbf::Table* t = m_base.Table(kContentsTable);
    if (!open(t))
        return false;
    try {
        TagScope tag(*t, QStringLiteral("TSTR_IND"));
        return ReadContinuedNameByFields(*t, {{"TIP", tip}, {"SBOR", KeyPart3(sbor)}, {"TABL", KeyPart3(tabl)}}).Found;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

bool WNormBase::GetParentsOV(const QByteArray& id, std::vector<WKnigaIDNavigation::stOV>& list)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = m_base.Table(kContentsTable);
    if (!open(t) || !state.CommonDll)
        return false;
    // The modes must hold while the codes are worked with. Declared first, this scope is destroyed
    // last, after the objects below, each of which is built on the one before it.
    const TCommonDLL::ModesScope modes(*state.CommonDll, m_kodRemont, m_base2022);
    WKnigaIDCodes codes(*state.CommonDll, TipNormBase);
    WKnigaIDTree tree(codes);
    WKnigaIDSelection selection(tree);
    try {
        return WKnigaIDNavigation(tree, selection).GetParentsOV(*t, id, list);
    } catch (const dbf::DbfError&) {
        return false;
    }
}
