/*
 * Serves the commands around the resource grid: correcting a name, copying consumptions and
 * prices, listing the collections that use a contents node's resources, and opening the extended
 * book. The grid commands read the lines held in PositionState, where grid row r is entry r - 1,
 * and name the norm by the record O_POZ_Table stands on. The collection search is a chain:
 * FindSborForResurs gathers pairs, SortKodSborResurs brings equal resources together, and
 * SpisokSborProtocol turns them into the text of the protocol file. After a completed search or a
 * visit to the book, RunAfterScroll is called on an active position table.
 */
#include "edits/TForm1ResursTools.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "contents/WKnigaID.h"
#include "core/CStr.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingDialogPort.h"
#include "edits/TForm1ResursCommands.h"
#include "edits/TForm1ResursOKP.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1ResursGrid.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

namespace {

const QString kResursGrid = QStringLiteral("StringGridResurs1");
const QString kNameCaption = QStringLiteral("Наименование ресурса");

// Joins the base folder from the settings, kept in stored form, with the relative place the schema
// gives for the table.
QString tablePath(const TForm1& f, schema::TableId id)
{
    return NativePath::fromStored(PartOf<MainWindowState>(f).Install.PathNB).file(schema::table(id).place.path).str();
}

QString withDecimalPoint(QString number, QChar point)
{
    // Str::FloatToStr text is taken to carry a point, so a locale that also uses one needs no
    // replacement.
    if (point != u'.')
        number.replace(u'.', point);
    return number;
}

} // namespace

std::optional<bool> TForm1ResursTools::NameBoxEditable(const QString& baseType, const QString& code)
{
    // A code of blanks counts as empty, so the box keeps its present state instead of turning
    // read-only.
    if (!WNormBaseInfo::IsMtsn(baseType) || code.trimmed().isEmpty())
        return std::nullopt;
    return WResurs::IsKodO(code.trimmed());
}

bool TForm1ResursTools::ResursNameMemo1Enter(int row, const QString& text)
{
    TForm1& f = m_form;
    PositionState& position = PartOf<PositionState>(f);
    MainWindowState& state = PartOf<MainWindowState>(f);
    // Grid row 0 is not a resource line: valid rows run from 1 to the number of entries, and row 1
    // reads entry 0.
    if (row < 1 || row > int(position.ResursRows.size()) || !state.O_POZ_Table.Active() || !state.MtsnTable.Active())
        return false;
    // Held by value, so the command below keeps working on the same line whatever happens to
    // ResursRows while it runs.
    const PositionRecords::RV rv = position.ResursRows[size_t(row - 1)];
    const QString name = WString::TrimCrLf(text.trimmed());
    dbf::Table& norms = *state.O_POZ_Table;
    const PositionKey norm = TForm1ResursWriter(f, m_view).NormKey(norms);
    // The grid's "П" is turned into "---", the same stored form TForm1ResursWriter::StoredRash
    // gives it.
    const QString rash = rv.RashodText == u"П" ? QStringLiteral("---") : rv.RashodText;
    const bool written = RunCommand(f, kNameCaption, [&] {
        // The same text goes in as old and new consumption, so the call carries a changed name and
        // no changed consumption. The identifier is converted to OEM, as the other callers of this
        // method do with a grid line's ID_RES.
        TForm1ResursOKP(f).WriteRashResursOKP(norm, {rv.TIP, rv.SBOR, rv.TABL, rv.POZ}, rash, rash, name,
                                              CodePage::toOem(rv.ID_RES));
    });
    // A command that did not write leaves the change counter alone, but the row and focus below
    // are restored in either case.
    if (written)
        ++state.ChangeCount;
    m_view.setCurrentRow(kResursGrid, row);
    m_view.setFocus(kResursGrid);
    return written;
}

