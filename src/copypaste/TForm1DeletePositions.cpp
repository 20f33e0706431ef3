/*
 * Deletes positions of the open norm base with the rows that depend on them in other tables,
 * starting from the positions list, the contents tree or a list of version numbers. Each route
 * gathers position keys first, asks the user, and then passes every key to DeletePositionFromNB,
 * the one place that knows which tables hold rows of a position. The work runs inside RunCommand,
 * so a failure puts the rows back, and the callers restore ChangeCount, which lives in memory, by
 * hand. After a successful run the lists or the tree are brought up to date and a position to show
 * is chosen.
 */
#include "copypaste/TForm1DeletePositions.h"

#include "copypaste/KeyRows.h"
#include "copypaste/UnusedRecordsJob.h"

#include "collections/TForm1SbornikUpkeep.h"
#include "contents/ContentsKeys.h"
#include "contents/OglavlSubtree.h"
#include "contents/TForm1KnigaServices.h"
#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "openbase/TForm1Editions.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kVersionSection = QStringLiteral("DeleteResursFromNBForVersion");
const QString kDeleteOneCaption = QStringLiteral("Удалить позицию");
const QString kDeleteManyCaption = QStringLiteral("Удалить позиции");
const QString kDeleteVersionCaption = QStringLiteral("Удалить норматив из НБ по номеру версии");

// Reads the key from the current record, so the caller must have placed the table on a row first.
// The parts are kept as stored bytes, not decoded text, and can be handed back to the key
// searches.
TForm1DeletePositions::Key positionKeyOf(dbf::Table& t)
{
    return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
            t.FieldByName("POZ").AsString()};
}

// Comparing the raw bytes would miss equal keys: a part read as "12" and a node part held as "12
// " differ in length but name the same position.
bool samePositionKey(const TForm1DeletePositions::Key& a, const TForm1DeletePositions::Key& b)
{
    using kniga::chopBlanks; // read parts lose their trailing blanks, node parts keep them
    return chopBlanks(a.TIP) == chopBlanks(b.TIP) && chopBlanks(a.SBOR) == chopBlanks(b.SBOR) &&
           chopBlanks(a.TABL) == chopBlanks(b.TABL) && chopBlanks(a.POZ) == chopBlanks(b.POZ);
}

// Only the first byte of the type counts. It is decoded from the OEM code page of the tables,
// because the WResurs checks and the price letter lookup work on text. An empty type gives an
// empty string.
QString ansiTypeLetter(const QByteArray& tip)
{
    return CodePage::fromOem(tip.left(1));
}

} // namespace

// Removes every row of the key, not just the first, since a position may have several rows in one
// table. Finding none is not an error. The table's own tag is put back by TagScope on leaving
// either branch.
void TForm1DeletePositions::DeleteRowsByKey(dbf::Table& t, const Key& key)
{
    const QString tag = keyrows::PositionKeyTag(t);
    if (tag.isEmpty()) {
        // No tag over the key: every record in record order.
        TagScope scope(t, QString());
        t.First();
        while (!t.Eof()) {
            // Next is called only when nothing was deleted. Delete already brings the following
            // record up, so with matching records 5 and 6 an extra Next after deleting 5 would
            // step over 6.
            if (samePositionKey(positionKeyOf(t), key))
                t.Delete();
            else
                t.Next();
        }
        return;
    }
    TagScope scope(t, tag);
    const QList<QByteArray> k = keyrows::KeyValues(t, key);
    // The same key as lower and upper bound narrows the table to the rows of this one position, so
    // the loop below can delete until Eof without comparing keys. CancelRange must follow, or the
    // table would go on showing only that range.
    t.SetRange(k, k);
    t.First();
    while (!t.Eof())
        t.Delete(); // the next row of the range becomes current
    t.CancelRange();
}

