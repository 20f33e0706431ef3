/*
 * Finds and checks representative codes of materials through two tables: the materials price
 * table, searched by position key or by representative code, and the window's O_POZ_Table2 for
 * typed codes. Stored keys pass through materialsFor first, typed codes through split, which turns
 * a display code into a key. An error in a search of the price table is caught here and becomes
 * the same answer as a row not found.
 */
#include "positions/TForm1ResursPredstavitel.h"

#include "basefiles/TForm1Normativ.h"
#include "core/ClGetKod.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1PozNames.h"

TForm1ResursPredstavitel::TForm1ResursPredstavitel(TForm1& form, dbf::Table* materials)
    : m_form(form), m_materials(materials ? materials : TForm1Normativ(form).PriceTable('c'))
{
}

dbf::Table* TForm1ResursPredstavitel::materialsFor(QByteArrayView tip) const
{
    // The order matters: the field is asked for only on a table that exists and is open.
    if (!m_materials || !m_materials->Active() || !m_materials->FindField("REP_KOD_TR"))
        return nullptr;
    return WResurs::IsMaterial(CodePage::fromOem(KeyBytes(tip, 0, 1))) ? m_materials : nullptr;
}

QString TForm1ResursPredstavitel::GetKodPredstavitel(const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = materialsFor(tip);
    if (!t)
        return {};
    try {
        // The tag stays switched after this call, while the other searches of the price table put
        // it back through TagScope.
        if (t->IndexName() != u"TSTP_IND")
            t->SetIndexName(QStringLiteral("TSTP_IND"));
        if (!t->FindKey({UpperLetter(tip), sbor, tabl, poz}))
            return {};
        const dbf::Field& f = t->FieldByName("REP_KOD_TR");
        QByteArray text = f.Bytes().toByteArray();
        // Bytes may come without the trailing blanks, so the width is restored: 12 bytes in a
        // field of 20 get 8 blanks. An empty value stays empty, which lets a caller tell that no
        // representative is named.
        if (!text.isEmpty() && text.size() < f.Size())
            text.append(QByteArray(f.Size() - text.size(), ' '));
        return CodePage::fromOem(text);
    } catch (const dbf::DbfError&) {
        return {};
    }
}

bool TForm1ResursPredstavitel::IsResursPredstavitel(const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = materialsFor(tip);
    if (!t)
        return false;
    // The search value is the display code in OEM, because REP_KOD_TR holds codes rather than key
    // parts.
    const QByteArray code = CodePage::toOem(TForm1KodNormativa(m_form).MakeKodNormativa(key).trimmed());
    if (code.isEmpty())
        return false;
    try {
        TagScope tag(*t, QStringLiteral("REPKOD_IND"));
        return t->FindKey({code});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

bool TForm1ResursPredstavitel::split(const QString& code, PositionKey& key) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& tipNB = state.Install.TipNB;
    if (!state.CommonDll || tipNB.isEmpty())
        return false;
    // Only the first letter changes case; the rest goes to the splitter as typed. `key` is filled
    // only when the split succeeds.
    const QString prepared = code.left(1).toUpper() + code.mid(1);
    ClGetKod::Parts parts;
    if (!ClGetKod(*state.CommonDll, tipNB).SplitKod(prepared, tipNB.at(0).toLatin1(), false, parts))
        return false;
    key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
    return true;
}

TForm1ResursPredstavitel::KodState TForm1ResursPredstavitel::CheckKodPredstavitel(const QString& code)
{
    const QString kod = code.trimmed();
    if (kod.isEmpty())
        return KodState::Empty;
    PositionKey key;
    if (!split(kod, key))
        return KodState::Bad;
    // This search takes the key exactly as given, needs O_POZ_Table2 on TSTPR_IND and moves its
    // cursor.
    if (!TForm1PozNames(m_form).FindPozInOPoz2(key))
        return KodState::NotFound;
    return WResurs::IsMaterial(kod) ? KodState::Ok : KodState::NotMaterial;
}

TForm1ResursPredstavitel::ClassState TForm1ResursPredstavitel::GetPredstavitelClass(const QString& code, QString& cls)
{
    cls.clear();
    const QString kod = code.trimmed();
    if (kod.isEmpty())
        return ClassState::Empty;
    // The kind is tested before the table, so a code of another kind gives NotMaterial even with
    // no price file open. A code that cannot be split gives NotFound here, not a state of its own.
    if (!WResurs::IsMaterial(kod))
        return ClassState::NotMaterial;
    if (!m_materials || !m_materials->Active())
        return ClassState::NoPrices;
    PositionKey key;
    if (!split(kod, key))
        return ClassState::NotFound;
    try {
        TagScope tag(*m_materials, QStringLiteral("TSTP_IND"));
        if (!m_materials->FindKey({UpperLetter(key.tip), key.sbor, key.tabl, key.poz}))
            return ClassState::NotFound;
        if (m_materials->FindField("CLASS"))
            cls = m_materials->FieldByName("CLASS").AsText().trimmed();
        return ClassState::Ok;
    } catch (const dbf::DbfError&) {
        return ClassState::NotFound;
    }
}
