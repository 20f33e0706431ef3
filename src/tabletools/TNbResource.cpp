/*
 * Walks the norms of a base and moves resource identifiers into it from a second reader. Open()
 * works out the slot layout that all later slicing relies on. FirstNorm, NextNorm or FindNorm then
 * sets the current norm, and LoadNorm and TransferIds narrow the tables to that norm's key. The
 * source must have loaded its norm before the target calls TransferIds, since the matching and the
 * new identifiers come from its lists and generator.
 */
#include "tabletools/TNbResource.h"

#include "core/ClGetKod.h"
#include "core/Commutils.h"
#include "core/Oemutils.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace nb_resource {

const QByteArray kFirstRow("\x80"); // "А" in OEM

// Fills up short values and never cuts long ones. Slots are sliced by fixed offsets, so a value
// that came back shorter than its field would otherwise put the last slices out of range.
QByteArray padded(QByteArrayView bytes, int width)
{
    QByteArray out = bytes.toByteArray();
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

QByteArray bytesOf(dbf::Table& t, const char* name)
{
    dbf::Field& f = t.FieldByName(name);
    return padded(f.Bytes(), f.Def().width);
}

// The file of a table in the folder, whatever the letter case on the disk;
// empty when there is none.
QString fileIn(const QString& folder, const QString& name)
{
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + f;
    return {};
}

void openPlain(dbf::Table& t, const QString& folder, const QString& name)
{
    const QString path = fileIn(folder, name);
    if (path.isEmpty())
        throw EBaseLocExcept(QStringLiteral("Не удалось открыть таблицу: ") + folder + u'/' + name);
    t.SetTableName(path);
    t.Open();
}

// A slot whose code begins with a blank is free: the empty code, or ten
// blanks as some bases store it.
bool isFreeSlot(QByteArrayView slot)
{
    // The empty test must come first, since front() on an empty view is undefined.
    return slot.isEmpty() || slot.front() == ' ' || slot.front() == '\0';
}

} // namespace nb_resource

bool TNbResource::Key::EqualIgnoringTypeCase(const Key& other) const
{
    if (sbor != other.sbor || tabl != other.tabl || poz != other.poz || tip.size() != other.tip.size())
        return false;
    // The sizes were found equal above, so one index serves both. The casts keep OEM letters from
    // 0x80 up from turning negative; the other three parts are compared byte for byte.
    for (qsizetype i = 0; i < tip.size(); ++i)
        if (OemUpCase((unsigned char)tip[i]) != OemUpCase((unsigned char)other.tip[i]))
            return false;
    return true;
}

TNbResource::TNbResource(const TCommonDLL& dll, ui::Feedback& feedback) : TDmBase(dll, feedback) {}

TNbResource::~TNbResource()
{
    // An exception that left the destructor would end the program, so a failure to close is
    // swallowed here.
    try {
        Close();
    } catch (...) {
    }
}

void TNbResource::Open(const QString& baseFolder, const QString& baseType, bool readOnly)
{
    using namespace nb_resource;
    Close();
    BaseKind = baseType.isEmpty() ? 0 : baseType[0].toLatin1();
    const QString base = Connect(baseFolder);
    const QString zen = Connect(baseFolder + QStringLiteral("/ZEN"));
    const auto open = [&](dbf::Table& t, const QString& folder, const QString& name) {
        if (readOnly)
            openPlain(t, folder, name);
        else
            OpenTable(t, folder, name);
    };
    {
        // No value is read from this table; it is opened and dropped at the end of the block. In
        // read-only mode a missing Ei1.dbf thus stops Open() before the larger tables are touched.
        dbf::Table units;
        open(units, base, QStringLiteral("Ei1.dbf"));
    }
    open(tbO, zen, QStringLiteral("o_poz.dbf"));
    open(tbR, zen, QStringLiteral("r_poz_c.dbf"));
    // A base without abstract resources may have no resursy.dbf.
    if (!fileIn(base, QStringLiteral("resursy.dbf")).isEmpty()) {
        // Without the file tbRes stays inactive, and the later methods test Active() before using
        // it.
        open(tbRes, base, QStringLiteral("resursy.dbf"));
        RebuildIndex(tbRes, QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));
    }
    // ROST ends this key so that FindNorm can go straight to the first row of a position; the tag
    // on tbR leaves it out because a range there must take in all rows of the norm.
    RebuildIndex(tbO, QStringLiteral("TSTPR_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+ROST"));
    RebuildIndex(tbR, QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));

    // The number of resource slots in one row; the KOD, consumption and ID_RES fields are each
    // divided by it.
    m_n = tbR.FindField("RASH_1") ? 1 : 6;
    m_kodWidth = tbR.FieldByName("KOD").Def().width;
    // Two slot widths are accepted: with six slots a KOD of 60 bytes gives 10 and one of 24 gives
    // 4. Any other width throws, as the slots could not be located.
    if (m_kodWidth == m_n * 10) {
        m_wk = 10;
    } else if (m_kodWidth == m_n * 4) {
        m_wk = 4;
    } else {
        throw EBaseLocExcept(
            QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(m_kodWidth));
    }
    m_rashField = tbR.FindField("RASH_1") ? "RASH_1" : tbR.FindField("RASH_6") ? "RASH_6" : "RASH";
    // Bytes of packed consumption per slot: a field of 36 bytes with six slots gives 6, which
    // unpack to 12 characters.
    m_wr = tbR.FieldByName(m_rashField).Def().width / m_n;
    // Blank and "---" are packed once here, so ConsumptionText can recognise them by comparing raw
    // bytes.
    m_blank = m_dll.Upacks_u(QByteArray(2 * m_wr, ' '));
    m_dashes = m_dll.Upacks_u(QByteArray("---").leftJustified(2 * m_wr, ' '));
    m_idFieldWidth = 0;
    m_idWidth = 0;
    // Without the field both widths stay 0 and there is no generator, which CheckIdResField
    // reports as false. A width of 48 with six slots gives 8 bytes per identifier.
    if (dbf::Field* id = tbR.FindField("ID_RES")) {
        m_idFieldWidth = id->Def().width;
        m_idWidth = m_idFieldWidth / m_n;
        m_keys = std::make_unique<TGenKey32>(m_idWidth, false, 1);
    }
}

