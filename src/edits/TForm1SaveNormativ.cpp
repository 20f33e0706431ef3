/*
 * Saves a position's attributes into its first row, renumbers its contents group when the order
 * number calls for it, and then copies the attributes to the continuation rows, all in one write
 * guard. The first row has to be posted before RenumberPoryadok runs, because that method reads
 * the node, the key and the new number back from the table. Renumbering moves the cursor, so the
 * first row is looked up again before the copy and once more for the caller. PoryadokNumber is the
 * common reading of stored numbers for the save, the sort and the renumbering.
 */
#include "edits/TForm1SaveNormativ.h"

#include "basefiles/TForm1CenaWriter.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1Attributes.h"
#include "edits/TForm1SourceKod.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/TagScope.h"

#include "core/ContinuedName.h"
#include "core/TWriteGuard.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <algorithm>
#include <map>

namespace {

// A number as PORYADOK stores it: zero-padded to the width; a number too
// long for it becomes the largest that fits.
QByteArray paddedNumber(qint64 n, int width)
{
    // In a field of width 5, 12 becomes "00012" and 123456 becomes "99999".
    QByteArray text = QByteArray::number(n);
    if (text.size() > width)
        text = QByteArray(width, '9');
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), '0'));
    return text;
}

} // namespace

// Reads up to the first non-digit: " 0012a" gives 12, a blank field 0. The bound on n lets in at
// most nine significant digits, so the result, 999999999 at most, fits an int.
int TForm1SaveNormativ::PoryadokNumber(QByteArrayView stored)
{
    const QByteArray t = stored.toByteArray().trimmed();
    qint64 n = 0;
    for (qsizetype i = 0; i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (t[i] - '0');
    return int(n);
}

// Comparing as numbers puts "9" before "00010", which a text comparison would reverse. The key
// breaks ties, so the order does not depend on how the rows were read.
std::vector<KnigaState::stTSTP> TForm1SaveNormativ::SortTstpByPoryadok(std::vector<KnigaState::stTSTP> list)
{
    std::stable_sort(list.begin(), list.end(), [](const KnigaState::stTSTP& a, const KnigaState::stTSTP& b) {
        const int na = PoryadokNumber(a.Text1.toLatin1()), nb = PoryadokNumber(b.Text1.toLatin1());
        if (na != nb)
            return na < nb;
        return std::tie(a.TIP, a.SBOR, a.TABL, a.POZ) < std::tie(b.TIP, b.SBOR, b.TABL, b.POZ);
    });
    return list;
}

bool TForm1SaveNormativ::SaveNormativ(dbf::Table& table, const PositionKey& key, bool& renumbered, bool renumber,
                                      const Attributes& values)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    const TForm1CenaWriter writer(m_form);
    const QByteArray kind = writer.KindOf(tip);
    const QList<QByteArray> firstRow = {KeyBytes(tip, 0, 1), sbor, tabl, poz,
                                        PartOf<MainWindowState>(m_form).RowLetterFirst};
    // Kept apart from the caller's flag, which is set only after the guard has succeeded; a save
    // that was rolled back must not report a renumbering.
    bool renumberedHere = false;
    const bool ok = TWriteGuard::Run(ui::applicationTitle(), [&] {
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        TagScope tag(table, QStringLiteral("TSTPR_IND"));
        // Without a first row the guard ends normally: nothing is written, the change count stays,
        // and the result is still true.
        if (!table.FindKey(firstRow))
            return;
        table.Edit();
        try {
            if (dbf::Field* f = table.FindField("RED"))
                f->SetAsString(writer.PackFieldText(values.red, 2 * f->Size()));
            if (dbf::Field* f = table.FindField("RED_FGU_W"))
                f->SetAsText(values.redFguW, dbf::TextCodec::Ansi);

            QString src = values.srcNorm, alt = values.altNorm;
            dbf::Field* srcField = table.FindField("SRC_NORM");
            dbf::Field* altField = table.FindField("ALT_NORM");
            // With the mandatory mode on, typed codes are kept and only empty ones are generated.
            // The source code comes first because the alternative one is built from it; if the
            // source stays empty, so does the alternative, rather than holding a bare series
            // prefix.
            if (m_mode) {
                if (altField) {
                    TForm1SourceKod codes(m_form, m_mode);
                    const QString code = TForm1KodNormativa(m_form).MakeKodNormativa(key).trimmed();
                    const QString& type = state.Install.TipNB;
                    if (srcField) {
                        if (src.isEmpty())
                            src = codes.MakeSourceKod(code, type, state.Install.KodAlter).trimmed();
                        srcField->SetAsString(CodePage::toOem(src));
                    }
                    if (alt.isEmpty() && !src.isEmpty())
                        alt = codes.JoinAltKodAndName(code, TForm1SourceKod::EditionNumber(values.red), type, src);
                    altField->SetAsString(CodePage::toOem(alt));
                }
            } else {
                if (altField)
                    altField->SetAsString(CodePage::toOem(alt));
                if (srcField)
                    srcField->SetAsString(CodePage::toOem(src));
            }

            // A position moving back is stored one place further, since its old place closes up
            // behind it. Moving 2 to 4 among five positions stores 5; the old 5 is raised to 6,
            // and the order 1, 3, 4, self, 6 is renumbered so that self gets 4. Moving 4 to 2
            // stores 2 as typed and pushes the old 2 and 3 back.
            int oldNumber = 0, newNumber = 0;
            dbf::Field* poryadok = table.FindField("PORYADOK");
            const bool numbered = poryadok && values.poryadok > 0;
            if (numbered) {
                const int w = poryadok->Size();
                oldNumber = PoryadokNumber(poryadok->Bytes());
                const qint64 number =
                    values.poryadok > oldNumber && !renumber ? qint64(values.poryadok) + 1 : qint64(values.poryadok);
                poryadok->SetAsString(paddedNumber(number, w));
                // Read back from the field, because a number too long for it was cut down to all
                // nines and the group must be compared with what is really stored.
                newNumber = PoryadokNumber(poryadok->Bytes());
            }

            if (kind == "c" && table.FindField("NP0") && table.FindField("NP1")) {
                dbf::Field& np0 = table.FieldByName("NP0");
                const QString number = values.np0.trimmed().isEmpty() ? QStringLiteral("999999") : values.np0;
                np0.SetAsString(writer.PadAndUpacks(number, 2 * np0.Size()));
                table.FieldByName("NP1").SetAsString(CodePage::toOem(values.np1));
            }
            // An unset value leaves the field alone, while an empty one clears it. Outside GESN
            // bases, codes under letters that pass neither check are brought to exactly 14
            // characters, filled with zeros on the right or cut.
            if (dbf::Field* f = values.kodOkp ? table.FindField("KOD_OKP") : nullptr) {
                QString kodOkp = *values.kodOkp;
                if (kodOkp.isEmpty()) {
                    f->SetAsString({});
                } else {
                    const QString letter = CodePage::fromOem(KeyBytes(table.FieldByName("TIP").Bytes(), 0, 1));
                    if (!WNormBaseInfo::IsGesn(state.Install.TipNB) && !WResurs::IsMashina(letter) &&
                        !WResurs::IsKodGroupE(letter))
                        kodOkp = kodOkp.leftJustified(14, u'0', true);
                    f->SetAsString(writer.PackFieldText(kodOkp, 2 * f->Size()));
                }
            }
            table.Post();

            if (numbered && (newNumber != oldNumber || renumber)) {
                renumberedHere = true;
                RenumberPoryadok(table, newNumber);
            }
        } catch (...) {
            // The failure may come after the post, when no edit is open to cancel. Rethrowing is
            // what makes the guard undo the rows already posted.
            if (table.State() == dbf::DataSetState::Edit)
                table.Cancel();
            throw;
        }
        if (!table.FindKey(firstRow))
            return;
        TForm1Attributes::CopyAttributesToOtherRost(m_form, {firstRow[0], firstRow[1], firstRow[2], firstRow[3]});
        ++state.ChangeCount;
    });
    if (ok && renumberedHere)
        renumbered = true;
    if (ok)
        table.FindKey(firstRow);
    return ok;
}

