/*
 * Writes a copied norm into the open base under a chosen code. PasteNormativ settles the code, its
 * key and the reference position, then hands them to write inside one RunCommand. There the old
 * rows of the key are deleted, the buffer's copy is rekeyed and repacked to the open base's
 * layout, the name code is found or made, and the rows go table by table. Renumbering the section
 * and opening closed resources come last, because they work on rows already written. An exception
 * from a step fails the command, and PasteNormativ then puts the change count back.
 */
#include "copypaste/TForm1PasteNorma.h"

#include "attributes/TGetEmkosti.h"
#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/ContentsKeys.h"
#include "contents/TForm1Oglavl.h"
#include "contents/WKnigaID.h"
#include "copypaste/ClosedRates.h"
#include "copypaste/KeyRows.h"
#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1DeletePositions.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "domain/TSostavText.h"
#include "domain/WNameDictionary.h"
#include "edits/TForm1Attributes.h"
#include "edits/TForm1SourceKod.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "openbase/TForm1User.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1TableNames.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

const QString kPasteCaption = QStringLiteral("Вставить расценку/ресурс");
const QByteArray kNoName("\xFE\xFE\xFE");

// A name value of the buffer's field `from` for the table's field `to`:
// NAIM holds OEM, NAIM_W Windows text.
QByteArray convertName(const QByteArray& value, const QByteArray& from, const QByteArray& to)
{
    // With only two name fields, a differing pair leaves two directions. Both pass through
    // Unicode, so the bytes are never copied across code pages.
    if (from == to)
        return value;
    if (to == "NAIM_W")
        return CodePage::toAnsi(CodePage::fromOem(value));
    return CodePage::toOem(CodePage::fromAnsi(value));
}

// The name field of a table: NAIM_W when it has it, else NAIM; empty for none.
QByteArray nameField(dbf::Table& t)
{
    // NAIM_W wins when the table has both, so comparisons in FindKodNaimForPaste use a single
    // field and code page.
    if (t.FindField("NAIM_W"))
        return "NAIM_W";
    return t.FindField("NAIM") ? QByteArray("NAIM") : QByteArray();
}

// Skips a field the table lacks. The row writers rely on this: a buffer from a base with more
// fields is written without checking each one first.
void setField(dbf::Table& t, const QByteArray& name, const QByteArray& value)
{
    if (dbf::Field* f = t.FindField(QLatin1StringView(name)))
        f->SetAsString(value);
}

// A name value of the buffer's field `from` into each name field the table
// has, in that field's code page.
void setName(dbf::Table& t, const QByteArray& from, const QByteArray& value)
{
    // Fills both fields when the table has both, so they agree. A value from NAIM_W goes into
    // NAIM_W unchanged and into NAIM as OEM.
    for (const char* to : {"NAIM_W", "NAIM"})
        if (t.FindField(QLatin1StringView(to)))
            setField(t, to, convertName(value, from, to));
}

} // namespace

// The key is assigned only when the code parses; on failure the caller's key stays as it was. An
// empty TipNB is passed on as a zero character.
bool TForm1PasteNorma::parse(const QString& kod, bool messages, Key& key) const
{
    const char kind = m_state.Install.TipNB.isEmpty() ? '\0' : m_state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    const bool good = TForm1KodNormativa(m_form).ParseKod(kod, kind, messages, parts);
    if (good)
        key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
    return good;
}

QString TForm1PasteNorma::GetNextFreeKod(const QString& code) const
{
    if (!m_state.CommonDll)
        return code;
    return TGetEmkosti(*m_state.CommonDll).GetNextFreeKod(m_state.Install.PathNB, m_state.Install.TipNB, code);
}

bool TForm1PasteNorma::fromOtherBase(const Buffer& buffer) const
{
    // Paths that differ only in case count as the same base. The answer decides whether a copied
    // DED is kept and whether the resources of a rate are opened.
    return buffer.BaseDir.compare(m_state.Install.PathNB, Qt::CaseInsensitive) != 0;
}

