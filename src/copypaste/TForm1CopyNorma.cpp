/*
 * Collects what the base holds on one position into the copy buffer, and repacks the buffer's
 * resource part to another number of slots per row. The click handler takes the key from the
 * current record and lets CopyNorma fill the shared buffer table by table; the position rows come
 * first because they yield the code that finds the name rows. A resource row packs several
 * resources side by side, slot s starting at byte s * width in each packed field. SplitCopyNorma
 * unpacks such rows to one resource each and FillCopyNorma packs them again; both leave their
 * source alone and return a changed copy.
 */
#include "copypaste/TForm1CopyNorma.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/ContentsKeys.h"
#include "contents/TForm1KnigaServices.h"
#include "copypaste/KeyRows.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WMessage.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1TableNames.h"

#include <QFileInfo>

// The order is tied to UkrupGroup: index 0 pairs limit.dbf with Limit, index 5 ResDeltK.dbf with
// ResDeltK. Change both lists together.
const char* const TForm1CopyNorma::kUkrupFiles[6] = {"limit.dbf",  "ncs_f02_cena_nb.dbf", "ncs_f02_nb.dbf",
                                                     "oborud.dbf", "prochie.dbf",         "ResDeltK.dbf"};

namespace {

// The values of the packed resource-part fields in a row made by repacking.
QByteArray emptyKod(int kodWidth)
{
    // Each pattern begins with a blank, and FillCopyNorma takes a slot whose first KOD byte is
    // blank as free. Repeated a times it therefore gives a row of free slots.
    return kodWidth == 4 ? QByteArray("\x20\x11\x11\x11") : QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20");
}
QByteArray emptyRash(int width)
{
    return QByteArray(width == 6 ? 6 : 4, '\x11');
}

// -1 marks a column the row lacks. Go through at and putSlot, which accept it, or test the index
// before using it.
struct Columns {
    int tip = -1, sbor = -1, tabl = -1, poz = -1, kod = -1, rash = -1, kei = -1, id = -1;
    bool hasKey() const { return tip >= 0 && sbor >= 0 && tabl >= 0 && poz >= 0; }
};

// The indexes hold only for rows with this same field list.
Columns columnsOf(const QList<QByteArray>& names)
{
    Columns c;
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray n = names[i].toUpper();
        if (n == "TIP")
            c.tip = i;
        else if (n == "SBOR")
            c.sbor = i;
        else if (n == "TABL")
            c.tabl = i;
        else if (n == "POZ")
            c.poz = i;
        else if (n == "KOD")
            c.kod = i;
        else if (keyrows::IsRashName(n))
            c.rash = i;
        else if (n == "R_KEI")
            c.kei = i;
        else if (n == "ID_RES")
            c.id = i;
    }
    return c;
}

QByteArray at(const QList<QByteArray>& row, int i)
{
    return i >= 0 && i < row.size() ? row[i] : QByteArray();
}

// Writes one slot without shifting its neighbours. For slot 2 of width 4 the bytes are 8 to 11: a
// field of 8 bytes is first padded to 12, and the value is padded or cut to exactly 4. A missing
// column is skipped.
void putSlot(QList<QByteArray>& row, int column, int slot, int width, const QByteArray& value)
{
    if (column < 0 || column >= row.size())
        return;
    QByteArray& field = row[column];
    const qsizetype from = qsizetype(slot) * width;
    if (field.size() < from + width)
        field = field.leftJustified(from + width, ' ');
    field.replace(from, width, value.leftJustified(width, ' ', true));
}

} // namespace

// The index is not checked and must be 0 to 5.
TForm1CopyNorma::Rows& TForm1CopyNorma::UkrupGroup(Buffer& b, int i)
{
    Rows* groups[6] = {&b.Limit, &b.NcsCenaNb, &b.NcsNb, &b.Oborud, &b.Prochie, &b.ResDeltK};
    return *groups[i];
}

const TForm1CopyNorma::Rows& TForm1CopyNorma::UkrupGroup(const Buffer& b, int i)
{
    // The cast only lets both overloads share one table of groups; nothing is written, and the
    // result is const again.
    return UkrupGroup(const_cast<Buffer&>(b), i);
}

// Kod, BaseDir, RashCount, RashWidth and SostavRabot are not reset. CopyNorma sets four of them
// before this call and relies on their being kept.
void TForm1CopyNorma::ClearCopyNorma(Buffer& b)
{
    for (Rows* r : {&b.OPoz, &b.NPoz, &b.RPozC, &b.ZPoz, &b.Zamena, &b.Resursy})
        *r = Rows();
    for (int i = 0; i < 6; ++i)
        UkrupGroup(b, i) = Rows();
    b.EdIzm.clear();
}

