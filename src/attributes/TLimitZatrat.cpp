/*
 * Reads, stores and bulk-edits the expense rows of a position in the limit table, and lists their
 * alternatives from the catalogue. Two field tables pair column names with struct members, so
 * reading, comparing and writing run over the same lists. StoreLimits first plans which record
 * each row takes and then writes the differences under one guard. The dialog's commands go through
 * run, and the two bulk ones also through forScope, which places the table on a record before
 * calling back. Records are remembered by record number, because ranges and tags change during the
 * work.
 */
#include "attributes/TLimitZatrat.h"

#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/TagScope.h"

#include <algorithm>
#include <cmath>

using attributes::KeyParts;
using attributes::PositionRange;
using dbf::TextCodec;

const QString TLimitZatrat::kCaption = QStringLiteral("Прочие затраты, учитываемые нормативом НЦС");

namespace {

// The record's fields in the order of stLimitZatrat, with their code pages.
struct FieldOf {
    const char* name;
    QString TLimitZatrat::stLimitZatrat::*member;
};
// Drives readRow as well as the comparison and the writing in StoreLimits, so a field added here
// takes part in all three. DA_NET is absent on purpose of the store: readRow fetches it separately
// and StoreLimits does not write it.
const FieldOf kRowFields[] = {
    {"ID_LIMIT", &TLimitZatrat::stLimitZatrat::ID_LIMIT},     {"NAIM_W", &TLimitZatrat::stLimitZatrat::NAIM_W},
    {"LIMITVALUE", &TLimitZatrat::stLimitZatrat::LIMITVALUE}, {"ED_IZ_W", &TLimitZatrat::stLimitZatrat::ED_IZ_W},
    {"LIMIT_FORM", &TLimitZatrat::stLimitZatrat::LIMIT_FORM}, {"LIMIT_CALC", &TLimitZatrat::stLimitZatrat::LIMIT_CALC},
    {"LIMVAL_TEK", &TLimitZatrat::stLimitZatrat::LIMVAL_TEK}, {"EDIZ_TEK_W", &TLimitZatrat::stLimitZatrat::EDIZ_TEK_W},
    {"LIMFRM_TEK", &TLimitZatrat::stLimitZatrat::LIMFRM_TEK}, {"LIMCAL_TEK", &TLimitZatrat::stLimitZatrat::LIMCAL_TEK},
    {"OBOSNOV_W", &TLimitZatrat::stLimitZatrat::OBOSNOV_W},   {"COMMENT_W", &TLimitZatrat::stLimitZatrat::COMMENT_W},
};
struct AttrOf {
    const char* name;
    QString TLimitZatrat::stAttr::*member;
};
const AttrOf kAttrFields[] = {
    {"NAIM_W", &TLimitZatrat::stAttr::NAIM_W},         {"LIMITVALUE", &TLimitZatrat::stAttr::LIMITVALUE},
    {"ED_IZ_W", &TLimitZatrat::stAttr::ED_IZ_W},       {"LIMIT_FORM", &TLimitZatrat::stAttr::LIMIT_FORM},
    {"LIMIT_CALC", &TLimitZatrat::stAttr::LIMIT_CALC}, {"LIMVAL_TEK", &TLimitZatrat::stAttr::LIMVAL_TEK},
    {"EDIZ_TEK_W", &TLimitZatrat::stAttr::EDIZ_TEK_W}, {"LIMFRM_TEK", &TLimitZatrat::stAttr::LIMFRM_TEK},
    {"LIMCAL_TEK", &TLimitZatrat::stAttr::LIMCAL_TEK}, {"OBOSNOV_W", &TLimitZatrat::stAttr::OBOSNOV_W},
    {"COMMENT_W", &TLimitZatrat::stAttr::COMMENT_W},
};

// The suffix of the column name picks the code page: NAIM_W is ANSI text, LIMIT_FORM is OEM.
// Reading, writing and comparing must agree on this, or unchanged Cyrillic text would look
// different.
TextCodec codecOf(const char* field)
{
    return QByteArrayView(field).endsWith("_W") ? TextCodec::Ansi : TextCodec::Oem;
}

// A column the table lacks reads as an empty text, so tables without the later fields can still be
// loaded.
QString fieldText(dbf::Table& t, const char* field)
{
    const dbf::Field* f = t.FindField(QLatin1String(field));
    return f ? f->AsText(codecOf(field)) : QString();
}

// A column the table lacks is skipped silently. Writers that need the later fields therefore call
// OpenForWrites first.
void setText(dbf::Table& t, const char* field, const QString& value)
{
    if (dbf::Field* f = t.FindField(QLatin1String(field)))
        f->SetAsText(value, codecOf(field));
}

// The bytes setText stores for a text, less trailing blanks.
QByteArray stored(const dbf::Field& f, const char* field, const QString& value)
{
    // Encoding comes before the cut because the field width counts bytes. Without the cut and the
    // trimming, a text longer than its field would differ from its record at each store and be
    // written again.
    QByteArray bytes = codecOf(field) == TextCodec::Ansi ? CodePage::toAnsi(value) : CodePage::toOem(value);
    bytes.truncate(f.Size());
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

TLimitZatrat::stLimitZatrat readRow(dbf::Table& t)
{
    TLimitZatrat::stLimitZatrat row;
    for (const FieldOf& f : kRowFields)
        row.*f.member = fieldText(t, f.name);
    row.chosen = fieldText(t, "DA_NET").trimmed() == u"*";
    return row;
}

// Units are compared without outer blanks and letter case, so " Руб." equals "руб.".
QString unitKey(const QString& unit)
{
    return unit.trimmed().toLower();
}

// Compares raw bytes, so `id` must already be in the table's OEM encoding, without trailing
// blanks.
bool idIs(dbf::Table& t, const QByteArray& id)
{
    const dbf::Field* f = t.FindField("ID_LIMIT");
    return f && f->Bytes() == QByteArrayView(id);
}

} // namespace

TLimitZatrat::TLimitZatrat(OpenBase& base, int32_t* changeCount)
    : m_base(base), m_table(base, schema::TableId::Limit), m_catalogue(base, schema::TableId::LimitZtr),
      m_changeCount(changeCount)
{
}

// Rows are added to what the vector holds, and the result counts the earlier ones too. A missing
// table leaves the vector as it was.
int TLimitZatrat::LoadLimits(const PositionKey& key, std::vector<stLimitZatrat>& rows) const
{
    dbf::Table* t = m_table.Find();
    if (!t)
        return int(rows.size());
    PositionRange range(*t, attributes::SideTable::PositionTag(schema::TableId::Limit), KeyParts(key));
    for (t->First(); !t->Eof(); t->Next())
        rows.push_back(readRow(*t));
    return int(rows.size());
}

bool TLimitZatrat::run(const QString& caption, const std::function<void(dbf::Table&)>& writes)
{
    dbf::Table* t = OpenLimitTable();
    if (!t)
        return false;
    return TWriteGuard::Run(caption, [&] {
        writes(*t);
        if (m_changeCount)
            TWriteGuard::CountChange(*m_changeCount);
    });
}

dbf::Table* TLimitZatrat::OpenForWrites()
{
    // The handle is looked up again after AddFields, since adding a field rewrites the file.
    if (!OpenLimitTable() || !m_table.AddFields({{"EDIZ_TEK_W", 10}, {"LIMVAL_TEK", 14}, {"LIMFRM_TEK", 254}}))
        return nullptr;
    return m_table.Find();
}

bool TLimitZatrat::StoreLimits(const PositionKey& key, const std::vector<stLimitZatrat>& rows)
{
    dbf::Table* t = OpenForWrites();
    if (!t)
        return false;
    const QList<QByteArray> parts = KeyParts(key);
    struct Held {
        quint32 recNo;
        QByteArray id;
        bool chosen = false;
        const stLimitZatrat* row = nullptr; // what it becomes; null: deleted unless kept
        QList<const FieldOf*> changed;
        bool kept = false; // an alternative of an ID a row has
    };
    // A snapshot of the position's records. The range ends with the block below, so the later
    // moves by record number and the appends work outside it.
    std::vector<Held> held;
    {
        PositionRange range(*t, attributes::SideTable::PositionTag(schema::TableId::Limit), parts);
        for (t->First(); !t->Eof(); t->Next())
            held.push_back({t->RecNo(),
                            t->FieldByName("ID_LIMIT").AsString(),
                            fieldText(*t, "DA_NET").trimmed() == u"*",
                            nullptr,
                            {},
                            false});
    }
    // The rows of an ID take its records from the end: the chosen record
    // goes to a chosen row or to the only row of the ID (the reader prices
    // it), the others from the last; the rest of the rows are appended.
    std::vector<const stLimitZatrat*> appended;
    const dbf::Field& idField = t->FieldByName("ID_LIMIT");
    std::vector<QByteArray> ids;
    ids.reserve(rows.size());
    for (const stLimitZatrat& r : rows)
        ids.push_back(stored(idField, "ID_LIMIT", r.ID_LIMIT));
    for (size_t i = rows.size(); i-- > 0;) {
        const QByteArray& id = ids[i];
        // With records 1 (chosen) and 2 of one ID and a single row of that ID, the row takes
        // record 1 even if its own flag is off, and record 2 is kept. With two rows, both not
        // chosen, the last takes record 2 and the first falls back to record 1.
        const bool wantsChosen = rows[i].chosen || std::count(ids.begin(), ids.end(), id) == 1;
        const auto free = [&](auto pick) {
            return std::find_if(held.rbegin(), held.rend(),
                                [&](const Held& h) { return !h.row && h.id == id && pick(h); });
        };
        auto match = free([&](const Held& h) { return h.chosen == wantsChosen; });
        if (match == held.rend())
            match = free([](const Held&) { return true; });
        // The move is needed before the field comparison below, which reads the current record. A
        // record that cannot be reached is treated as no match, and the row is appended.
        if (match == held.rend() || !t->GotoBookmark({match->recNo})) {
            // The loop runs backwards, so inserting at the front keeps the rows in their given
            // order.
            appended.insert(appended.begin(), &rows[i]);
            continue;
        }
        match->row = &rows[i];
        for (const FieldOf& f : kRowFields)
            if (const dbf::Field* field = t->FindField(QLatin1String(f.name));
                field && field->Bytes() != QByteArrayView(stored(*field, f.name, rows[i].*f.member)))
                match->changed.append(&f);
    }
    // Separates alternatives, whose ID some row still has, from records whose ID is gone from
    // `rows`; the latter are deleted.
    for (Held& h : held)
        h.kept = !h.row && std::find(ids.begin(), ids.end(), h.id) != ids.end();
    const bool writes = !appended.empty() || std::any_of(held.begin(), held.end(), [](const Held& h) {
        return (!h.row && !h.kept) || !h.changed.isEmpty();
    });
    // Storing rows that match their records ends here, without starting a guard or touching the
    // file.
    if (!writes)
        return true;
    return TWriteGuard::Run(kCaption, [&] {
        for (const Held& h : held) {
            if ((h.row && h.changed.isEmpty()) || h.kept)
                continue;
            if (!t->GotoBookmark({h.recNo}))
                continue;
            if (!h.row) {
                t->Delete();
                continue;
            }
            t->Edit();
            for (const FieldOf* f : h.changed)
                setText(*t, f->name, h.row->*f->member);
            t->Post();
        }
        for (const stLimitZatrat* row : appended) {
            // A new record gets its position key from `parts`, in the order TIP, SBOR, TABL, POZ;
            // without it the position's range would not find the row again.
            t->Append();
            t->FieldByName("TIP").SetAsString(parts[0]);
            t->FieldByName("SBOR").SetAsString(parts[1]);
            t->FieldByName("TABL").SetAsString(parts[2]);
            t->FieldByName("POZ").SetAsString(parts[3]);
            for (const FieldOf& f : kRowFields)
                setText(*t, f.name, row->*f.member);
            t->Post();
        }
    });
}

std::vector<const TLimitZatrat::stLimitZatrat*> TLimitZatrat::PricedRows(const std::vector<stLimitZatrat>& rows)
{
    std::vector<const stLimitZatrat*> priced;
    for (const stLimitZatrat& r : rows) {
        const auto same = std::find_if(priced.begin(), priced.end(),
                                       [&](const stLimitZatrat* p) { return p->ID_LIMIT == r.ID_LIMIT; });
        if (same == priced.end())
            priced.push_back(&r);
        else if (r.chosen || !(*same)->chosen)
            *same = &r;
    }
    return priced;
}

bool TLimitZatrat::LoadCatalogue(const QString& id, const QString& unit, std::vector<stAttr>& rows) const
{
    dbf::Table* t = m_catalogue.Find();
    if (!t) {
        OpenBase::Options options;
        options.index = attributes::SideTable::PositionTag(schema::TableId::LimitZtr);
        options.description = kCaption;
        t = m_base.Open({schema::TableId::LimitZtr, 0}, options); // says why it cannot
        if (!t)
            return false;
    }
    // The catalogue is narrowed by expense ID through its tag, then by base unit in the loop. No
    // matching row still returns true; false means the catalogue did not open.
    QByteArray key = id.toLatin1();
    PositionRange range(*t, attributes::SideTable::PositionTag(schema::TableId::LimitZtr), {key});
    const QString wanted = unitKey(unit);
    for (t->First(); !t->Eof(); t->Next()) {
        if (unitKey(fieldText(*t, "ED_IZ_W")) != wanted)
            continue;
        stAttr a;
        for (const AttrOf& f : kAttrFields)
            a.*f.member = fieldText(*t, f.name);
        rows.push_back(a);
    }
    return true;
}

bool TLimitZatrat::SwitchOn(quint32 recNo)
{
    dbf::Table* t = m_table.Find();
    if (!t || !t->FindField("GRUPPA") || !t->FindField("DA_NET"))
        return true;
    {
        // The check runs before the guard, so a row with nothing to switch causes no write. The
        // dialog's current record is put back afterwards.
        const dbf::Bookmark here = t->GetBookmark();
        if (!t->GotoBookmark({recNo}))
            return true;
        const bool nothing = t->FieldByName("GRUPPA").Bytes().trimmed().isEmpty() ||
                             !t->FieldByName("DA_NET").Bytes().trimmed().isEmpty();
        t->GotoBookmark(here);
        if (nothing)
            return true;
    }
    return run(kCaption, [&](dbf::Table& table) {
        if (!table.GotoBookmark({recNo}))
            return;
        // Group and position are read while the table stands on the record, because the range walk
        // below moves it.
        const QByteArray group = table.FieldByName("GRUPPA").AsString();
        const QList<QByteArray> parts = {table.FieldByName("TIP").AsString(), table.FieldByName("SBOR").AsString(),
                                         table.FieldByName("TABL").AsString(), table.FieldByName("POZ").AsString()};
        table.Edit();
        table.FieldByName("DA_NET").SetAsString("*");
        table.Post();
        // The group is the position's: its rows are the position's range.
        PositionRange range(table, attributes::SideTable::PositionTag(schema::TableId::Limit), parts);
        for (table.First(); !table.Eof(); table.Next()) {
            // Rows of other groups and rows already off are passed over, so a post is made just
            // where a mark has to be cleared.
            if (table.RecNo() == recNo || table.FieldByName("GRUPPA").AsString() != group ||
                table.FieldByName("DA_NET").Bytes().isEmpty())
                continue;
            table.Edit();
            table.FieldByName("DA_NET").SetAsString("");
            table.Post();
        }
    });
}

// Works on the texts alone and stores nothing. ED_IZ_W and LIMITVALUE stay as they are; the name
// and the current unit are taken from the catalogue row.
void TLimitZatrat::ReplaceRow(stLimitZatrat& row, const stAttr& attr)
{
    const long double base = NumberText::readFloatPrefix(QStringView(row.LIMITVALUE).trimmed());
    const long double current = NumberText::readFloatPrefix(QStringView(row.LIMVAL_TEK).trimmed());
    const QString rub = QStringLiteral("руб."), index = QStringLiteral("индекс");
    const QString rBase = unitKey(row.ED_IZ_W), rTek = unitKey(row.EDIZ_TEK_W);
    const QString cBase = unitKey(attr.ED_IZ_W), cTek = unitKey(attr.EDIZ_TEK_W);
    // Keeps the division away from a zero or empty base value; the result is then 0.
    const bool baseFits = std::fabs(base) > 1e-7L;
    if (rBase == cBase && rTek == cTek) {
        // the current value, its text and amount stay
    } else if (rBase == rub && rTek == rub && cBase == rub && cTek == index) {
        // Roubles become an index: base 200 and current 1500 give 7.5.
        row.LIMVAL_TEK = WString::FloatToStr(baseFits ? current / base : 0);
        row.LIMFRM_TEK = row.LIMVAL_TEK;
        row.LIMCAL_TEK.clear();
    } else if (rBase == rub && rTek == index && cBase == rub && cTek == rub) {
        // An index becomes roubles: base 200 and index 7.5 give 1500.
        row.LIMVAL_TEK = WString::FloatToStr(baseFits ? base * current : 0);
        row.LIMFRM_TEK = row.LIMVAL_TEK;
        row.LIMCAL_TEK.clear();
    } else {
        // For other unit pairs no conversion is known here, so the old value is cleared rather
        // than shown under a new unit.
        row.LIMVAL_TEK.clear();
        row.LIMFRM_TEK.clear();
        row.LIMCAL_TEK.clear();
    }
    row.NAIM_W = attr.NAIM_W;
    row.EDIZ_TEK_W = attr.EDIZ_TEK_W;
}

void TLimitZatrat::forScope(dbf::Table& t, const QString& id, Scope scope, quint32 recNo, const PositionKey& key,
                            const QList<PositionKey>& selected, const std::function<void()>& each)
{
    const QString tag = attributes::SideTable::PositionTag(schema::TableId::Limit);
    const QByteArray wanted = CodePage::toOem(id.trimmed());
    switch (scope) {
    // This scope goes by record number and does not compare the ID.
    case ScopeRow:
        if (t.GotoBookmark({recNo}))
            each();
        return;
    case ScopeSbornik: {
        // The first two key parts, type and collection, span the tables and positions of the
        // collection.
        PositionRange range(t, tag, KeyParts(key).mid(0, 2));
        for (t.First(); !t.Eof(); t.Next())
            if (idIs(t, wanted))
                each();
        return;
    }
    case ScopeSelected:
        for (const PositionKey& position : selected) {
            PositionRange range(t, tag, KeyParts(position));
            for (t.First(); !t.Eof(); t.Next()) {
                if (idIs(t, wanted)) {
                    each();
                    // One record a position is changed, the first with this ID in tag order.
                    break;
                }
            }
        }
        return;
    case ScopeAll: {
        TagScope order(t, QString());
        for (t.First(); !t.Eof(); t.Next())
            if (idIs(t, wanted))
                each();
        return;
    }
    }
}

bool TLimitZatrat::ApplyReplacement(const QString& id, Scope scope, const stAttr& attr, quint32 recNo,
                                    const PositionKey& key, const QList<PositionKey>& selected)
{
    // Missing fields are added before the guard starts; otherwise setText would silently drop the
    // current value and its unit.
    if (!OpenForWrites())
        return false;
    return run(kCaption, [&](dbf::Table& t) {
        forScope(t, id, scope, recNo, key, selected, [&] {
            stLimitZatrat row = readRow(t);
            // A second pass over the same record, as when a position is selected twice, converts
            // nothing more: its current unit already equals the catalogue's.
            ReplaceRow(row, attr);
            t.Edit();
            setText(t, "NAIM_W", row.NAIM_W);
            setText(t, "LIMVAL_TEK", row.LIMVAL_TEK);
            setText(t, "EDIZ_TEK_W", row.EDIZ_TEK_W);
            setText(t, "LIMFRM_TEK", row.LIMFRM_TEK);
            setText(t, "LIMCAL_TEK", row.LIMCAL_TEK);
            t.Post();
        });
    });
}

bool TLimitZatrat::SetCurrentValue(const QString& id, const QString& value, Scope scope, quint32 recNo,
                                   const PositionKey& key, const QList<PositionKey>& selected)
{
    if (!OpenForWrites())
        return false;
    return run(kCaption, [&](dbf::Table& t) {
        forScope(t, id, scope, recNo, key, selected, [&] {
            t.Edit();
            setText(t, "LIMVAL_TEK", value);
            // The value also becomes the formula text, so the two fields agree after the change.
            setText(t, "LIMFRM_TEK", value);
            t.Post();
        });
    });
}

bool TLimitZatrat::SetFields(quint32 recNo, const QList<QByteArray>& fields, const QString& value)
{
    return run(kCaption, [&](dbf::Table& t) {
        if (!t.GotoBookmark({recNo}))
            return;
        t.Edit();
        // Each name also selects its code page through setText, and the single post writes the
        // fields together.
        for (const QByteArray& f : fields)
            setText(t, f.constData(), value);
        t.Post();
    });
}