// Composition rows are tied to a position by its display code in NORM, not by the four key parts,
// so the code is built first. True means the rows were looked for, even if there were none; false
// means the table is not open, has no NORM field, or the code is blank.
bool TForm1DeletePositions::DeleteSostavRows(const Key& key)
{
    dbf::Table* t = m_state.SOSTAV_Table.get();
    if (!t || !t->Active() || !t->FindField("NORM"))
        return false;
    const QString kod = kodOf(key).trimmed();
    // A blank code must stop here: as a range key it would select the rows whose NORM is blank,
    // which belong to no particular position.
    if (kod.isEmpty())
        return false;
    TagScope scope(*t, QStringLiteral("NORM_IND"));
    // The code is turned into OEM bytes and fitted to the NORM field, because the range is
    // compared with the stored form of the key.
    const QByteArray norm = kniga::fieldKey(*t, "NORM", CodePage::toOem(kod));
    t->SetRange({norm}, {norm});
    t->First();
    while (!t->Eof())
        t->Delete();
    t->CancelRange();
    return true;
}

QString TForm1DeletePositions::kodOf(const Key& key) const
{
    return TForm1KodNormativa(m_form).MakeKodNormativa({key.TIP, key.SBOR, key.TABL, key.POZ});
}

// Takes one position out of all the tables that hold rows for it. Tables that are not open are
// passed over. It opens no guard itself, so callers wrap it in RunCommand to make the many
// deletions succeed or fail together. With refresh set, the visible list is reread at once; runs
// over many positions leave that to the end.
void TForm1DeletePositions::DeletePositionFromNB(const Key& key, bool refresh)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    auto open = [](const TableSlot& slot) { return slot && slot->Active() ? slot.get() : nullptr; };

    // The second handle of the positions table is preferred, so the deletion need not move the
    // cursor of the list on screen. That is also why the list needs its own Refresh afterwards.
    if (dbf::Table* positions = open(state.O_POZ_Table2) ? open(state.O_POZ_Table2) : open(state.O_POZ_Table))
        DeleteRowsByKey(*positions, key);
    if (refresh && open(state.O_POZ_Table))
        state.O_POZ_Table->Refresh();
    // Counted once for each position, whatever number of rows goes. Callers save the value
    // beforehand and write it back if the run is undone.
    ++state.ChangeCount;
    if (dbf::Table* parts = open(state.R_POZ_C_Table))
        DeleteRowsByKey(*parts, key);

    const QString tip = ansiTypeLetter(key.TIP);
    // The type letter is mapped to the letter of its price file. Without the library, or when the
    // answer is not exactly one character, no price row is touched. Lower case is needed because
    // the result is compared directly with PriceLetter.
    const QByteArray kind = state.CommonDll ? state.CommonDll->TIP_fail(CodePage::toAnsi(tip)).toLower() : QByteArray();
    if (kind.size() == 1)
        for (int i = 0; i < MainWindowState::kPriceFileCount; ++i)
            if (MainWindowState::PriceLetter(i) == QLatin1Char(kind[0]))
                if (dbf::Table* price = open(state.PriceTables[size_t(i)]))
                    DeleteRowsByKey(*price, key);

    // Resursy0.dbf by the position's whole key, so that the other positions
    // of its table keep their rows.
    if (state.Install.TipNB.startsWith(u'M'))
        if (dbf::Table* mtsn = open(state.MtsnTable))
            DeleteRowsByKey(*mtsn, key);
    if (WResurs::IsKodGroupE(tip))
        DeleteSostavRows(key);
    // The slot at index kPriceFileCount lies just past the price files found by letter, so the
    // loop above never reaches it. It is handled here for positions of every type.
    if (dbf::Table* book = open(state.PriceTables[size_t(MainWindowState::kPriceFileCount)]))
        DeleteRowsByKey(*book, key);
    // The upkeep helper works on files by path rather than on the tables held in the window state,
    // so it also reaches files that have no open table there.
    TForm1SbornikUpkeep upkeep(f);
    QStringList skipped; // a missing file has nothing to delete
    if (WResurs::IsKodU(tip))
        upkeep.DeleteUkrupRows({key.TIP, key.SBOR, key.TABL, key.POZ}, skipped);
    // The work duration goes with its position, where the base keeps any: a
    // later position of the key would take it over.
    if (const QString jobTime = upkeep.BaseFile(schema::TableId::JobTime); QFileInfo(jobTime).isFile())
        upkeep.DeleteTableRows(jobTime, {key.TIP, key.SBOR, key.TABL, key.POZ}, skipped);
    if (dbf::Table* history = open(state.ZamenaTable))
        DeleteRowsByKey(*history, key);
}