// The open base's folder wins; the stored install path serves only while the base has no folders.
QString TForm1CopyNorma::UkrupPath(const QString& fileName) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const NativePath folder =
        state.Base.HasFolders() ? state.Base.BaseFolder() : NativePath::fromStored(state.Install.PathNB);
    return folder.file(QStringLiteral("Ukrup\\") + fileName).str();
}

// Keeps the first row even if the key matches more. Count is set to 1, not raised, so ZPoz must be
// empty on entry, as it is after ClearCopyNorma.
bool TForm1CopyNorma::CopyCenaRow(dbf::Table& price, const Key& key, Buffer& buffer)
{
    Rows rows;
    keyrows::AddKeyRows(price, key, rows);
    if (rows.Count == 0)
        return false;
    buffer.ZPoz.Fields.append(rows.Fields.front());
    buffer.ZPoz.Values.append(rows.Values.front());
    buffer.ZPoz.Count = 1;
    return true;
}

bool TForm1CopyNorma::CopyUkrupFileRows(const QString& fileName, const Key& key, Rows& rows)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // This table may already be open in the program; then its rows are read there and the file is
    // not opened a second time.
    if (fileName.toLower() == u"oborud.dbf")
        if (dbf::Table* oborud = keyrows::OpenTable(state.OborudTable1)) {
            keyrows::AddKeyRows(*oborud, key, rows);
            return true;
        }
    // False from here on means the file is absent or would not open, and `rows` is unchanged.
    const QString path = UkrupPath(fileName);
    if (!QFileInfo::exists(path))
        return false;
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTP_IND");
    o.showError = 0;
    if (!OpenBase::OpenFile(t, path, o))
        return false;
    keyrows::AddKeyRows(*t, key, rows);
    WDbfFile().Close(t);
    return true;
}

// The result of each file is ignored on purpose of the loop: an absent file just leaves its group
// empty, and the copy still succeeds.
bool TForm1CopyNorma::CopyUkrupRows(const Key& key, Buffer& buffer)
{
    for (int i = 0; i < 6; ++i)
        CopyUkrupFileRows(QString::fromLatin1(kUkrupFiles[i]), key, UkrupGroup(buffer, i));
    return true;
}