void TNbResource::Close()
{
    reset();
    for (dbf::Table* t : {&tbO, &tbR, &tbRes})
        t->Close(); // the temporary tags go with the last handle
    m_keys.reset();
    m_idWidth = 0;
    m_idFieldWidth = 0;
}

// Drops what belongs to the current norm but keeps the generator object and the layout, which hold
// for the whole base.
void TNbResource::reset()
{
    m_norm = {};
    m_resIds.clear();
    m_abstResIds.clear();
    if (m_keys)
        m_keys->Reset();
}

// Starts at the current row, so callers move the cursor first. Further rows of a position carry
// another ROST and are passed over, which makes each position count once.
bool TNbResource::settle()
{
    for (; !tbO.Eof(); tbO.Next())
        if (nb_resource::bytesOf(tbO, "ROST").trimmed() == nb_resource::kFirstRow) {
            m_norm = {tbO.FieldByName("TIP").AsString(), tbO.FieldByName("SBOR").AsString(),
                      tbO.FieldByName("TABL").AsString(), tbO.FieldByName("POZ").AsString()};
            return true;
        }
    return false;
}

bool TNbResource::FirstNorm()
{
    reset();
    tbO.First();
    if (tbO.IsEmpty())
        return false;
    return settle();
}

bool TNbResource::NextNorm()
{
    reset();
    if (tbO.Eof())
        return false;
    tbO.Next();
    if (tbO.Eof())
        return false;
    return settle();
}

bool TNbResource::FindNorm(const Key& key)
{
    // A miss returns before reset(), so the previous norm and its lists stay in place.
    if (!tbO.FindKey({key.tip, key.sbor, key.tabl, key.poz, nb_resource::kFirstRow}))
        return false;
    reset();
    m_norm = {tbO.FieldByName("TIP").AsString(), tbO.FieldByName("SBOR").AsString(), tbO.FieldByName("TABL").AsString(),
              tbO.FieldByName("POZ").AsString()};
    return true;
}

void TNbResource::restrict(dbf::Table& t)
{
    // The same key at both ends leaves just the rows of the current norm. The range stays on the
    // table until CancelRange, which each caller must reach on failure as well.
    t.SetRange({m_norm.tip, m_norm.sbor, m_norm.tabl, m_norm.poz}, {m_norm.tip, m_norm.sbor, m_norm.tabl, m_norm.poz});
}

QString TNbResource::ConsumptionText(QByteArrayView slice) const
{
    if (slice == m_blank)
        return {};
    if (slice == m_dashes)
        return QStringLiteral("П");
    // Each packed byte unpacks to two characters, hence the doubled length. The number is put into
    // one text form because FindResId compares consumption as text.
    return CodePage::fromOem(
        CheckNumberStr(m_dll.Upacks_r(slice, 2 * int(slice.size())).trimmed(), QByteArray("0"), QByteArray()));
}

