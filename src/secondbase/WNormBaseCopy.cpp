// The copy of a second base's norm with every row that belongs to it, in the
// layout of the main window's copy buffer.

#include "secondbase/WNormBase.h"
#include "secondbase/WNormBaseCache.h"

#include "basefiles/PositionKeyTag.h"
#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/ContentsKeys.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <QFileInfo>

namespace {

using schema::TableId;
using Rows = CopyPasteState::stCopyNorma::Rows;
using Key = CopyPasteState::stTSTP_ID;

// The copy seeks through slot 2 of the positions table; the other tables it reads come from slot
// 0.
constexpr OpenBase::Slot kCopyCursor{TableId::OPoz, 2};
constexpr OpenBase::Slot kHistory{TableId::RZamena, 0};

// The order is shared with the groups array in GetCopyNorma and with the cached tables: index i
// means the same file in all three, so an entry can only be moved in all of them together.
const char* const kUkrup[6] = {"limit.dbf",  "ncs_f02_cena_nb.dbf", "ncs_f02_nb.dbf",
                               "oborud.dbf", "prochie.dbf",         "ResDeltK.dbf"};

// A field's stored value at the field's width (a number as its digits).
QByteArray storedValue(const dbf::Field& f)
{
    // toByteArray() makes a copy, so the value stays valid when the table moves to another row. A
    // text "12" in a field 5 wide is kept as "12" and three blanks.
    const QByteArray bytes = f.Bytes().toByteArray();
    return f.Def().isNumeric() ? bytes : bytes.leftJustified(f.Def().width, ' ');
}

// Names are stored again with every row, so Fields[r][i] names the value in Values[r][i]. Both
// lists and Count must grow together.
void addRow(dbf::Table& t, Rows& rows)
{
    QList<QByteArray> names, values;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const dbf::Field* f = t.Fields(i);
        names.append(f->FieldName().toLatin1());
        values.append(storedValue(*f));
    }
    rows.Fields.append(names);
    rows.Values.append(values);
    ++rows.Count;
}

// Blanks are chopped on both sides, so a key part matches whatever width either side was padded
// to.
bool holdsKey(dbf::Table& t, const Key& key)
{
    using kniga::chopBlanks;
    return chopBlanks(t.FieldByName("TIP").AsString()) == chopBlanks(key.TIP) &&
           chopBlanks(t.FieldByName("SBOR").AsString()) == chopBlanks(key.SBOR) &&
           chopBlanks(t.FieldByName("TABL").AsString()) == chopBlanks(key.TABL) &&
           chopBlanks(t.FieldByName("POZ").AsString()) == chopBlanks(key.POZ);
}

// Every row of the key; the tag is put back and the range cancelled.
void addKeyRows(dbf::Table& t, const Key& key, Rows& rows)
{
    const QString tag = PositionKeyTag(t);
    // A table without a tag for the position key is walked whole, comparing every row; the result
    // is the same set of rows, only slower.
    if (tag.isEmpty()) {
        TagScope scope(t, QString());
        for (t.First(); !t.Eof(); t.Next())
            if (holdsKey(t, key))
                addRow(t, rows);
        return;
    }
    TagScope scope(t, tag);
    // Each part is shaped for this table's own field, since the key must match what the tag holds.
    const QList<QByteArray> k = {kniga::fieldKey(t, "TIP", key.TIP), kniga::fieldKey(t, "SBOR", key.SBOR),
                                 kniga::fieldKey(t, "TABL", key.TABL), kniga::fieldKey(t, "POZ", key.POZ)};
    // The same key at both ends narrows the walk to the rows of that key, so no comparison per row
    // is needed.
    t.SetRange(k, k);
    for (t.First(); !t.Eof(); t.Next())
        addRow(t, rows);
    // Cancelled while the key tag is still selected; the scope puts the former tag back only
    // afterwards.
    t.CancelRange();
}

// Folds "no table" and "not active" into null, so callers need one test.
dbf::Table* active(dbf::Table* t)
{
    return t && t->Active() ? t : nullptr;
}

} // namespace