QString TForm1ResursTools::RashAndCenaText(int top, int bottom, QChar decimalPoint) const
{
    const std::vector<PositionRecords::RV>& rows = PartOf<PositionState>(m_form).ResursRows;
    QString text;
    if (rows.empty())
        return text;
    // The selection is clipped at both ends: with top 0, bottom 9 and two resources, rows 1 and 2
    // are output, which are entries 0 and 1.
    for (int r = std::max(top, 1); r <= bottom && r <= int(rows.size()); ++r) {
        const PositionRecords::RV& rv = rows[size_t(r - 1)];
        text += withDecimalPoint(Str::FloatToStr(rv.Rashod, 20), decimalPoint) + u'\t' +
                withDecimalPoint(Str::FloatToStr(rv.Cena1, 20), decimalPoint) + u'\n';
    }
    return text;
}

void TForm1ResursTools::CopyRashAndCenaItem1Click(EditingDialogPort& dialogs)
{
    const auto [top, bottom] = m_view.selectedRows(kResursGrid);
    const QString text = RashAndCenaText(top, bottom, QLocale::system().decimalPoint().front());
    // With no resource lines in the selection the clipboard keeps what it had.
    if (!text.isEmpty())
        dialogs.setClipboardText(text);
}

// Sorts index keys instead of the pairs themselves, then copies the pairs out in key order. The
// resource code leads the key, so pairs of one resource become neighbours, which
// SpisokSborProtocol depends on.
QList<TForm1ResursTools::stKodSborResurs> TForm1ResursTools::SortKodSborResurs(QList<stKodSborResurs> list)
{
    // The padded keys, built once; compared byte by byte in the code page of the base.
    std::vector<std::pair<QByteArray, qsizetype>> keys;
    keys.reserve(size_t(list.size()));
    // Padding keeps the two codes apart inside one key: without it, resource "A" with collection
    // "BC" and resource "AB" with collection "C" would both give "ABC".
    for (qsizetype i = 0; i < list.size(); ++i)
        keys.emplace_back(CodePage::toAnsi(list[i].Resurs.leftJustified(30, u' ')) +
                              CodePage::toAnsi(list[i].Sbor.leftJustified(20, u' ')),
                          i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<stKodSborResurs> sorted;
    sorted.reserve(list.size());
    for (const auto& k : keys) {
        stKodSborResurs p = list[k.second];
        while (p.Sbor.endsWith(u' '))
            p.Sbor.chop(1);
        while (p.Resurs.endsWith(u' '))
            p.Resurs.chop(1);
        sorted.push_back(p);
    }
    return sorted;
}

// Starts a numbered entry when the resource differs from the pair before it, and otherwise appends
// the collection. Pairs R1/S1, R1/S2, R2/S1 give entry 1 with "S1, S2" and entry 2 with "S1"; in
// an unsorted list R1 could get several entries.
QByteArray TForm1ResursTools::SpisokSborProtocol(const QList<stKodSborResurs>& sorted)
{
    QString text = QStringLiteral("Список сборников единичных расценок где встречается данный ресурс\n");
    int n = 0;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (i == 0 || sorted[i].Resurs != sorted[i - 1].Resurs)
            text += QStringLiteral("\n%1: Ресурс %2 встречается в сборнике %3")
                        .arg(++n)
                        .arg(sorted[i].Resurs, sorted[i].Sbor);
        else
            text += QStringLiteral(", ") + sorted[i].Sbor;
    }
    return CodePage::toAnsi(text);
}