QString TNbResource::Printable(const Key& key) const
{
    QString code;
    ClGetKod(m_dll, QString())
        .MakeKod({key.tip, nb_resource::padded(key.sbor, 3), nb_resource::padded(key.tabl, 3),
                  nb_resource::padded(key.poz, 3)},
                 BaseKind, code);
    return code;
}

TNbResource::Key TNbResource::slotKey(QByteArrayView slot) const
{
    // The layout is 1+3+3+3 bytes: "M12 3  45 " splits into "M", "12 ", "3  " and "45 ". A slot of
    // 4 bytes holds the first two parts only, and the rest stay empty.
    return {slot.first(1).toByteArray(), slot.sliced(1, 3).toByteArray(),
            m_wk == 10 ? slot.sliced(4, 3).toByteArray() : QByteArray(),
            m_wk == 10 ? slot.sliced(7, 3).toByteArray() : QByteArray()};
}

TNbResource::TAbstResId TNbResource::readAbstResId(dbf::Table& t) const
{
    using nb_resource::bytesOf;
    TAbstResId r;
    r.key = {t.FieldByName("TIP_RES").AsString(), nb_resource::padded(t.FieldByName("SBOR_RES").Bytes(), 3),
             nb_resource::padded(t.FieldByName("TABL_RES").Bytes(), 3),
             nb_resource::padded(t.FieldByName("POZ_RES").Bytes(), 3)};
    // Filled to the slot width so that it can equal an identifier cut from ID_RES of the resource
    // row.
    r.id = nb_resource::padded(t.FieldByName("ID_RES").Bytes(), m_idWidth);
    r.unit = t.FieldByName("KEI").AsString();
    dbf::Field& name = t.FieldByName("NAIM_W");
    r.name = name.AsText();
    if (dbf::Field* more = t.FindField("NAIM_W1")) {
        const QString rest = more->AsText().trimmed();
        if (!rest.isEmpty()) {
            const QString first = r.name.trimmed();
            // A first part that fills its field is taken as cut off there and joined directly; a
            // shorter one gets a blank. With a width of 50, 50 characters join directly and 30 get
            // the blank.
            r.name = first.size() >= name.Def().width ? first + rest : first + u' ' + rest;
        }
    }
    r.name = r.name.trimmed();
    return r;
}

// Needs a norm set by FindNorm, FirstNorm or NextNorm. The lists are cleared again here, so a
// repeated call does not double the entries, which would make every match ambiguous.
void TNbResourceSrc::LoadNorm()
{
    using nb_resource::bytesOf;
    m_resIds.clear();
    m_abstResIds.clear();
    if (m_keys)
        m_keys->Reset();
    restrict(tbR);
    try {
        for (tbR.First(); !tbR.Eof(); tbR.Next()) {
            const QByteArray kod = bytesOf(tbR, "KOD"), rash = bytesOf(tbR, m_rashField), id = bytesOf(tbR, "ID_RES");
            for (int i = 0; i < m_n; ++i) {
                const QByteArray slot = kod.mid(i * m_wk, m_wk);
                if (nb_resource::isFreeSlot(slot))
                    continue;
                // One index cuts all three fields: with widths of 10, 8 and 6, slot 2 starts at
                // bytes 20, 16 and 12.
                TResId r{slotKey(slot), id.mid(i * m_idWidth, m_idWidth),
                         ConsumptionText(QByteArrayView(rash).sliced(i * m_wr, m_wr))};
                m_keys->AddUsedKey(r.id);
                m_resIds.append(r);
            }
        }
    } catch (...) {
        // The range is lifted before the exception goes on, or later use of the table would still
        // see this norm only.
        tbR.CancelRange();
        throw;
    }
    tbR.CancelRange();
    if (!tbRes.Active())
        return;
    restrict(tbRes);
    try {
        for (tbRes.First(); !tbRes.Eof(); tbRes.Next()) {
            const TAbstResId r = readAbstResId(tbRes);
            m_keys->AddUsedKey(r.id);
            m_abstResIds.append(r);
        }
    } catch (...) {
        tbRes.CancelRange();
        throw;
    }
    tbRes.CancelRange();
}

// Matches by code and consumption; the identifier in the argument plays no part. Two slots with
// the same code and "1.5" give nullptr, since either identifier could be the right one.
const TNbResource::TResId* TNbResourceSrc::FindResId(const TResId& res) const
{
    const TResId* found = nullptr;
    for (const TResId& r : m_resIds)
        if (r.key.EqualIgnoringTypeCase(res.key) && r.rash == res.rash) {
            if (found)
                return nullptr;
            found = &r;
        }
    return found;
}