// Works in two passes: the name of the first row finds candidate codes through NR_IND, then the
// complete row set of each candidate is compared through KNR_IND. The first name alone is not
// enough, since two dictionary entries may begin alike and differ in later rows.
int TForm1PasteNorma::FindKodNaimForPaste(dbf::Table& names, const Buffer& copy, QByteArray& kodNaim) const
{
    if (copy.NPoz.Values.isEmpty()) {
        kodNaim = kNoName;
        return 0;
    }
    // Throws instead of handing back an empty code, so no name or position row is ever written
    // with a blank KOD_NAIM from here.
    auto newCode = [&] {
        int start = 1;
        kodNaim = m_state.CommonDll ? WNameDictionary::NewKodNaim(names, *m_state.CommonDll, start) : QByteArray();
        if (kodNaim.isEmpty())
            throw std::runtime_error("Нет свободного кода наименования в словаре наименований.");
        return 1;
    };
    const QByteArray first = keyrows::RowLetter(0);
    const QByteArray target = nameField(names);
    // The name of row А and the field it came from.
    QByteArray text, from;
    // Stops at the first row with the first letter that carries a name field. The field name is
    // kept with the text because it tells the code page.
    for (qsizetype r = 0; r < copy.NPoz.Values.size() && from.isEmpty(); ++r) {
        if (kniga::chopBlanks(keyrows::Value(copy.NPoz, int(r), "ROST")) != first)
            continue;
        for (qsizetype i = 0; i < copy.NPoz.Fields[r].size(); ++i) {
            const QByteArray n = copy.NPoz.Fields[r][i].toUpper();
            if (n == "NAIM" || n == "NAIM_W") {
                from = n;
                text = copy.NPoz.Values[r][i];
                break;
            }
        }
    }
    // Without a first-row name, or without a name field in the table, nothing can be compared, so
    // the name is treated as new.
    if (from.isEmpty() || target.isEmpty())
        return newCode();
    const int width = names.FieldByName(QLatin1StringView(target)).Def().width;
    const QByteArray name = kniga::chopBlanks(convertName(text, from, target));

    // The codes whose row А holds the name.
    QList<QByteArray> candidates;
    {
        // The index bound needs the exact field width, so the name is padded or cut to it: at
        // width 5, "ab" becomes "ab" plus three blanks and "abcdefg" becomes "abcde".
        TagScope tag(names, QStringLiteral("NR_IND"));
        const QByteArray bound = name.leftJustified(width, ' ', true);
        names.SetRange({bound, first}, {bound, first});
        // The codes are collected first and the range dropped before any is checked, because the
        // check puts another tag and range on the same table.
        for (names.First(); !names.Eof(); names.Next())
            candidates.append(keyrows::StoredValue(names.FieldByName("KOD_NAIM")));
        names.CancelRange();
    }
    for (const QByteArray& candidate : candidates) {
        TagScope tag(names, QStringLiteral("KNR_IND"));
        // Letters 0 to 31 span up to 32 continuation rows of one code.
        names.SetRange({candidate, keyrows::RowLetter(0)}, {candidate, keyrows::RowLetter(31)});
        QList<QPair<QByteArray, QByteArray>> rows; // ROST, name
        for (names.First(); !names.Eof(); names.Next())
            rows.append(
                {names.FieldByName("ROST").AsString(), names.FieldByName(QLatin1StringView(target)).AsString()});
        names.CancelRange();
        // The loop below only asks whether each buffer row occurs in the candidate. The equal
        // count keeps out longer entries: two buffer rows found among three stored ones are not
        // the same name.
        if (rows.size() != copy.NPoz.Values.size())
            continue;
        bool all = true;
        for (qsizetype r = 0; r < copy.NPoz.Values.size() && all; ++r) {
            const QByteArray rost = kniga::chopBlanks(keyrows::Value(copy.NPoz, int(r), "ROST"));
            QByteArray value, field;
            for (qsizetype i = 0; i < copy.NPoz.Fields[r].size(); ++i) {
                const QByteArray n = copy.NPoz.Fields[r][i].toUpper();
                if (n == "NAIM" || n == "NAIM_W") {
                    field = n;
                    value = copy.NPoz.Values[r][i];
                }
            }
            const QByteArray wanted = kniga::chopBlanks(convertName(value, field, target));
            // Rows are matched by letter and text, not by position in the list. Trailing padding
            // is chopped on both sides, so fields of different width can still agree.
            all = std::any_of(rows.begin(), rows.end(), [&](const QPair<QByteArray, QByteArray>& row) {
                return kniga::chopBlanks(row.first) == rost && kniga::chopBlanks(row.second) == wanted;
            });
        }
        if (all) {
            kodNaim = candidate;
            return 2;
        }
    }
    // Reached when no candidate matched in full, even if some share the first row.
    return newCode();
}