bool TForm1CopyNorma::CopyNorma(const Key& key, Buffer& b)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* positions = keyrows::OpenTable(state.O_POZ_Table2);
    dbf::Table* parts = keyrows::OpenTable(state.R_POZ_C_Table);
    // Tested before the buffer is touched, so a refused copy leaves the previous one intact.
    if (!positions || !parts || !state.CommonDll)
        return false;
    // The number of resource slots in one row; the slot widths and lengths below depend on it.
    const int n = GetRashCount(*parts);
    const QByteArray rashName = GetRashFieldName(*parts);
    const int rashFieldWidth = parts->FindField(rashName) ? parts->FieldByName(rashName).Def().width : 0;
    b.Kod = TForm1KodNormativa(f).MakeKodNormativa({key.TIP, key.SBOR, key.TABL, key.POZ});
    b.BaseDir = state.Install.PathNB;
    b.RashCount = n;
    // Width of one slot: a field of 24 bytes with 6 slots gives 4. Without the field the width is
    // 0.
    b.RashWidth = rashFieldWidth / n;
    ClearCopyNorma(b);

    // Position rows А, Б, ... up to the first letter missing.
    QByteArray kodNaim;
    {
        // FindKey moves the current record, so the place is remembered here and restored after the
        // loop if it is still valid.
        const dbf::Bookmark mark = positions->GetBookmark();
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        const QList<QByteArray> k = keyrows::KeyValues(*positions, key);
        for (int i = 0; i < 32 && positions->FindKey(k + QList<QByteArray>{keyrows::RowLetter(i)}); ++i) {
            keyrows::AddRow(*positions, b.OPoz);
            // Only row "А" supplies the name code and the unit of measure; the rows after it are
            // just copied.
            if (i == 0) {
                if (dbf::Field* naim = positions->FindField("KOD_NAIM"))
                    kodNaim = keyrows::StoredValue(*naim);
                if (dbf::Field* kei = positions->FindField("KEI"))
                    b.EdIzm = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei->AsString());
            }
        }
        if (positions->BookmarkValid(mark))
            positions->GotoBookmark(mark);
    }
    // Name rows of the name code.
    if (dbf::Table* names = keyrows::OpenTable(state.N_POZ_Table); names && !kodNaim.isEmpty()) {
        TagScope tag(*names, QStringLiteral("KNR_IND"));
        for (int i = 0; i < 64 && names->FindKey({kodNaim, keyrows::RowLetter(i)}); ++i)
            keyrows::AddRow(*names, b.NPoz);
    }
    // The resource part, the packed fields at their slot widths.
    {
        // The lengths asked for are slots times slot width: 6 slots with a code width of 10 make
        // 60 bytes for KOD. SplitCopyNorma later cuts the fields by these offsets.
        const ResursPartLayout l = ResursPartLayout::Of(*parts, state.Install.TipNB);
        keyrows::AddKeyRows(*parts, key, b.RPozC);
        for (qsizetype r = 0; r < b.RPozC.Values.size(); ++r)
            for (qsizetype i = 0; i < b.RPozC.Fields[r].size(); ++i) {
                const QByteArray name = b.RPozC.Fields[r][i].toUpper();
                QByteArray& value = b.RPozC.Values[r][i];
                if (name == "KOD")
                    value = state.CommonDll->SetDlina(value, n * l.W);
                else if (name == rashName)
                    value = state.CommonDll->SetDlina(value, n * b.RashWidth);
                else if (name == "R_KEI")
                    value = state.CommonDll->SetDlina(value, n * ResursPartLayout::kKeiWidth);
            }
    }
    // The price row of the kind.
    const QByteArray kind = TForm1Normativ(f).PriceKind(key.TIP);
    // A kind that is not exactly one character has no price table, and ZPoz stays empty.
    if (dbf::Table* price = kind.size() == 1 ? TForm1Normativ(f).PriceTable(kind[0]) : nullptr)
        CopyCenaRow(*price, key, b);
    b.SostavRabot = TForm1TableNames::GetSostavRabotText(state.SOSTAV_Table.get(), key.TIP, key.SBOR, key.TABL,
                                                         CodePage::toOem(b.Kod.trimmed()));
    if (dbf::Table* history = keyrows::OpenTable(state.ZamenaTable))
        keyrows::AddKeyRows(*history, key, b.Zamena);
    // The index kPriceFileCount is one past the lettered price files, so this slot is a separate
    // table with its own group, Resursy.
    if (dbf::Table* book = keyrows::OpenTable(state.PriceTables[size_t(MainWindowState::kPriceFileCount)]))
        keyrows::AddKeyRows(*book, key, b.Resursy);
    // Depends on b.Kod, set at the top; for other codes the six groups stay empty from the
    // clearing.
    if (WResurs::IsKodU(b.Kod))
        CopyUkrupRows(key, b);
    return true;
}

void TForm1CopyNorma::CopyNorma1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(m_form);
    dbf::Table* t = keyrows::OpenTable(state.O_POZ_Table);
    // Bof and Eof together mean an empty table, which has no key to copy.
    if (!t || (t->Bof() && t->Eof()))
        return;
    // The key comes from O_POZ_Table, while CopyNorma searches through O_POZ_Table2, so the
    // searches are not run on the table of the current record.
    const Key key{t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                  t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString()};
    Buffer& b = copyPaste.CopyNormaBuffer;
    if (!CopyNorma(key, b))
        return;
    // The clipboard is changed only after the buffer was filled. The source norm's text is
    // preferred, and the position's own code is used when that text is blank.
    const QString src = TForm1PositionLookups(m_form).GetSrcNorm({key.TIP, key.SBOR, key.TABL, key.POZ});
    if (!src.trimmed().isEmpty())
        WMessage::CopyToClipboard(src);
    else
        TForm1KnigaServices::CopyTextToClipboard(b.Kod, true);
}