// Works in two passes: the first reads the whole group and ranks its first rows, the second writes
// the ranks to every row of each position. The table must stand on the position's first row, with
// its new number already posted.
void TForm1SaveNormativ::RenumberPoryadok(dbf::Table& table, int newNumber)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const dbf::Field* dedField = table.FindField("DED");
    dbf::Field* poryadok = table.FindField("PORYADOK");
    if (!dedField || !poryadok)
        return;
    const QByteArray ded = table.FieldByName("DED").AsString();
    if (ded.isEmpty())
        return;
    // Taken before the tag and range change, since both move the cursor off the position.
    const QByteArray tip = table.FieldByName("TIP").AsString(), sbor = table.FieldByName("SBOR").AsString(),
                     tabl = table.FieldByName("TABL").AsString(), poz = table.FieldByName("POZ").AsString();
    const int w = poryadok->Size();
    const int pi = poryadok->Index();
    const int ti = table.FieldByName("TIP").Index(), si = table.FieldByName("SBOR").Index(),
              tbi = table.FieldByName("TABL").Index(), zi = table.FieldByName("POZ").Index(),
              ri = table.FieldByName("ROST").Index();

    TagScope tag(table, QStringLiteral("DEDR_IND"));
    struct Row {
        quint32 recNo;
        QByteArray key;
        QByteArray stored;
        qint64 number;
    };
    std::vector<Row> rows;
    std::vector<KnigaState::stTSTP> list;
    // The zero byte between the parts keeps different keys from running together, as "1" + "23"
    // and "12" + "3" would.
    const QByteArray self = tip + '\0' + sbor + '\0' + tabl + '\0' + poz;
    // Every row of the node's positions: names run on past "Я" to "я".
    table.SetRange({ded, state.RowLetterFirst}, {ded, growth::Letter(growth::kLetterCount - 1)});
    try {
        for (table.First(); !table.Eof(); table.Next()) {
            const QByteArray t = table.Fields(ti)->AsString(), s = table.Fields(si)->AsString(),
                             b = table.Fields(tbi)->AsString(), p = table.Fields(zi)->AsString();
            const QByteArray key = t + '\0' + s + '\0' + b + '\0' + p;
            const QByteArray stored = table.Fields(pi)->AsString();
            qint64 n = PoryadokNumber(stored);
            // Makes room for the saved position: with newNumber 3, another position holding 3
            // counts as 4 and sorts after it. Only the number in memory is raised here.
            if (key != self && n >= newNumber)
                ++n;
            rows.push_back({table.RecNo(), key, stored, n});
            // Only first rows are ranked, so a position with several continuation rows takes one
            // place, not several.
            if (table.Fields(ri)->Bytes() == state.RowLetterFirst)
                list.push_back({t, s, b, p, QString::number(n), {}});
        }
        list = SortTstpByPoryadok(std::move(list));
        std::map<QByteArray, qint64> numbers;
        for (size_t i = 0; i < list.size(); ++i) {
            const KnigaState::stTSTP& e = list[i];
            numbers.emplace(e.TIP + '\0' + e.SBOR + '\0' + e.TABL + '\0' + e.POZ, qint64(i + 1));
        }
        for (const Row& r : rows) {
            const auto found = numbers.find(r.key);
            if (found == numbers.end() && r.number == PoryadokNumber(r.stored))
                continue; // a row without its first row in the group keeps a number not raised
            // A position ranked through its first row gets its place in the list; rows without one
            // take their raised number.
            const QByteArray target = paddedNumber(found != numbers.end() ? found->second : r.number, w);
            // The bytes are compared, not the numbers, so an unpadded "3" is still rewritten as
            // "00003" in a field of width 5.
            if (target == r.stored)
                continue;
            table.GotoBookmark(dbf::Bookmark{r.recNo});
            table.Edit();
            table.Fields(pi)->SetAsString(target);
            table.Post();
        }
    } catch (...) {
        if (table.State() == dbf::DataSetState::Edit)
            table.Cancel();
        // The range is lifted on failure as well, or the caller's table would go on showing only
        // this group.
        table.CancelRange();
        throw;
    }
    table.CancelRange();
}