// Name rows have no position key to replace; they are tied to the position only through KOD_NAIM,
// so the same kodNaim must go into the position rows.
void TForm1PasteNorma::writeNames(dbf::Table& names, const Rows& rows, const QByteArray& kodNaim)
{
    for (qsizetype r = 0; r < rows.Values.size(); ++r) {
        names.Append();
        for (qsizetype i = 0; i < rows.Fields[r].size(); ++i) {
            const QByteArray n = rows.Fields[r][i].toUpper();
            if (n == "KOD_NAIM")
                setField(names, n, kodNaim);
            else if (n == "NAIM" || n == "NAIM_W")
                setName(names, n, rows.Values[r][i]);
            else
                setField(names, rows.Fields[r][i], rows.Values[r][i]);
        }
        PostOrCancel(names);
    }
}

// The key fields are taken from the key and not from the row, so buffer groups written here need
// no SetKey beforehand. Field names are compared in upper case.
void TForm1PasteNorma::writeRows(dbf::Table& t, const Rows& rows, const Key& key)
{
    for (qsizetype r = 0; r < rows.Values.size(); ++r) {
        t.Append();
        for (qsizetype i = 0; i < rows.Fields[r].size(); ++i) {
            const QByteArray& n = rows.Fields[r][i];
            const QByteArray u = n.toUpper();
            setField(t, n,
                     u == "TIP"    ? key.TIP
                     : u == "SBOR" ? key.SBOR
                     : u == "TABL" ? key.TABL
                     : u == "POZ"  ? key.POZ
                                   : rows.Values[r][i]);
        }
        PostOrCancel(t);
    }
}

// Expects rows already packed to n resources each and already carrying the new key: unlike
// writeRows, it copies the key fields as they stand in the buffer.
void TForm1PasteNorma::writeResursRows(const Buffer& copy, int n)
{
    dbf::Table& parts = *m_state.R_POZ_C_Table;
    const ResursPartLayout l = ResursPartLayout::Of(parts, m_state.Install.TipNB);
    const QByteArray rashName = GetRashFieldName(parts);
    // The width of one consumption value inside the packed field: 60 characters at n = 6 give 10,
    // and SetDlina is then asked for 6 * 10. If the table has no such field the slot is 0 and
    // setField skips the value.
    const int slot = parts.FindField(rashName) ? parts.FieldByName(rashName).Def().width / n : 0;
    const TCommonDLL& dll = *m_state.CommonDll;
    for (qsizetype r = 0; r < copy.RPozC.Values.size(); ++r) {
        parts.Append();
        for (qsizetype i = 0; i < copy.RPozC.Fields[r].size(); ++i) {
            const QByteArray& name = copy.RPozC.Fields[r][i];
            const QByteArray u = name.toUpper();
            const QByteArray& value = copy.RPozC.Values[r][i];
            // Packed fields are brought to the length for n resources in the open base's widths,
            // since the buffer may come from a base with other widths.
            if (u == "KOD")
                setField(parts, u, dll.SetDlina(value, n * l.W));
            else if (u == rashName || keyrows::IsRashName(u))
                setField(parts, rashName, dll.SetDlina(value, n * slot));
            else if (u == "R_KEI" || u == "ID_RES")
                setField(parts, u, dll.SetDlina(value, n * ResursPartLayout::kKeiWidth));
            else
                setField(parts, name, value);
        }
        PostOrCancel(parts);
    }
}

