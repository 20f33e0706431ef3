/*
 * Reads the indicators and constructive elements of a norm and writes indicator values back. The
 * readers walk a PositionRange over their table and append to the caller's list without clearing
 * it. The writer instead searches by position and ID inside the range and edits the rows it finds,
 * within one write guard.
 */
#include "attributes/TTechPokazatel.h"

#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "platform/base/CodePage.h"

using attributes::KeyParts;
using attributes::PositionRange;
using attributes::SideTable;

const QString TTechPokazatel::kCaption = QStringLiteral("Технические показатели и характеристики");

namespace {

// For fields a table may lack: a missing one reads as empty text, where indicatorText goes through
// FieldByName and needs the field.
QString indicatorOptional(dbf::Table& t, const char* field)
{
    const dbf::Field* f = t.FindField(QLatin1String(field));
    return f ? f->AsText() : QString();
}

QString indicatorText(dbf::Table& t, const char* field)
{
    return t.FieldByName(QLatin1String(field)).AsText();
}

} // namespace

TTechPokazatel::TTechPokazatel(OpenBase& base)
    : m_cena(base, schema::TableId::NcsCenaNb), m_tx(base, schema::TableId::NcsNb)
{
}

dbf::Table* TTechPokazatel::OpenTXTable() const
{
    if (!m_tx.Ensure(kCaption) || !m_tx.AddFields({{"NAIMTECH2", 240}, {"NAIMTECH3", 240}, {"NAIMTECH4", 240}}))
        return nullptr;
    // The table is asked for again after AddFields, not kept from before the structure change.
    return m_tx.Find();
}

void TTechPokazatel::LoadPokazateli(const PositionKey& key, std::vector<stPokazateli>& list) const
{
    dbf::Table* t = m_cena.Find();
    if (!t)
        return;
    PositionRange range(*t, SideTable::PositionTag(schema::TableId::NcsCenaNb), KeyParts(key));
    // The values fill stPokazateli by position. All its members are QString, so a changed order
    // here or in the struct still compiles but puts texts in the wrong members.
    for (t->First(); !t->Eof(); t->Next())
        list.push_back({indicatorText(*t, "ID"), indicatorText(*t, "DA_NET"), indicatorText(*t, "NN"),
                        indicatorOptional(*t, "NN_PTM"), indicatorText(*t, "POKAZATEL"), indicatorText(*t, "VALUE"),
                        indicatorOptional(*t, "VALUE_TEK")});
}

void TTechPokazatel::LoadTX(const PositionKey& key, std::vector<stTX>& list) const
{
    dbf::Table* t = m_tx.Find();
    if (!t)
        return;
    PositionRange range(*t, SideTable::PositionTag(schema::TableId::NcsNb), KeyParts(key));
    // Filled by position as well, in the member order of stTX.
    for (t->First(); !t->Eof(); t->Next())
        list.push_back({indicatorText(*t, "NN"), indicatorText(*t, "NAIM"), GetNaimTech(*t), indicatorText(*t, "ID"),
                        indicatorText(*t, "VID").trimmed(), indicatorText(*t, "PROCENT").trimmed()});
}

bool TTechPokazatel::WritePokazateliValues(const PositionKey& key, int kind, const std::vector<stPokazateli>& list)
{
    // Kind 1 gives the table VALUE_TEK, as wide as VALUE, before the write guard starts and before
    // the table is fetched for writing.
    if (!m_cena.Find() || (kind == 1 && !m_cena.AddFields({{"VALUE_TEK", m_cena.Find()->FieldByName("VALUE").Size()}})))
        return false;
    dbf::Table* t = m_cena.Find();
    // Any other kind writes nothing and succeeds as long as the table is there.
    if (!t || (kind != 0 && kind != 1))
        return t != nullptr;
    const QList<QByteArray> parts = KeyParts(key);
    const char* field = kind == 0 ? "VALUE" : "VALUE_TEK";
    return TWriteGuard::Run(kCaption, [&] {
        PositionRange range(*t, SideTable::PositionTag(schema::TableId::NcsCenaNb), parts);
        for (const stPokazateli& item : list) {
            // The search key is the four position parts followed by the ID in OEM bytes.
            if (!t->FindKey(parts + QList<QByteArray>{CodePage::toOem(item.ID)}))
                continue;
            t->Edit();
            t->FieldByName(QLatin1String(field)).SetAsText(kind == 0 ? item.VALUE : item.VALUE_TEK);
            t->Post();
        }
    });
}

QString TTechPokazatel::GetNaimTech(dbf::Table& table)
{
    QString result;
    for (const char* name : {"NAIMTECH", "NAIMTECH2", "NAIMTECH3", "NAIMTECH4"}) {
        const dbf::Field* f = table.FindField(QLatin1String(name));
        if (!f)
            break;
        QString part = f->AsText();
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        if (part.isEmpty())
            break;
        // A part that fills its field is joined directly, so a word cut at the field's edge stays
        // whole: in a field 240 wide, 240 characters get no blank and 239 get one. The last part
        // is treated alike, so the result can end in a blank.
        if (CodePage::toOem(part).size() < f->Size())
            part += u' ';
        result += part;
    }
    return result;
}