// Works in three passes: the node identifiers, the keys and codes of the positions under them,
// then one scan of the resource parts against those sets. An empty list means the search ran and
// matched nothing, while nullopt means it did not finish; the caller answers the two differently.
std::optional<QList<TForm1ResursTools::stKodSborResurs>> TForm1ResursTools::FindSborForResurs(const QByteArray& id,
                                                                                              ui::Feedback& progress)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const QString& baseType = state.Install.TipNB;
    try {
        // The list starts with the node itself, so positions bound directly to it are searched
        // too, not just those of its descendants.
        std::vector<QByteArray> ids{id};
        {
            WDbfFile::TablePtr contents;
            OpenBase::Options o;
            o.index = QStringLiteral("DEDR_IND");
            if (!OpenBase::OpenFile(contents, tablePath(f, schema::TableId::NTabl), o))
                return std::nullopt;
            WKnigaID::GetChildIDs(id, ids, *contents, true);
        }
        // Stored keys (letter upper case) of the positions bound to the nodes.
        // and their display codes, which decide (the keys only narrow the search).
        std::set<std::string, std::less<>> keys;
        QSet<QString> codes;
        const TForm1KodNormativa kody(f);
        {
            WDbfFile::TablePtr positions;
            OpenBase::Options o;
            o.index = QStringLiteral("DEDR_IND");
            if (!OpenBase::OpenFile(positions, tablePath(f, schema::TableId::OPoz), o))
                return std::nullopt;
            for (const QByteArray& node : ids) {
                // A blank identifier is passed over, so positions filed under a blank node do not
                // join the search.
                if (node.trimmed().isEmpty())
                    continue;
                // Both bounds are the same pair, so the range holds the positions of one node with
                // one row letter. It is cancelled before the next node sets its own.
                positions->SetRange({node, state.RowLetterFirst}, {node, state.RowLetterFirst});
                for (positions->First(); !positions->Eof(); positions->Next()) {
                    codes.insert(kody.MakeKodNormativa({positions->FieldByName("TIP").AsString(),
                                                        positions->FieldByName("SBOR").AsString(),
                                                        positions->FieldByName("TABL").AsString(),
                                                        positions->FieldByName("POZ").AsString()})
                                     .trimmed());
                    // The key is a letter and three parts of three bytes, 10 bytes in total, which
                    // is the length slotKey is brought to in the scan below.
                    keys.insert((UpperLetter(positions->FieldByName("TIP").AsString()) +
                                 KeyPart3(positions->FieldByName("SBOR").AsString()) +
                                 KeyPart3(positions->FieldByName("TABL").AsString()) +
                                 KeyPart3(positions->FieldByName("POZ").AsString()))
                                    .toStdString());
                }
                positions->CancelRange();
            }
        }
        // The upper-case form of every OEM letter.
        std::array<char, 256> upper{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray u = UpperLetter(QByteArray(1, char(b)));
            upper[size_t(b)] = u.isEmpty() ? char(b) : u[0];
        }
        // One pass over the resource parts.
        WDbfFile::TablePtr parts;
        OpenBase::Options o;
        if (!OpenBase::OpenFile(parts, tablePath(f, schema::TableId::RPozC), o))
            return std::nullopt;
        const ResursPartLayout layout = ResursPartLayout::Of(*parts, baseType);
        const dbf::Field* kodField = parts->FindField("KOD");
        // Without a KOD field or any position key nothing can match, so the long scan is skipped
        // and the search counts as finished.
        if (!kodField || keys.empty())
            return QList<stKodSborResurs>();
        // The field references are taken once and read again after each Next(), which saves a
        // lookup by name per record.
        const dbf::Field& tip = parts->FieldByName("TIP");
        const dbf::Field& sbor = parts->FieldByName("SBOR");
        const dbf::Field& tabl = parts->FieldByName("TABL");
        const TForm1Lookups lookups(f);
        const TForm1Sbornik sborniki(f);
        // Records of one norm often share a collection, so its code is made once per distinct key;
        // the empty string is also remembered for norms that do not count.
        QHash<QByteArray, QString> sborKody; // TIP+SBOR+TABL -> collection code, empty for no norm
        QByteArray lastNorm, normBuf;
        QString sborKod;
        QSet<QPair<QString, QString>> seen;
        QList<stKodSborResurs> found;
        const qint64 total = parts->RecordCount();
        progress.setRange(100);
        qint64 shown = 0, n = 0;
        std::string slotKey;
        for (parts->First(); !parts->Eof(); parts->Next()) {
            // Whole percents: with 250 records, record 2 gives 0 and record 3 gives 1. The
            // progress display and the cancel test run only when this number grows, not on every
            // record.
            const qint64 percent = total ? ++n * 100 / total : 100;
            if (percent > shown) {
                shown = percent;
                progress.setValue(percent);
                if (progress.isCanceled())
                    return std::nullopt;
            }
            const QByteArrayView t = tip.Bytes(), s = sbor.Bytes(), tb = tabl.Bytes();
            normBuf.clear();
            // The \x01 separators stop different splits of the same characters from giving one
            // key, such as "1" + "23" and "12" + "3".
            normBuf.append(t).append('\x01').append(s).append('\x01').append(tb);
            // Neighbouring records of the same norm reuse sborKod without even a hash lookup.
            if (normBuf != lastNorm) {
                lastNorm = normBuf;
                auto at = sborKody.find(lastNorm);
                if (at == sborKody.end()) {
                    // The group is decided by the first letter of TIP alone; other norms get an
                    // empty code and their records are dropped below.
                    const bool norm = WResurs::IsKodGroupE(CodePage::fromOem(KeyBytes(t, 0, 1)));
                    at = sborKody.insert(lastNorm,
                                         norm ? sborniki.MakeKodSbornikaByType(t, s, tb, baseType) : QString());
                }
                sborKod = *at;
            }
            if (sborKod.isEmpty())
                continue;
            const QByteArray kod = layout.Kod(kodField->Bytes());
            for (int l = 0; l < layout.N; ++l) {
                const QByteArrayView slot = layout.Slot(kod, l);
                if (ResursPartLayout::IsFree(slot))
                    continue;
                slotKey.assign(slot.data(), size_t(slot.size()));
                // A 4-byte slot gains six blanks here, so that it can be compared with the 10-byte
                // position keys.
                slotKey.resize(10, ' ');
                // Position keys were stored with a raised letter, so a slot whose letter is in
                // lower case must be raised too or it would be missed.
                slotKey[0] = upper[quint8(slotKey[0])];
                // The set's std::less<> comparison accepts a string_view, so this frequent test
                // builds no temporary string.
                if (!keys.count(std::string_view(slotKey)))
                    continue;
                QString code = CodePage::fromOem(lookups.MakeKodResursa(slot, baseType)).trimmed();
                // Codes of these two kinds are left out of the list even when their key matched a
                // position.
                if (code.isEmpty() || WResurs::IsKodN(code) || WResurs::IsKodO(code))
                    continue;
                code[0] = code[0].toUpper();
                // The key match alone is not enough: the display code must also be among the codes
                // of the node's positions.
                if (!codes.contains(code))
                    continue;
                // A pair met again in another slot or record is reported once, so the list holds
                // no duplicates.
                if (!seen.contains({sborKod, code})) {
                    seen.insert({sborKod, code});
                    found.push_back({sborKod, code});
                }
            }
        }
        return found;
    } catch (const dbf::DbfError&) {
        // A table error ends the search like a cancel, without a partial list.
        return std::nullopt;
    }
}