// Group i of the buffer belongs to file i of kUkrupFiles, so both must keep the same order.
void TForm1PasteNorma::pasteUkrupRows(const Key& key, const Buffer& copy)
{
    TForm1CopyNorma files(m_form);
    for (int i = 0; i < 6; ++i) {
        const Rows& rows = TForm1CopyNorma::UkrupGroup(copy, i);
        if (rows.Values.isEmpty())
            continue;
        const QString name = QString::fromLatin1(TForm1CopyNorma::kUkrupFiles[i]);
        // Prefers the table the form already holds. If it cannot be opened, the file is taken by
        // its path like the others.
        if (name == u"oborud.dbf")
            if (dbf::Table* oborud = keyrows::OpenTable(m_state.OborudTable1)) {
                writeRows(*oborud, rows, key);
                continue;
            }
        const QString path = files.UkrupPath(name);
        // A file that is absent or does not open is passed over without a message; the rest of the
        // paste goes on.
        if (!QFileInfo::exists(path))
            continue;
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.showError = 0;
        if (!OpenBase::OpenFile(t, path, o))
            continue;
        // The table is local to this loop and has to be closed on failure as well. The exception
        // is thrown on so that the whole command fails.
        try {
            writeRows(*t, rows, key);
        } catch (...) {
            WDbfFile().Close(t);
            throw;
        }
        WDbfFile().Close(t);
    }
}

void TForm1PasteNorma::pasteSostavRabot(const QString& kod, const Key& key, const QString& text)
{
    dbf::Table* sostav = keyrows::OpenTable(m_state.SOSTAV_Table);
    if (!sostav || text.trimmed().isEmpty())
        return;
    // An existing composition is left alone. The lookup takes the code in OEM, while WriteRaszenka
    // gets it as text.
    const QString present =
        TForm1TableNames::GetSostavRabotText(sostav, key.TIP, key.SBOR, key.TABL, CodePage::toOem(kod.trimmed()));
    if (!present.trimmed().isEmpty())
        return;
    TSostavText::WriteRaszenka(*sostav, text, sostav->FindField("NORM") != nullptr, kod.trimmed(), key.TIP, key.SBOR,
                               key.TABL);
}