// Runs the keys as one command: either all of them are deleted or none. Callers also use it inside
// a wider RunCommand that includes the pack. On failure the list is reread, since its rows have
// come back.
bool TForm1DeletePositions::deleteKeys(const QList<Key>& keys, bool refresh, const QString& caption)
{
    const int32_t count = m_state.ChangeCount;
    const bool done = RunCommand(
        m_form, caption,
        [&] {
            for (const Key& k : keys)
                DeletePositionFromNB(k, refresh);
        },
        CommandOptions().WithBoxCaption(m_state.ProgramTitle));
    if (!done) {
        m_state.ChangeCount = count;
        if (m_state.O_POZ_Table && m_state.O_POZ_Table->Active())
            m_state.O_POZ_Table->Refresh();
    }
    return done;
}

// Only an explicit Yes lets a deletion go on; No and Cancel both come back as false.
bool TForm1DeletePositions::ask(const QString& text) const
{
    return ui::messageBox(text, m_state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) ==
           ui::MsgResult::Yes;
}

// Page 1 of the book control is the contents tree; any other page is treated as the positions
// list. The unused-records job is passed to the tree route only, and the navigator to the list
// route only.
bool TForm1DeletePositions::DeleteResursFromNB1Click(UnusedRecordsJob* unused, Navigator& navigator)
{
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1)
        return deleteFromTree(unused);
    return deleteFromList(navigator);
}

bool TForm1DeletePositions::deleteFromList(Navigator& navigator)
{
    dbf::Table* t = m_state.O_POZ_Table.get();
    if (!t || !t->Active() || (t->Bof() && t->Eof()))
        return false;
    // The set is the selection and the current row, collected before asking.
    const Key current = positionKeyOf(*t);
    QList<Key> keys;
    // The selection holds record numbers, and several of them may be rows of the same position, so
    // keys are compared before being added. Three selected rows of positions A, A and B give two
    // keys. The bookmark brings the cursor back after the jumps.
    if (!m_state.SelectedRecNos.empty() && t->RecordCount() > 1) {
        const dbf::Bookmark here = t->GetBookmark();
        for (const quint32 recno : m_state.SelectedRecNos)
            if (t->GotoBookmark(dbf::Bookmark{recno})) {
                const Key k = positionKeyOf(*t);
                if (std::none_of(keys.begin(), keys.end(), [&](const Key& o) { return samePositionKey(o, k); }))
                    keys.append(k);
            }
        t->GotoBookmark(here);
    }
    // The current row joins the set even if it was not selected. If it belongs to a position
    // already gathered, nothing is added, so the set is never empty and keys.front() below is
    // valid.
    if (std::none_of(keys.begin(), keys.end(), [&](const Key& o) { return samePositionKey(o, current); }))
        keys.append(current);

    const bool single = keys.size() == 1;
    const QString kod = kodOf(keys.front()).trimmed();
    if (!ask(single ? QStringLiteral("Удалить позицию %1?").arg(kod) : QStringLiteral("Удалить позиции?")))
        return false;
    if (!ask(single ? QStringLiteral("Вы уверены что хотите удалить позицию %1?").arg(kod)
                    : QStringLiteral("Вы уверены что хотите удалить выделенные позиции?")))
        return false;

    // Taken before the deletion, because the current row is itself among those to go.
    // ShowSbornikPositions receives this code later.
    const QString remembered = kodOf(current).trimmed();
    ui::BusyCursor busy;
    // From here to EnableControls at the end there must be no early return, or the list would stay
    // detached from its controls.
    t->DisableControls();
    // The deletion and the pack that follows it: all or nothing.
    // The lists open again once the guard has ended, so that a failed pack
    // can put the whole file back.
    const int32_t count = m_state.ChangeCount;
    const QString caption = single ? kDeleteOneCaption : kDeleteManyCaption;
    TForm1KnigaServices services(m_form, m_view, m_controls);
    TForm1KnigaServices::ClosedPositions closed;
    const bool done = RunCommand(
        m_form, caption,
        [&] {
            // A single position is refreshed in place and not packed. Several positions skip the
            // refresh, since the pack closes the list and it is opened afresh afterwards.
            deleteKeys(keys, single, caption);
            // A failed pack is turned into an exception so that RunCommand sees the failure and
            // undoes the deletions as well; a plain return would leave them in place.
            if (!single && !services.PackPositionsFile(closed))
                throw EBaseLocExcept(QStringLiteral("Ошибка при упаковке файла: ") + closed.path);
        },
        CommandOptions().WithBoxCaption(m_state.ProgramTitle));
    // The path stays empty when no pack was started, as for a single position, and then there is
    // nothing to open again.
    if (!closed.path.isEmpty())
        services.ReopenPositions(closed);
    m_state.SelectedRecNos.clear();
    if (!done) {
        m_state.ChangeCount = count;
        if (m_state.O_POZ_Table && m_state.O_POZ_Table->Active())
            m_state.O_POZ_Table->Refresh();
    }
    if (done && !single && !remembered.isEmpty())
        navigator.ShowSbornikPositions(remembered);
    // The card follows once the list is shown again.
    if (dbf::Table* positions = m_state.O_POZ_Table.get())
        positions->EnableControls();
    return done;
}