QString TForm1ResursTools::protocolPath() const
{
    return PartOf<MainWindowState>(m_form).ProtocolFile();
}

void TForm1ResursTools::InputSpisokSborForResursItem1Click(Protocols& protocols)
{
    TForm1& f = m_form;
    KnigaState& kniga = PartOf<KnigaState>(f);
    MainWindowState& state = PartOf<MainWindowState>(f);
    // Runs only off page 0 and with a node selected, because the search needs an identifier to
    // start from.
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0 || !kniga.KnigaID || !kniga.KnigaID->Selected())
        return;
    std::optional<QList<stKodSborResurs>> found;
    {
        // The inner scope ends the busy cursor and the progress display before a message box or
        // the protocol appears.
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        found = FindSborForResurs(kniga.KnigaID->GetSelectedID(), *progress);
    }
    // A cancelled search or a table that did not open ends quietly; the message below is for a
    // finished search with no pairs.
    if (!found)
        return;
    if (found->isEmpty()) {
        if (state.O_POZ_Table.Active())
            state.O_POZ_Table->RunAfterScroll();
        ui::messageBox(QStringLiteral("Поиск закончен."), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information);
        return;
    }
    QFile::remove(protocolPath());
    QFile protocol(protocolPath());
    if (protocol.open(QIODevice::WriteOnly))
        protocol.write(SpisokSborProtocol(SortKodSborResurs(*found)));
    // Closing flushes the written text, so it has to come before the protocol is shown from the
    // same path.
    protocol.close();
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
    protocols.ViewProtocolFile(protocolPath());
}

