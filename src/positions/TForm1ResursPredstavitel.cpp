#include "positions/TForm1ResursPredstavitel.h"

#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1Normativ.h"

TForm1ResursPredstavitel::TForm1ResursPredstavitel(TForm1& form, dbf::Table* materials)
    : m_form(form), m_materials(materials ? materials : TForm1Normativ(form).PriceTable('c'))
{
}

dbf::Table* TForm1ResursPredstavitel::materialsFor(QByteArrayView tip) const
{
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
        if (t->IndexName() != u"TSTP_IND")
            t->SetIndexName(QStringLiteral("TSTP_IND"));
        if (!t->FindKey({UpperLetter(tip), sbor, tabl, poz}))
            return {};
        const dbf::Field& f = t->FieldByName("REP_KOD_TR");
        QByteArray text = f.Bytes().toByteArray();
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