// Deletes the selected tree nodes, each according to its kind, and then rebuilds the affected
// branches and moves the selection to a neighbour. Everything needed afterwards, such as the
// parent and sibling ids, is read before the first deletion, while the nodes still exist.
bool TForm1DeletePositions::deleteFromTree(UnusedRecordsJob* unused)
{
    KnigaState& knigaState = PartOf<KnigaState>(m_form);
    WKnigaID* kniga = knigaState.KnigaID && knigaState.KnigaID->IsActive() ? knigaState.KnigaID.get() : nullptr;
    if (!kniga || !kniga->Selected())
        return false;
    std::vector<const WKnigaID::Node*> nodes = kniga->SelectedNodes();
    if (nodes.empty())
        nodes.push_back(kniga->Selected());
    const bool single = nodes.size() == 1;
    const WKnigaID::Node* first = nodes.front();
    const QString name = (first->Rec.Vid == 'N' ? kniga->GetNodeKod(first) : kniga->GetSelectedNaim()).trimmed();
    if (!ask(single ? QStringLiteral("Удалить позицию %1?").arg(name) : QStringLiteral("Удалить позиции?")))
        return false;
    if (!ask(single ? QStringLiteral("Вы уверены что хотите удалить позицию %1?").arg(name)
                    : QStringLiteral("Вы уверены что хотите удалить выделенные позиции?")))
        return false;

    // The node to select afterwards: the next sibling, or the previous one of
    // the last child.
    const QByteArray parentId = kniga->GetNodeID(first->Parent);
    char siblingKind = ' ';
    QByteArray siblingId = kniga->GetNeighbourID(first->Rec.ID, siblingKind);
    // The neighbour is looked for by code only when no id was found. Both calls report the kind of
    // the neighbour through siblingKind, which is used when choosing the selection below.
    const QString siblingKod = siblingId.isEmpty() ? kniga->GetNeighbourKod(first->Rec.Kod, siblingKind) : QString();

    struct Target {
        char vid;
        Key key;
        QByteArray id, parent;
    };
    // The ids and keys are copied out of the nodes, so the run depends on these values and not on
    // tree nodes that are refilled later.
    std::vector<Target> targets;
    for (const WKnigaID::Node* n : nodes)
        targets.push_back(
            {n->Rec.Vid, {n->Rec.TIP, n->Rec.SBOR, n->Rec.TABL, n->Rec.POZ}, n->Rec.ID, kniga->GetNodeID(n->Parent)});

    TForm1SbornikUpkeep upkeep(m_form);
    WDbfFile::TablePtr positions, contents;
    OpenBase::Options o;
    o.index = QStringLiteral("DEDR_IND");
    // Both files are opened before anything is deleted. If the second fails, the first is closed
    // and the call ends with the base unchanged.
    if (!OpenBase::OpenFile(positions, upkeep.BaseFile(schema::TableId::OPoz), o) ||
        !OpenBase::OpenFile(contents, upkeep.BaseFile(schema::TableId::NTabl), o)) {
        WDbfFile().Close(positions);
        return false;
    }
    ui::BusyCursor busy;
    bool collection = false;
    QList<QByteArray> parents;
    const int32_t count = m_state.ChangeCount;
    const bool done = RunCommand(
        m_form, kDeleteManyCaption,
        [&] {
            QStringList skipped;
            for (const Target& t : targets) {
                // Kind N is one position and goes directly. Kind U is skipped. Any other kind is a
                // branch: its subtree is deleted, with the callback removing the dependent rows of
                // each position in it. For kind S the row of the collection in the book list goes
                // too, which later calls for a full refill of the tree.
                if (t.vid == 'N') {
                    DeletePositionFromNB(t.key, false);
                } else if (t.vid != 'U') {
                    OglavlSubtree::DeleteOglavlSubtree(*positions, *contents, t.id, [this](const PositionKey& key) {
                        DeletePositionFromNB({key.tip, key.sbor, key.tabl, key.poz}, false);
                    });
                    if (t.vid == 'S') {
                        upkeep.DeleteTableRows(upkeep.BaseFile(schema::TableId::NKnig), {t.key.TIP, t.key.SBOR, {}},
                                               skipped);
                        collection = true;
                    }
                    // The remaining children close up the gap in their numbering. A branch without
                    // a parent id has no such group to renumber.
                    if (!t.parent.isEmpty())
                        upkeep.RenumberChildren(*contents, t.parent);
                } else {
                    continue;
                }
                // Removing before appending keeps each parent once, at its latest place: parents
                // A, B, A end as B, A. Each branch is then refreshed a single time.
                parents.removeAll(t.parent);
                parents.append(t.parent);
            }
            if (unused)
                deleteUnusedSostav(*unused);
        },
        CommandOptions().WithBoxCaption(m_state.ProgramTitle));
    WDbfFile().Close(positions);
    WDbfFile().Close(contents);
    if (!done)
        m_state.ChangeCount = count;
    if (dbf::Table* list = m_state.O_POZ_Table.get())
        list->Refresh();
    if (done) {
        // The pack comes after the command and only when it succeeded, and both separate handles
        // were closed above beforehand.
        TForm1KnigaServices(m_form, m_view, m_controls).PackPositionsTable();
        if (collection) {
            kniga->Fill();
            kniga->FullCollapse();
        } else {
            // Branches are refreshed before any node is selected, so the search below runs over
            // the tree as it is after the deletion.
            for (const QByteArray& id : parents)
                kniga->RefreshNodeByID(id);
        }
        if (collection && siblingKind == 'S' && !siblingId.isEmpty()) {
            // The neighbouring collection selected, closed, with the tree hidden meanwhile.
            m_view.setVisible(QStringLiteral("KnigaIDTreeView1"), false);
            if (kniga->GotoNodeID(siblingId))
                if (WKnigaID::Node* node = kniga->Selected())
                    kniga->Collapse(*node);
            m_view.setVisible(QStringLiteral("KnigaIDTreeView1"), true);
        } else if (!parentId.isEmpty() && kniga->GotoNodeID(parentId)) {
            if (!siblingId.isEmpty())
                kniga->SelectChildByID(siblingId);
            else if (!siblingKod.isEmpty())
                kniga->SelectChildByKod(siblingKod);
        } else if (!siblingId.isEmpty()) {
            kniga->GotoNodeID(siblingId);
        }
    }
    if (dbf::Table* list = m_state.O_POZ_Table.get()) {
        if (done && kniga->IsSelectedNorma()) {
            // The positions list on the position now selected in the tree.
            PositionKey key;
            QString caption;
            kniga->GetSelected(key, caption);
            TagScope tag(*list, QStringLiteral("TSTPR_IND"));
            // The tag covers the four key parts followed by the row letter, so adding the first
            // row letter lands on the leading row of the position rather than on any of its other
            // rows.
            list->FindKey(keyrows::KeyValues(*list, {key.tip, key.sbor, key.tabl, key.poz}) +
                          QList<QByteArray>{m_state.RowLetterFirst});
        }
        list->RunAfterScroll();
    }
    return done;
}