// Empties all the row groups and the unit, so rows of a norm copied earlier cannot mix with the
// next one.
void WNormBase::ClearCopyNorma()
{
    stCopyNorma& b = CopyNorma;
    for (Rows* r : {&b.OPoz, &b.NPoz, &b.RPozC, &b.ZPoz, &b.Zamena, &b.Limit, &b.NcsCenaNb, &b.NcsNb, &b.Oborud,
                    &b.Prochie, &b.ResDeltK, &b.Resursy})
        *r = Rows();
    b.EdIzm.clear();
}

// Fills the member CopyNorma and returns a copy of it. Without a current position, the positions
// table, the resource part or the common library, it returns early with all row groups empty.
WNormBase::stCopyNorma WNormBase::GetCopyNorma()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ClearCopyNorma();
    stCopyNorma& b = CopyNorma;
    const PositionKey position = CurrentKey();
    dbf::Table* positions = active(m_base.Table(kCopyCursor));
    dbf::Table* parts = active(m_base.Table({TableId::RPozC, 0}));
    if (position.tip.isEmpty() || !positions || !parts || !state.CommonDll)
        return b;
    const TCommonDLL& dll = *state.CommonDll;
    // Held to the end of the method, so the code and the SetDlina calls below are made under this
    // base's modes.
    const TCommonDLL::ModesScope modes(dll, m_kodRemont, m_base2022);
    const Key key{position.tip, position.sbor, position.tabl, position.poz};
    b.Kod = TForm1KodNormativa(m_form).MakeKodNormativaNB(position, TipNormBase, m_kodRemont, m_base2022).trimmed();
    b.BaseDir = PathForBase;
    b.SostavRabot.clear();
    const int n = ::GetRashCount(*parts);
    const QByteArray rashName = ::GetRashFieldName(*parts);
    const dbf::Field* rashField = parts->FindField(rashName);
    b.RashCount = n;
    // One field holds n equal slots: 30 bytes with n = 3 make a slot of 10. A missing field gives
    // width 0.
    b.RashWidth = (rashField ? rashField->Def().width : 0) / n;

    // The rows А, Б, ... of the positions table up to the first missing.
    QByteArray kodNaim;
    {
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        const QList<QByteArray> k = {key.TIP, KeyPart3(key.SBOR), KeyPart3(key.TABL), KeyPart3(key.POZ)};
        // The letter is the fifth part of the key. If А and В exist but Б does not, only А is
        // copied.
        for (int i = 0; i < growth::kLetterCount && positions->FindKey(k + QList<QByteArray>{growth::Letter(i)}); ++i) {
            addRow(*positions, b.OPoz);
            // The first row alone supplies the name code and the unit. The code is kept at stored
            // width because it becomes the search key for the names below.
            if (i == 0) {
                kodNaim = storedValue(positions->FieldByName("KOD_NAIM"));
                b.EdIzm = GetEdIzm(positions->FieldByName("KEI").AsString());
            }
        }
    }
    // The name rows of its name code.
    if (dbf::Table* names = active(m_base.Table({TableId::NPoz, 0})); names && !kodNaim.isEmpty()) {
        TagScope tag(*names, QStringLiteral("KNR_IND"));
        for (int i = 0; i < growth::kLetterCount && names->FindKey({kodNaim, growth::Letter(i)}); ++i)
            addRow(*names, b.NPoz);
    }
    // The resource part, its packed fields at their full slot widths.
    {
        const ResursPartLayout l = ResursPartLayout::Of(*parts, TipNormBase);
        addKeyRows(*parts, key, b.RPozC);
        // Fields are recognised by name in each row. With n = 3 and a code slot of 8, KOD is
        // brought to 24 bytes; the quantities and units follow the same rule with their own slot
        // widths.
        for (qsizetype r = 0; r < b.RPozC.Values.size(); ++r)
            for (qsizetype i = 0; i < b.RPozC.Fields[r].size(); ++i) {
                const QByteArray name = b.RPozC.Fields[r][i].toUpper();
                QByteArray& value = b.RPozC.Values[r][i];
                if (name == "KOD")
                    value = dll.SetDlina(value, n * l.W);
                else if (name == rashName)
                    value = dll.SetDlina(value, n * b.RashWidth);
                else if (name == "R_KEI")
                    value = dll.SetDlina(value, n * ResursPartLayout::kKeiWidth);
            }
    }
    // The row of the price file of its kind.
    {
        PositionRecords::stNormativRead record;
        TForm1Normativ reader(m_form, record, {RegionState::sRayon(), &m_base, TipNormBase});
        const QByteArray kind = reader.PriceKind(key.TIP);
        // A price table is looked for only when the kind is a single character; otherwise ZPoz
        // stays empty.
        if (dbf::Table* price = kind.size() == 1 ? active(reader.PriceTable(kind[0])) : nullptr) {
            Rows rows;
            addKeyRows(*price, key, rows);
            // The key may have several price rows, so they are gathered aside and only the first
            // is kept: ZPoz.Count is 0 or 1.
            if (rows.Count > 0) {
                b.ZPoz.Fields.append(rows.Fields.front());
                b.ZPoz.Values.append(rows.Values.front());
                b.ZPoz.Count = 1;
            }
        }
    }
    b.SostavRabot = GetSostav(position);
    // The replacement history, read only when the base has one.
    if (OpenHistory())
        addKeyRows(*m_base.Table(kHistory), key, b.Zamena);
    if (dbf::Table* book = active(m_base.Table({TableId::Resursy, 0})))
        addKeyRows(*book, key, b.Resursy);
    // The six groups are filled only for codes that IsKodU accepts; for other norms they stay
    // empty.
    if (WResurs::IsKodU(b.Kod)) {
        Rows* groups[6] = {&b.Limit, &b.NcsCenaNb, &b.NcsNb, &b.Oborud, &b.Prochie, &b.ResDeltK};
        for (int i = 0; i < 6; ++i) {
            const QString name = QString::fromLatin1(kUkrup[i]);
            // The base's own equipment table is preferred when it is open; the file in the folder
            // is used only without it.
            if (dbf::Table* oborud = name == u"oborud.dbf" ? active(m_base.Table({TableId::Oborud, 0})) : nullptr) {
                addKeyRows(*oborud, key, *groups[i]);
                continue;
            }
            // Each file opened once an open of the base, its tag built then.
            ResursCache& cache = resursCache();
            WDbfFile::TablePtr& t = cache.ukrup[size_t(i)];
            if (!cache.ukrupTried[size_t(i)]) {
                // Marked before the attempt, so a missing or unreadable file is not tried again at
                // each copy; its null pointer stands until the cache is dropped.
                cache.ukrupTried[size_t(i)] = true;
                const QString path = m_base.BaseFolder().file(QStringLiteral("Ukrup\\") + name).str();
                OpenBase::Options o;
                o.index = QStringLiteral("TSTP_IND");
                o.showError = 0;
                if (QFileInfo(path).isFile() && !OpenBase::OpenFile(t, path, o))
                    t.reset();
            }
            if (dbf::Table* table = active(t.get()))
                addKeyRows(*table, key, *groups[i]);
        }
    }
    return b;
}

// A non-null result promises that the history slot is active, and GetCopyNorma uses the table
// without another test. Unlike the cached files above, a failed attempt is not remembered, so the
// next call tries again.
OpenBase* WNormBase::OpenHistory()
{
    if (active(m_base.Table(kHistory)))
        return &m_base;
    // A base may have no history; checking for the file first turns that into a plain null without
    // an attempt to open.
    if (!QFileInfo(m_base.File(TableId::RZamena).str()).isFile())
        return nullptr;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTP_IND");
    o.showError = 0;
    o.description = ClassCaption;
    // Kept open until Close.
    return active(m_base.Open(kHistory, o)) ? &m_base : nullptr;
}