// Takes copy by value because it is rekeyed and repacked here. buffer stays untouched and still
// tells the source base and the source code, which later steps ask for.
void TForm1PasteNorma::write(Buffer copy, const Buffer& buffer, const QString& kod, const Key& key,
                             const Key& reference)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table& positions = *state.O_POZ_Table2;
    // Both measures belong to the open base, not to the buffer; the repacking below converts
    // towards them.
    const int n = GetRashCount(*state.R_POZ_C_Table);
    const int kodWidth = ResursPartLayout::Of(*state.R_POZ_C_Table, state.Install.TipNB).W;
    const bool other = fromOtherBase(buffer);

    // Must precede the appends: it removes by key, so later it would take the new rows as well. It
    // also lets a paste into an existing code replace the position instead of doubling it.
    TForm1DeletePositions(f, m_view, m_controls).DeletePositionFromNB(key, true);
    keyrows::SetKey(copy.OPoz, key);
    keyrows::SetKey(copy.NPoz, key);
    // Only the two mismatched layouts need repacking. With 1 and 1 or 6 and 6 the rows stay as
    // copied.
    if (copy.RashCount == 1 && n == 6)
        copy = TForm1CopyNorma::FillCopyNorma(*state.CommonDll, copy, 6, kodWidth);
    else if (copy.RashCount == 6 && n == 1)
        copy = TForm1CopyNorma::SplitCopyNorma(copy, kodWidth);
    // Set on the repacked buffer, whose resource rows were rebuilt. writeResursRows and the price
    // loop copy key fields straight from these rows, so without this they would store the old key.
    keyrows::SetKey(copy.RPozC, key);
    keyrows::SetKey(copy.ZPoz, key);
    keyrows::SetKey(copy.Zamena, key);

    // The name rows.
    QByteArray kodNaim = kNoName;
    // When the names table does not open, kodNaim keeps FE FE FE. Answer 2 writes no name rows:
    // the position just shares the code already in the dictionary.
    if (dbf::Table* names = keyrows::OpenTable(state.N_POZ_Table))
        if (FindKodNaimForPaste(*names, copy, kodNaim) == 1)
            writeNames(*names, copy.NPoz, kodNaim);

    // The texts derived for the new code.
    QString red;
    // RED is stored packed, and the unpacking is asked for twice the field's width, for example 10
    // for a field of 5. Only the first position row is read.
    if (dbf::Field* redField = positions.FindField("RED"); redField && !copy.OPoz.Values.isEmpty())
        red =
            CodePage::fromOem(state.CommonDll->Upacks_r(keyrows::Value(copy.OPoz, 0, "RED"), 2 * redField->Def().width))
                .trimmed();
    TForm1SourceKod sourceCodes(f, m_view.isChecked(QStringLiteral("ObyazatelAttributModeItem1")));
    // Source and alternative codes are derived from the new code, because the copied ones describe
    // the old one. If src comes out empty, alt is empty too and both fields are written blank.
    const QString src = sourceCodes.MakeSourceKod(kod, state.Install.TipNB, state.Install.KodAlter).trimmed();
    const QString alt = src.isEmpty() ? QString()
                                      : sourceCodes.JoinAltKodAndName(kod, TForm1SourceKod::EditionNumber(red),
                                                                      state.Install.TipNB, src);
    // The order number and the node of the reference position.
    QByteArray order, ded;
    const bool hasOrder = state.O_POZ_Table->FindField("PORYADOK") != nullptr;
    bool referenceFound = false;
    // The reference is blank when no question was asked, when the buffer's own code was proposed,
    // or when nothing was selected; then the order number starts from 0.
    if (!kniga::chopBlanks(reference.TIP).isEmpty()) {
        TagScope tag(positions, QStringLiteral("TSTPR_IND"));
        // The index also covers the row letter, so adding the first letter finds the first row of
        // the position.
        if (positions.FindKey(keyrows::KeyValues(positions, reference) + QList<QByteArray>{state.RowLetterFirst})) {
            referenceFound = true;
            if (dbf::Field* p = positions.FindField("PORYADOK"))
                order = p->AsString();
            if (dbf::Field* d = positions.FindField("DED"))
                ded = d->AsString();
        }
    }
    // Falls back to the node of the list's current row, so that a section can still be renumbered
    // at the end. Bof and Eof together mean an empty list, which has no row to read.
    if (!referenceFound && state.O_POZ_Table->FindField("DED") &&
        !(state.O_POZ_Table->Bof() && state.O_POZ_Table->Eof()))
        ded = state.O_POZ_Table->FieldByName("DED").AsString();
    if (hasOrder) {
        int number = 0;
        // Takes the leading digits only and pads again to the field width. At width 4, "12a" gives
        // "0012" and an empty value gives "0000". The pasted rows thus start with the reference's
        // own number, and RefreshPoryadok sorts out the section later.
        for (const char c : kniga::chopBlanks(order).trimmed()) {
            if (c < '0' || c > '9')
                break;
            number = number * 10 + (c - '0');
        }
        order = QByteArray::number(number).rightJustified(state.O_POZ_Table->FieldByName("PORYADOK").Def().width, '0');
    }

    // The position rows.
    const QByteArray kei = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), copy.EdIzm);
    // Fields bound to the base or the code are replaced: name code, unit code, order number,
    // source texts. The unit is looked up by its text, as its code may differ between bases. DED
    // is kept only from a buffer of this same base.
    for (qsizetype r = 0; r < copy.OPoz.Values.size(); ++r) {
        positions.Append();
        for (qsizetype i = 0; i < copy.OPoz.Fields[r].size(); ++i) {
            const QByteArray& name = copy.OPoz.Fields[r][i];
            const QByteArray u = name.toUpper();
            const QByteArray& value = copy.OPoz.Values[r][i];
            if (u == "KOD_NAIM")
                setField(positions, u, kodNaim);
            else if (u == "KEI")
                setField(positions, u, kei);
            else if (u == "DED")
                setField(positions, u, other ? QByteArray() : value);
            else if (u == "PORYADOK") {
                if (hasOrder)
                    setField(positions, u, order);
            } else if (u == "SRC_NORM")
                setField(positions, u, CodePage::toOem(src));
            else if (u == "ALT_NORM")
                setField(positions, u, CodePage::toOem(alt));
            else if (u == "NAIM" || u == "NAIM_W")
                setName(positions, u, value);
            else
                setField(positions, name, value);
        }
        PostOrCancel(positions);
    }

    writeResursRows(copy, n);

    // The price row of the new kind.
    const QByteArray kind = TForm1Normativ(f).PriceKind(key.TIP).toLower();
    // The kind follows the new key's TIP, so a norm pasted under another type gets its price in
    // that type's file. Anything but a single letter means no price row.
    if (dbf::Table* price = kind.size() == 1 ? TForm1Normativ(f).PriceTable(kind[0]) : nullptr)
        for (qsizetype r = 0; r < copy.ZPoz.Values.size(); ++r) {
            // AppendCenaRow creates the row for the key first; the buffer's values then go over
            // it, which is why ZPoz must already hold the new key.
            TForm1CenaWriter(f).AppendCenaRow(*price, {key.TIP, key.SBOR, key.TABL, key.POZ}, false);
            price->Edit();
            for (qsizetype i = 0; i < copy.ZPoz.Fields[r].size(); ++i)
                setField(*price, copy.ZPoz.Fields[r][i], copy.ZPoz.Values[r][i]);
            PostOrCancel(*price);
        }

    TForm1User(f, m_view).StampPositionChange({key.TIP, key.SBOR, key.TABL, key.POZ});
    pasteSostavRabot(kod, key, copy.SostavRabot);
    if (dbf::Table* history = keyrows::OpenTable(state.ZamenaTable))
        writeRows(*history, copy.Zamena, key);
    if (dbf::Table* book = keyrows::OpenTable(state.PriceTables[size_t(MainWindowState::kPriceFileCount)]))
        writeRows(*book, copy.Resursy, key);
    // Tests the code the norm was copied from, not the one it gets.
    if (WResurs::IsKodU(buffer.Kod))
        pasteUkrupRows(key, copy);
    // A refusal is turned into an exception; a plain return would let the command succeed with the
    // section not renumbered.
    if (!kniga::chopBlanks(ded).isEmpty() && !TForm1Oglavl(f, {}).RefreshPoryadok(positions, ded))
        throw std::runtime_error("Не удалось перенумеровать позиции раздела.");
    TForm1Attributes::CopyAttributesToOtherRost(f, {key.TIP, key.SBOR, key.TABL, key.POZ});

    // Resources of a rate from another base are opened; their regional prices go.
    const QString letter = CodePage::fromOem(key.TIP.left(1)).toUpper();
    const PositionKey rate(key.TIP, key.SBOR, key.TABL, key.POZ);
    // Stays null for a buffer of the same base and for types outside group E, which skips the
    // whole step. Regional prices are cleared only if OpenCloseNormaResurs answers true.
    ClosedRates* rates = other && WResurs::IsKodGroupE(letter) ? &m_ports.closedRates : nullptr;
    if (rates && rates->OpenCloseNormaResurs(rate)) {
        const char priceKind = letter == u"Ц" || letter == u"Б" ? 'z'
                               : letter == u"У"                 ? 'u'
                               : letter == u"Т"                 ? 't'
                                                                : 'e';
        if (dbf::Table* price = TForm1Normativ(f).PriceTable(priceKind))
            rates->ClearCenaRayon(*price, rate, QString());
    }
}