// Packs a resources into each row. Only the first slot of a source row is read, so the source
// should hold one resource per row, as SplitCopyNorma returns it. Seven rows of one key with a = 3
// become three rows holding 3, 3 and 1.
TForm1CopyNorma::Buffer TForm1CopyNorma::FillCopyNorma(const TCommonDLL& dll, const Buffer& source, int a, int kodWidth)
{
    if (source.RPozC.Values.isEmpty() || source.RPozC.Fields.isEmpty())
        return source;
    const Columns c = columnsOf(source.RPozC.Fields.front());
    // Without all four key columns rows cannot be grouped. The source goes back as it is, with its
    // old RashCount.
    if (!c.hasKey())
        return source;
    const int W = kodWidth;
    const int w = source.RashWidth;
    const int kw = ResursPartLayout::kKeiWidth;
    Buffer result = source;
    result.RPozC = Rows();
    auto keyOf = [&c](const QList<QByteArray>& row) {
        // The separator keeps "1", "23" apart from "12", "3".
        return at(row, c.tip) + '|' + at(row, c.sbor) + '|' + at(row, c.tabl) + '|' + at(row, c.poz);
    };
    // Places the source row in the first free slot of a built row of its key.
    auto place = [&](const QList<QByteArray>& src) {
        const QByteArray key = keyOf(src);
        for (qsizetype r = 0; r < result.RPozC.Values.size(); ++r) {
            QList<QByteArray>& row = result.RPozC.Values[r];
            // With no KOD column no slot can be tested, so place fails each time and every source
            // row gets a row of its own.
            if (keyOf(row) != key || c.kod < 0)
                continue;
            // Set to a full row's length first, because the loop below reads the byte at s * W for
            // each s up to a - 1.
            row[c.kod] = dll.SetDlina(row[c.kod], a * W);
            if (c.rash >= 0)
                row[c.rash] = dll.SetDlina(row[c.rash], a * w);
            if (c.kei >= 0)
                row[c.kei] = dll.SetDlina(row[c.kei], a * kw);
            for (int s = 0; s < a; ++s) {
                if (row[c.kod].at(qsizetype(s) * W) != ' ')
                    continue;
                putSlot(row, c.kod, s, W, at(src, c.kod).left(W));
                putSlot(row, c.rash, s, w, at(src, c.rash).left(w));
                putSlot(row, c.kei, s, kw, at(src, c.kei).left(kw));
                // ID_RES slots are given the same width as those of R_KEI.
                putSlot(row, c.id, s, kw, at(src, c.id).left(kw));
                return true;
            }
        }
        return false;
    };
    for (qsizetype r = 0; r < source.RPozC.Values.size(); ++r) {
        const QList<QByteArray>& src = source.RPozC.Values[r];
        if (place(src))
            continue;
        // No free slot for this key, so a new row is started. Its unpacked fields come from this
        // source row; those of later rows placed into it are not carried over.
        QList<QByteArray> row = src;
        if (c.kod >= 0)
            row[c.kod] = emptyKod(W).repeated(a);
        if (c.rash >= 0)
            row[c.rash] = emptyRash(w).repeated(a);
        if (c.kei >= 0)
            row[c.kei] = QByteArray("\x11\x11").repeated(a);
        if (c.id >= 0)
            row[c.id] = QByteArray("\x11\x11").repeated(a);
        result.RPozC.Fields.append(source.RPozC.Fields[r]);
        result.RPozC.Values.append(row);
        ++result.RPozC.Count;
        // The new row has only free slots, so this second call puts the resource into slot 0.
        place(src);
    }
    // RashWidth is left alone: the number of slots changes, not the width of one.
    result.RashCount = a;
    return result;
}

// With 3 slots of width 10, KOD is cut at bytes 0, 10 and 20; if the last slot is free, the row
// yields two. A buffer with one slot per row is returned as it is.
TForm1CopyNorma::Buffer TForm1CopyNorma::SplitCopyNorma(const Buffer& source, int kodWidth)
{
    if (source.RPozC.Values.isEmpty() || source.RashCount <= 1)
        return source;
    const int W = kodWidth;
    const int w = source.RashWidth;
    const int kw = ResursPartLayout::kKeiWidth;
    Buffer result = source;
    result.RPozC = Rows();
    for (qsizetype r = 0; r < source.RPozC.Values.size(); ++r) {
        // Looked up for each row, since every row carries its own field list.
        const Columns c = columnsOf(source.RPozC.Fields[r]);
        const QList<QByteArray>& src = source.RPozC.Values[r];
        for (int s = 0; s < source.RashCount; ++s) {
            const QByteArray kod = ResursPartLayout::Slice(at(src, c.kod), s, W);
            // Free slots make no row, so a source row with nothing but free slots disappears from
            // the result.
            if (c.kod < 0 || ResursPartLayout::IsFree(kod))
                continue;
            // The copy repeats the key and the other unpacked fields in each row made from this
            // one.
            QList<QByteArray> row = src;
            row[c.kod] = kod;
            if (c.rash >= 0)
                row[c.rash] = ResursPartLayout::Slice(src[c.rash], s, w);
            if (c.kei >= 0)
                row[c.kei] = ResursPartLayout::Slice(src[c.kei], s, kw);
            if (c.id >= 0)
                row[c.id] = ResursPartLayout::Slice(src[c.id], s, kw);
            result.RPozC.Fields.append(source.RPozC.Fields[r]);
            result.RPozC.Values.append(row);
            ++result.RPozC.Count;
        }
    }
    result.RashCount = 1;
    return result;
}