// Called inside the deletion's command. A failure is shown here under the job's own caption, and
// EAbort then leaves the command so that the deletions before it are undone.
void TForm1DeletePositions::deleteUnusedSostav(UnusedRecordsJob& job)
{
    QString failure;
    try {
        job.DeleteUnusedRecords(StoredPath::withoutSlash(StoredPath::resolve(m_state.Install.PathNB)),
                                m_state.Install.TipNB, 0x0020);
        return;
    } catch (const dbf::DbfError& e) {
        failure = WDbfFile::FailureText(e);
    } catch (const std::exception& e) {
        // Exceptions of the ELocException family carry a ready text; for others the what() bytes
        // are read as UTF-8.
        const auto* own = dynamic_cast<const ELocException*>(&e);
        failure = own ? own->Message() : QString::fromUtf8(e.what());
    }
    // The deletion goes back with it: one box, under the job's caption.
    showTaskModalBox(failure, QStringLiteral("Удаление записей, не связанных с номенклатурой НБ"),
                     ui::MsgIcon::Warning);
    throw EAbort();
}

// Gathers the keys through a separate handle, which leaves the cursor of the visible list alone,
// and closes it before any deletion starts. The list is empty when the library is absent, the file
// cannot be opened, or the table has no RED field.
QList<TForm1DeletePositions::Key> TForm1DeletePositions::PositionsOfVersion(const QString& version) const
{
    QList<Key> keys;
    if (!m_state.CommonDll)
        return keys;
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    const QString path =
        m_state.O_POZ_Table ? m_state.O_POZ_Table->FilePath() : m_state.Base.File(schema::TableId::OPoz).str();
    if (!OpenBase::OpenFile(t, path, o))
        return keys;
    if (dbf::Field* red = t->FindField("RED")) {
        // Compared as stored bytes: a typed word never becomes filter text.
        const QByteArray packed = TForm1Editions::PackFieldText(*m_state.CommonDll, version, red->Def().width);
        dbf::Field& rost = t->FieldByName("ROST");
        const QByteArray base = m_state.RowLetterFirst.left(1);
        for (t->First(); !t->Eof(); t->Next())
            if (red->Bytes() == packed && rost.Bytes() == base)
                keys.append(positionKeyOf(*t));
    }
    WDbfFile().Close(t);
    return keys;
}