// Everything up to RunCommand only reads, so each early false leaves the base unchanged.
bool TForm1PasteNorma::PasteNormativ(const Buffer& buffer, bool askCode, bool proposeCurrent, const AskCode& ask)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& kniga = PartOf<KnigaState>(f);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(f);
    // write uses these three tables and the library without checking them again.
    if (!keyrows::OpenTable(state.O_POZ_Table) || !keyrows::OpenTable(state.O_POZ_Table2) ||
        !keyrows::OpenTable(state.R_POZ_C_Table) || !state.CommonDll)
        return false;
    QString kod;
    Key key, reference;
    if (askCode) {
        QString proposal;
        if (proposeCurrent) {
            // Page 1 takes the reference from the tree's selection, any other page from the list's
            // current row. An empty list or no selection leaves the reference blank, and the
            // buffer's code becomes the starting point.
            if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1) {
                if (kniga.KnigaID && kniga.KnigaID->IsActive() && kniga.KnigaID->Selected()) {
                    PositionKey selected;
                    QString caption;
                    proposal = kniga.KnigaID->GetSelected(selected, caption);
                    reference = {selected.tip, selected.sbor, selected.tabl, selected.poz};
                }
            } else if (dbf::Table* t = state.O_POZ_Table.get(); !(t->Bof() && t->Eof())) {
                reference = {t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                             t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString()};
                proposal = TForm1KodNormativa(f).MakeKodNormativa(
                    {reference.TIP, reference.SBOR, reference.TABL, reference.POZ});
            }
            if (proposal.trimmed().isEmpty())
                proposal = buffer.Kod;
            // Only this branch moves on to a free code. With proposeCurrent off, the buffer's code
            // is proposed as it is.
            proposal = GetNextFreeKod(proposal);
        } else {
            proposal = buffer.Kod;
            if (proposal.trimmed().isEmpty())
                return false;
        }
        // The dialog supplies both the code and its key, so parse is needed only in the branch
        // without a question.
        if (!ask || !ask(proposal, kod, key))
            return false;
        kod = kod.trimmed();
    } else {
        kod = buffer.Kod.trimmed();
        if (kod.isEmpty() || !parse(kod, false, key))
            return false;
    }
    // Saved because DeletePositionFromNB raises the count on its own. A paste must count once:
    // from 7 it ends at 8 when done, and at 7 again when it failed.
    const int32_t count = state.ChangeCount;
    const bool dictionary = copyPaste.DictionaryChanged;
    dbf::Table& list = *state.O_POZ_Table;
    list.DisableControls();
    const bool done = RunCommand(
        f, kPasteCaption, [&] { write(buffer, buffer, kod, key, reference); },
        CommandOptions().WithBoxCaption(state.ProgramTitle));
    state.ChangeCount = done ? count + 1 : count;
    // A failed paste must not clear a mark left by an earlier command.
    copyPaste.DictionaryChanged = done || dictionary;
    // Refreshed before the controls are enabled, so they show the list in its final state, also
    // after a failure.
    list.Refresh();
    list.EnableControls();
    // A paste without a question leaves the user where they were.
    if (done && askCode)
        m_ports.navigator.GotoKod(kod, 1);
    return done;
}

bool TForm1PasteNorma::PasteNorma1Click(const AskCode& ask)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(m_form);
    return PasteNormativ(copyPaste.CopyNormaBuffer, true, true, ask);
}