// Abstract resources are told apart by unit, full name and code, which can settle a slot whose
// consumption differs between the bases. Here too a second match gives nullptr.
const TNbResource::TAbstResId* TNbResourceSrc::FindAbstResId(const TAbstResId& res) const
{
    const TAbstResId* found = nullptr;
    for (const TAbstResId& r : m_abstResIds)
        if (r.unit == res.unit && r.name == res.name && r.key.EqualIgnoringTypeCase(res.key)) {
            if (found)
                return nullptr;
            found = &r;
        }
    return found;
}

// Tries three origins for each occupied slot: the source slot with the same code and consumption,
// then the matching abstract resource, then a new key. Both readers must stand on the same norm.
int TNbResource::TransferIds(TNbResourceSrc& source)
{
    using nb_resource::bytesOf;
    if (!CheckIdResField())
        throw EBaseLocExcept(QStringLiteral("Поле [ID_RES] в таблице ресурсов не найдено"));
    QStringList unmatched;
    bool takenOver = false;
    int changed = 0;
    std::set<QByteArray> taken; // the source identifiers this norm took
    const auto cancel = [this] {
        tbR.CancelRange();
        if (tbRes.Active())
            tbRes.CancelRange();
    };
    restrict(tbR);
    if (tbRes.Active())
        restrict(tbRes);
    try {
        for (tbR.First(); !tbR.Eof(); tbR.Next()) {
            const QByteArray kod = bytesOf(tbR, "KOD"), rash = bytesOf(tbR, m_rashField);
            QByteArray ids = bytesOf(tbR, "ID_RES");
            bool rowChanged = false;
            for (int i = 0; i < m_n; ++i) {
                const QByteArray slot = kod.mid(i * m_wk, m_wk);
                if (nb_resource::isFreeSlot(slot))
                    continue;
                const TResId res{slotKey(slot), ids.mid(i * m_idWidth, m_idWidth),
                                 ConsumptionText(QByteArrayView(rash).sliced(i * m_wr, m_wr))};
                bool hasAbst = false;
                TAbstResId abst;
                // The break leaves tbRes on the matching record, and the Edit() further down
                // relies on that position. The match uses the slot's old identifier, so it has to
                // come before the replacement.
                if (tbRes.Active())
                    for (tbRes.First(); !tbRes.Eof(); tbRes.Next()) {
                        abst = readAbstResId(tbRes);
                        if (abst.id == res.id && abst.key.EqualIgnoringTypeCase(res.key)) {
                            hasAbst = true;
                            break;
                        }
                    }
                QByteArray next;
                // An identifier already taken in this norm is refused, so two slots cannot receive
                // the same one; the search then falls through to the abstract resource.
                if (const TResId* s = source.FindResId(res); s && !taken.count(s->id))
                    next = s->id;
                else if (const TAbstResId* a = hasAbst ? source.FindAbstResId(abst) : nullptr; a && !taken.count(a->id))
                    next = a->id;
                if (!next.isEmpty()) {
                    taken.insert(next);
                    takenOver = true;
                } else {
                    // Drawn from the source's generator, where the identifiers of the source norm
                    // are registered as used, including those that no slot has taken yet.
                    next = source.NextKey();
                    unmatched << QStringLiteral("для ресурса ") + Printable(res.key) + QStringLiteral(" с расходом ") +
                                     res.rash + QStringLiteral(" ID не перенесён из исходной НБ");
                }
                // An equal identifier needs no write and is not counted as a change.
                if (next == res.id)
                    continue;
                // Only this slot's bytes change: with 8-byte identifiers slot 2 covers bytes 16 to
                // 23.
                ids.replace(i * m_idWidth, m_idWidth, next);
                rowChanged = true;
                ++changed;
                // The abstract record is tied to the slot by code and identifier, so it must get
                // the new one too or the pair would come apart.
                if (hasAbst) {
                    tbRes.Edit();
                    tbRes.FieldByName("ID_RES").SetAsString(next);
                    tbRes.Post();
                }
            }
            // The row is written once, after all its slots, and only if one of them changed.
            if (rowChanged) {
                tbR.Edit();
                tbR.FieldByName("ID_RES").SetAsString(ids);
                tbR.Post();
            }
        }
    } catch (...) {
        cancel();
        throw;
    }
    cancel();
    if (!unmatched.isEmpty()) {
        const QString norm = Printable(m_norm);
        // Lines were held back until the whole norm was known: 2 misses out of 5 slots give two
        // lines, 5 out of 5 give the single summary line.
        if (takenOver)
            for (const QString& line : unmatched)
                Log(norm, line);
        else
            Log(norm, QStringLiteral("ни один ID ресурсов не перенесён из исходной НБ, ресурсам даны новые ID"));
    }
    return changed;
}