// Deletes all positions of the given versions, rates and resources being chosen separately. True
// means the run reached its end, even if no position matched; false covers refusal, cancel and
// failure, and after a cancel some positions may already be gone.
bool TForm1DeletePositions::DeleteResursFromNBForVersion1Click(const VersionDialog& dialog, ui::Feedback& feedback,
                                                               Navigator& navigator)
{
    if (!dialog)
        return false;
    const QString ini = m_state.GetIniFileName();
    VersionParams p;
    WIniFile file;
    file.ReadString(ini, kVersionSection, QStringLiteral("VersionRaszenka"), p.Versions);
    file.ReadBool(ini, kVersionSection, QStringLiteral("DeleteEdRaszenka"), p.DeleteEdRaszenka);
    file.ReadBool(ini, kVersionSection, QStringLiteral("DeleteResurs"), p.DeleteResurs);
    p.BaseFolder = m_state.Install.PathNB;
    if (!dialog(p))
        return false;
    // The choices are stored as soon as the dialog is accepted, before the text is checked and the
    // question asked, so they are offered again even if the user then refuses.
    file.WriteString(ini, kVersionSection, QStringLiteral("VersionRaszenka"), p.Versions);
    file.WriteBool(ini, kVersionSection, QStringLiteral("DeleteEdRaszenka"), p.DeleteEdRaszenka);
    file.WriteBool(ini, kVersionSection, QStringLiteral("DeleteResurs"), p.DeleteResurs);

    const QString text = p.Versions.trimmed();
    if (text.isEmpty())
        return false;
    if (!ask(QStringLiteral("Удалить расценки/ресурсы для версии(ий): ") + text + u'?'))
        return false;
    // Any run of blanks separates versions, so "3   7" gives the two entries 3 and 7.
    const QStringList versions = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    dbf::Table* positions = m_state.O_POZ_Table.get();
    if (positions)
        positions->DisableControls();
    bool complete = true;
    bool deleted = false;
    feedback.reset();
    // The whole run and its pack are one write guard: a cancel keeps the
    // positions done, each whole; a failure puts the run back. The lists
    // open again once it has ended.
    const int32_t count = m_state.ChangeCount;
    TForm1KnigaServices services(m_form, m_view, m_controls);
    TForm1KnigaServices::ClosedPositions closed;
    const bool written = RunCommand(
        m_form, kDeleteVersionCaption,
        [&] {
            for (qsizetype i = 0; i < versions.size() && complete; ++i) {
                // The keys are collected anew for each version, after the earlier versions were
                // deleted, so a position already removed does not come up again.
                const QList<Key> keys = PositionsOfVersion(versions[i]);
                feedback.setText(
                    QStringLiteral("Обработка файлов. Шаг %1 из %2. Ждите...").arg(i + 1).arg(versions.size()));
                feedback.setRange(keys.size());
                feedback.setValue(0);
                qsizetype shown = -1;
                for (qsizetype k = 0; k < keys.size(); ++k) {
                    // Events and the cancel button are handled only when the whole percentage
                    // grows. With 250 keys, k = 0 gives 0, which exceeds the starting -1; k = 1
                    // and 2 still give 0 and are passed over; k = 3 gives 1. An empty list never
                    // enters the loop, so there is no division by zero.
                    if (const qsizetype percent = k * 100 / keys.size(); percent > shown) {
                        shown = percent;
                        QCoreApplication::processEvents();
                        if (feedback.isCanceled()) {
                            complete = false;
                            break;
                        }
                        feedback.setValue(k);
                    }
                    const bool rate = WResurs::IsKodGroupE(ansiTypeLetter(keys[k].TIP));
                    // Each kind obeys its own switch: with DeleteEdRaszenka on and DeleteResurs
                    // off, rates are deleted and every other type is left alone.
                    if (rate ? !p.DeleteEdRaszenka : !p.DeleteResurs)
                        continue;
                    deleteKeys({keys[k]}, false, kDeleteVersionCaption);
                    deleted = true;
                }
                if (complete)
                    feedback.setValue(keys.size());
            }
            // No exception is thrown on cancel, so the command ends normally and keeps what was
            // deleted. The pack is left out then, and also when nothing was deleted.
            if (complete && deleted && !services.PackPositionsFile(closed))
                throw EBaseLocExcept(QStringLiteral("Ошибка при упаковке файла: ") + closed.path);
        },
        CommandOptions().WithBoxCaption(m_state.ProgramTitle));
    if (!closed.path.isEmpty())
        services.ReopenPositions(closed);
    // An undone run counts as incomplete, which also holds back the jump to the list below. The
    // counter goes back to its value before the first version.
    if (!written) {
        complete = false;
        m_state.ChangeCount = count;
        if (m_state.O_POZ_Table && m_state.O_POZ_Table->Active())
            m_state.O_POZ_Table->Refresh();
    }
    if (written && complete && deleted)
        navigator.ShowSbornikPositions(QString());
    if (dbf::Table* t = m_state.O_POZ_Table.get())
        t->EnableControls();
    return complete;
}
