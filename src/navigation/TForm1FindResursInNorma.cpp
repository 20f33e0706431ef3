/*
 * Finds the norms that use a given resource, by code or by part of its name. The menu command runs
 * the dialog and picks one of two routes: a single SQL query over the resource parts table, or a
 * walk over the positions that reads the resource part of each candidate. A whole-base search
 * collects its hits in FindLists[0] and in the protocol file, then shows the list. A search in the
 * current collection stops at the first hit and leaves the positions table on it; m_searched then
 * tells which resource row to select.
 */
#include "navigation/TForm1FindResursInNorma.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/OpenBase.h"
#include "core/WSQL.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PositionServices.h"
#include "protocols/TForm1Protocol.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The protocol of a whole-base search, written anew. One that cannot be
// written (a program folder the user may not write to, a file of another
// user) is named in a box, and the search goes on without it: its findings
// are listed all the same.
void OpenProtocol(QFile& protocol, const QString& path)
{
    // The old file goes first, so that findings of an earlier search do not stay behind under this
    // name if the new one cannot be written.
    QFile::remove(path);
    protocol.setFileName(path);
    if (protocol.open(QIODevice::WriteOnly))
        return;
    // The busy cursor is dropped before the box waits for the user. On return the file is simply
    // not open, which is why the writers ask isOpen() before each line.
    ui::cursor().reset();
    ui::messageBox(
        QStringLiteral("Не удалось записать протокол поиска в файл %1: файл или его папка недоступны для записи (%2).\n"
                       "Поиск выполняется без протокола, найденные нормативы будут показаны в списке.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), protocol.errorString()),
        ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

} // namespace

// The second completion is tried when the first left the code as it was. Callers pass trimmed
// text; with outer spaces, a mere trim could look like a completion.
QString TForm1FindResursInNorma::CompleteKod(const QString& code)
{
    const QString kh = TForm1PositionServices::CompleteKodKh(code);
    if (kh != code)
        return kh;
    return TForm1PositionServices::CompleteKodS(code);
}

bool TForm1FindResursInNorma::CheckKod(const QString& typed) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString code = CompleteKod(typed.trimmed());
    // An empty text and a code starting with a digit pass without parsing: the latter lacks the
    // type letter and is compared by KodMatches without it.
    if (code.isEmpty() || code.front().isDigit())
        return true;
    const char kind = state.Install.TipNB.isEmpty() ? ' ' : state.Install.TipNB.front().toLatin1();
    ClGetKod::Parts key;
    return TForm1KodNormativa(m_form).ParseKod(code, kind, true, key);
}

bool TForm1FindResursInNorma::KodMatches(const QString& rowKod, const QString& searched)
{
    const QString row = rowKod.trimmed().toLower();
    const QString code = searched.trimmed().toLower();
    // The check also protects front() below, which must not be called on an empty string.
    if (row.isEmpty() || code.isEmpty())
        return false;
    // A searched 101-0001 matches a row С101-0001, since the row's first character is dropped. A
    // searched с101-0001 is compared whole and matches the same row because both sides are in
    // lower case.
    return code.front().isDigit() ? QStringView(row).mid(1) == code : row == code;
}

void TForm1FindResursInNorma::FindResursInNormaItem1Click(ProtocolDialogPort& dialogs,
                                                          ProtocolDialogPort::FindNorma& last, bool sbornikAllowed,
                                                          const Actions& actions)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    ChecksState& checks = PartOf<ChecksState>(f);
    // The dialog works on a copy, so leaving it by another button does not change what the next
    // call will offer.
    ProtocolDialogPort::FindNorma search = last;
    search.sbornikAllowed = sbornikAllowed;
    search.protocolNorma.clear();
    search.protocolResurs.clear();
    const int result = dialogs.runFindNormaDialog(search);
    // This result means a line of the protocol was picked: nothing is searched, the norm is shown
    // and its resource selected. The remembered search stays as it was.
    if (result == 10) {
        const QString norma = search.protocolNorma.trimmed();
        if (norma.isEmpty())
            return;
        // The norm has to be shown before its resource is selected, since the selection works on
        // the rows of the norm shown.
        if (actions.gotoKod)
            actions.gotoKod(norma);
        const QString resurs = search.protocolResurs.trimmed().toLower();
        // Exact comparison apart from case and outer spaces, because the code comes from a finding
        // and not from typing. The lambda holds its own copy of it.
        if (actions.selectResurs)
            actions.selectResurs([resurs](const QString& code) { return code.trimmed().toLower() == resurs; });
        return;
    }
    if (result != 1 && result != 6)
        return;
    const bool wholeBase = result == 6;
    // Hits are appended to this list further on, so it is emptied before either route starts.
    if (wholeBase) {
        checks.FindLists[0].Items.clear();
        checks.FindLists[0].Flag = false;
    }
    // Remembered before searching, so the dialog offers the same input again even after a search
    // without hits. The picked protocol line is not part of it.
    last = search;
    last.protocolNorma.clear();
    last.protocolResurs.clear();

    // The list shows every finding; its unique-codes filter stays as the
    // user last set it in the list (a new whole-base search clears it).
    const auto showFindings = [&] {
        if (actions.showFindings)
            actions.showFindings();
    };
    // The query route needs a code, the open resource parts table and a count of 1 from
    // GetRashCount. It brings its own box and list, so its return value is not needed here.
    if (wholeBase && search.byKod && state.R_POZ_C_Table && state.R_POZ_C_Table->Active() &&
        GetRashCount(*state.R_POZ_C_Table) == 1) {
        FindResursInNorma(*state.R_POZ_C_Table, search.kod, showFindings);
        return;
    }

    // A whole-base walk gets its own handle on the positions file: the list on screen keeps its
    // row and filter, and the walk is not bound by them. The handle lives to the end of this
    // method.
    WDbfFile::TablePtr own;
    dbf::Table* positions = state.O_POZ_Table.get();
    if (wholeBase) {
        OpenBase::Options o;
        o.index = QStringLiteral("TSTPR_IND");
        const QString path =
            NativePath::fromStored(state.Install.PathNB).file(schema::table(schema::TableId::OPoz).place.path).str();
        if (!OpenBase::OpenFile(own, path, o))
            return;
        positions = own.get();
    }
    if (!positions || !positions->Active())
        return;
    int hits = 0;
    {
        // The inner block ends the progress window before a result box or the list comes up. A
        // search in the collection reports to the silent feedback instead.
        ui::SilentFeedback silent;
        std::unique_ptr<ui::Feedback> window;
        if (wholeBase)
            window = ui::progress().begin(QString());
        hits = FindResursInNorma(*positions, search.byKod != 0, search.kod, search.name, search.fromCurrent, wholeBase,
                                 window ? *window : static_cast<ui::Feedback&>(silent));
    }
    // Negative means there was nothing to search for, which is not the same as zero hits and gets
    // no message.
    if (hits < 0)
        return;
    if (hits == 0) {
        ui::messageBox(QStringLiteral("Поиск закончен. Ресурс в ресурсной части нормативов не найден."),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    } else if (!wholeBase) {
        // The code is copied into the lambda, so a later search that changes m_searched cannot
        // change this selection.
        if (actions.selectResurs)
            actions.selectResurs([searched = m_searched](const QString& code) { return KodMatches(code, searched); });
    } else {
        showFindings();
    }
}

int TForm1FindResursInNorma::FindResursInNorma(dbf::Table& positions, bool byKod, const QString& kod,
                                               const QString& name, int fromCurrent, bool wholeBase,
                                               ui::Feedback& progress)
{
    TForm1& f = m_form;
    QString code = kod.trimmed().toLower();
    const QString part = name.trimmed().toLower();
    // Checks the text that will really be used: a filled name does not help a search by code.
    if ((byKod ? code : part).isEmpty())
        return -1;
    QFile protocol;
    if (wholeBase)
        OpenProtocol(protocol, TForm1Protocol::ProtocolFile(f));
    ui::BusyCursor busy;
    if (wholeBase)
        progress.setRange(positions.RecordCount());
    const TForm1KodNormativa codes(f);
    TForm1ResursParty reader(f);
    std::vector<ChecksState::vFind>& found = PartOf<ChecksState>(f).FindLists[0].Items;
    const dbf::Bookmark bookmark = positions.GetBookmark();
    // With the controls disabled, the card and the list are not redrawn for every row the walk
    // passes.
    positions.DisableControls();
    int hits = 0;
    qint64 done = 0;
    bool stop = false;
    // Going on from the current row starts with the one after it; otherwise a repeated search
    // would find the same norm again.
    if (wholeBase || fromCurrent == 0)
        positions.First();
    else
        positions.Next();
    for (; !positions.Eof(); positions.Next()) {
        if (wholeBase) {
            // Counted before rows are skipped, so the bar reaches the record count set as its
            // range. Cancelling keeps the hits found so far.
            progress.setValue(++done);
            if (progress.isCanceled())
                break;
        }
        // Takes just the rows with the first row letter, so a norm stored in several rows is not
        // read and counted more than once.
        if (positions.FieldByName("ROST").AsString() != PartOf<MainWindowState>(f).RowLetterFirst)
            continue;
        const QByteArray tip = positions.FieldByName("TIP").AsString();
        const QByteArray sbor = positions.FieldByName("SBOR").AsString();
        const QByteArray tabl = positions.FieldByName("TABL").AsString();
        const QByteArray poz = positions.FieldByName("POZ").AsString();
        // The resource rows arrive in the shared ResursRows2, which the loop below reads at once,
        // before the next position is loaded.
        reader.ReadResursParty({tip, sbor, tabl, poz}, byKod, false, !byKod);
        for (const PositionRecords::RV& row : PartOf<PositionState>(f).ResursRows2) {
            const QString rowKod = row.Kod.trimmed();
            if (byKod) {
                if (!KodMatches(rowKod, code))
                    continue;
            } else {
                const QString rowName = row.Naim.trimmed().toLower();
                if (rowName.isEmpty() || !rowName.contains(part))
                    continue;
                // In a search by name the code of the row found takes the place of the searched
                // one, so that m_searched can lead to that row afterwards.
                code = rowKod.toLower();
            }
            ++hits;
            const QString norm = codes.MakeKodNormativa({tip, sbor, tabl, poz});
            // Leaves both loops without another Next, so the table stays on the norm that was
            // found.
            if (!wholeBase) {
                stop = true;
                break;
            }
            // The last two values are put in by one arg call, so a percent sign with a digit
            // inside a resource name is not taken for a placeholder. The line names the row's full
            // code even when it was typed without its letter.
            const QString line =
                byKod ? QStringLiteral("%1: Ресурс %2 найден в расценке %3\r\n").arg(hits).arg(rowKod, norm)
                      : QStringLiteral("%1: Ресурс \"%2\" найден в расценке %3\r\n").arg(hits).arg(part, norm);
            if (protocol.isOpen())
                protocol.write(CodePage::toAnsi(line));
            ChecksState::vFind entry;
            entry.Text[0] = rowKod;
            entry.Text[1] = norm;
            found.push_back(std::move(entry));
        }
        if (stop)
            break;
    }
    positions.EnableControls();
    m_searched = code;
    if (!wholeBase) {
        // Without a hit the user gets the starting row back. Either way the scroll handler is run
        // by hand, so the card matches the row the table ended on.
        if (hits == 0)
            positions.GotoBookmark(bookmark);
        positions.RunAfterScroll();
    } else {
        protocol.close();
    }
    return hits;
}

int TForm1FindResursInNorma::FindResursInNorma(dbf::Table& parts, const QString& typed,
                                               const std::function<void()>& showFindings)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    QString code = typed.trimmed();
    if (code.isEmpty())
        return -1;
    code = CompleteKod(code);

    const char kind = state.Install.TipNB.isEmpty() ? ' ' : state.Install.TipNB.front().toLatin1();
    ClGetKod::Parts key;
    // Left before the protocol is opened, so a code that cannot be parsed does not wipe the
    // protocol of the last search.
    if (!TForm1KodNormativa(f).ParseKod(code, kind, true, key))
        return -1;
    // Builds the key as KOD is matched: one type letter followed by collection, table and
    // position, each through KeyPart3.
    const QByteArray rest = KeyPart3(key.sbor) + KeyPart3(key.tabl) + KeyPart3(key.poz);
    // The letter is turned into text to change its case, since Cyrillic case cannot be changed on
    // OEM bytes. For type С the query looks for С and с, each followed by the same parts.
    const QString letter = CodePage::fromOem(KeyBytes(key.tip, 0, 1));
    const QByteArray open = CodePage::toOem(letter.toUpper()) + rest;
    const QByteArray closed = CodePage::toOem(letter.toLower()) + rest;

    QFile protocol;
    OpenProtocol(protocol, TForm1Protocol::ProtocolFile(f));
    ui::BusyCursor busy;

    sql::Query query;
    // The codes go in as parameters and need no escaping. The sort by key makes the findings come
    // in the order of the norms.
    query.SetSQL("SELECT * FROM " + sql::quoteTable(parts.FilePath()) +
                 "\nWHERE KOD = :open OR KOD = :closed\nORDER BY TIP, SBOR, TABL, POZ");
    query.ParamByName("open").SetAsString(open);
    query.ParamByName("closed").SetAsString(closed);
    if (!WSQL().OpenSQL(query, query.SQL()))
        return -1;

    const TForm1KodNormativa codes(f);
    std::vector<ChecksState::vFind>& found = PartOf<ChecksState>(f).FindLists[0].Items;
    int n = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString norm = codes.MakeKodNormativa(
            {query.FieldByName("TIP").AsString(), KeyPart3(query.FieldByName("SBOR").AsString()),
             KeyPart3(query.FieldByName("TABL").AsString()), KeyPart3(query.FieldByName("POZ").AsString())});
        const QString line = QStringLiteral("%1: Ресурс %2 найден в расценке %3\r\n").arg(++n).arg(code, norm);
        if (protocol.isOpen())
            protocol.write(CodePage::toAnsi(line));
        ChecksState::vFind entry;
        // Holds the completed searched code, not the row's spelling, so hits with a capital and a
        // small letter are listed under one code.
        entry.Text[0] = code;
        entry.Text[1] = norm;
        found.push_back(std::move(entry));
    }
    query.Close();
    // Closed before the box or the list shows, so that the file is complete by then.
    protocol.close();
    if (n == 0) {
        ui::messageBox(QStringLiteral("Поиск закончен. Ресурс ") + code +
                           QStringLiteral(" в ресурсной части нормативов не найден."),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    } else if (showFindings) {
        showFindings();
    }
    return n;
}