QString TForm1ResursTools::InputKodPredstavitel(EditingDialogPort& dialogs)
{
    QString value;
    // Cancel and an accepted empty box both come back as an empty string, so a caller cannot tell
    // them apart.
    if (!dialogs.runInputBox(QStringLiteral("Ввод кода ресурса представителя"), QStringLiteral("Код представителя:"),
                             value))
        return QString();
    return value;
}

QString TForm1ResursTools::ExtendedBookFolder() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (state.Install.PathNB.isEmpty())
        return {};
    const QFileInfo book(state.Base.File(schema::TableId::Resursy).str());
    // The file itself must exist, not just its folder. The slash is added because absolutePath()
    // ends without one, and callers use the result as a ready prefix.
    return book.isFile() ? book.absolutePath() + u'/' : QString();
}

bool TForm1ResursTools::ExtendedBookThere() const
{
    // The folder is stored in Windows form; the book is looked for on this machine.
    if (!ExtendedBookFolder().isEmpty())
        return true;
    // The warning is given here, so the commands that ask simply return on false.
    ui::messageBox(QStringLiteral("В текущей НБ нет расширенного справочника ресурсов."), ui::applicationTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    return false;
}

void TForm1ResursTools::ExtendedBookResursItem1Click(EditingDialogPort& dialogs)
{
    if (ExtendedBookThere())
        runExtendedBook(dialogs, nullptr);
}

void TForm1ResursTools::GotoExtendedBookItem1Click(EditingDialogPort& dialogs)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const PositionState& position = PartOf<PositionState>(f);
    if (!ExtendedBookThere())
        return;
    ExtendedResursBook::Row go;
    const int row = m_view.currentRow(kResursGrid);
    // If no position table is active or the current row has no resource, go stays blank and the
    // book opens without a target row.
    if (state.O_POZ_Table.Active() && row >= 1 && size_t(row) <= position.ResursRows.size()) {
        const PositionRecords::RV& rv = position.ResursRows[size_t(row - 1)];
        go.norm = TForm1ResursWriter(f, m_view).NormKey(*state.O_POZ_Table);
        // The letter is raised, so a line whose letter is in lower case looks for the same book
        // row as an upper-case one.
        go.resurs = {UpperLetter(rv.TIP), rv.SBOR, rv.TABL, rv.POZ};
        go.idRes = CodePage::toOem(rv.ID_RES);
    }
    // A blank letter serves as the sign that no target was filled in.
    runExtendedBook(dialogs, go.resurs.tip.isEmpty() ? nullptr : &go);
}

void TForm1ResursTools::runExtendedBook(EditingDialogPort& dialogs, const ExtendedResursBook::Row* row)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    // Each edit in the window is its own step, named by the window.
    dialogs.runExtendedBook(ExtendedBookFolder(), state.Install.TipNB, state.GetIniFileName(), row);
    // The book table sits at index kPriceFileCount of PriceTables. It is refreshed because the
    // window may have changed the book while this table was open.
    if (dbf::Table* book = state.PriceTables[MainWindowState::kPriceFileCount].get(); book && book->Active())
        book->Refresh();
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
}
