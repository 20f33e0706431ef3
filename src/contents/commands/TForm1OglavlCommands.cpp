/*
 * Runs the menu commands of the book contents tree: filtering, searching, binding positions to
 * nodes, editing, sorting and upgrading the contents. The usual path takes the active tree, asks
 * through the dialog port, writes inside RunCommand as one undo step, then refreshes the tree and
 * finds the user's place again. The contents chooser hands its node over in the shared CurSbornik
 * record, so the binding commands save that record first and read the node from it before putting
 * it back. ChangeCount and PositionsChanged record that data was written.
 */
#include "contents/commands/TForm1OglavlCommands.h"

#include "collections/Protocols.h"
#include "contents/ContentsKeys.h"
#include "contents/KnigaOglavlSettings.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TForm1Oglavl.h"
#include "contents/TSortNodeByCode.h"
#include "contents/TViewIDPositionOps.h"
#include "contents/UpgradeContentsJob.h"
#include "contents/WKnigaID.h"
#include "contents/commands/OglavlDialogPort.h"
#include "core/ContinuedName.h"
#include "core/TWriteGuard.h"
#include "core/TaskModalBox.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "navigation/TForm1Navigation.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1ViewCommands.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kTree = QStringLiteral("KnigaIDTreeView1");

// Opens a separate handle on the contents table under the given index, so a command can seek or
// sort without moving the tables the form holds. Null means the table did not open, and the caller
// decides what follows.
WDbfFile::TablePtr openContents(const TForm1& form, const QString& index)
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = index;
    if (!OpenBase::OpenFile(
            t, NativePath::fromStored(PartOf<MainWindowState>(form).Install.PathNB).file(u"ZEN\\n_tabl.dbf").str(), o))
        return nullptr;
    return t;
}

// Strips trailing slashes of both kinds: "C:/base//" becomes "C:/base". The last remaining
// character is kept, so "/" stays "/", and an empty string stays empty.
QString noSlash(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

} // namespace

WKnigaID* TForm1OglavlCommands::tree() const
{
    return TForm1KnigaTabs::ActiveTree(m_form);
}

// One of the two decides: a non-empty id names a contents node, otherwise kod is looked up as a
// position code. Callers pass both and let an empty id choose the second way.
void TForm1OglavlCommands::gotoPlace(WKnigaID& kniga, const QByteArray& id, const QString& kod)
{
    ui::BusyCursor busy;
    if (!id.isEmpty())
        kniga.GotoNodeID(id);
    else
        TForm1KnigaTabs(m_form, m_view, m_kniga).GotoPositionInKnigaID(kod);
}

// The pointer is taken before ClearKnigaID and used after it, so clearing must leave the tree
// object alive. The tree is filled at once only while page 1 of the book is active; otherwise it
// stays cleared.
void TForm1OglavlCommands::refillTree()
{
    WKnigaID* kniga = PartOf<KnigaState>(m_form).KnigaID.get();
    TForm1KnigaTabs::ClearKnigaID(m_form);
    if (kniga && kniga->IsActive() && m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1)
        kniga->Fill();
}

// ---- the book filter ----

void TForm1OglavlCommands::FilterSettingsItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& contentsBook = PartOf<KnigaState>(f);
    KnigaFilterSettings settings = KnigaFilterSettings::Read(state.IniFileName);
    bool mode = contentsBook.KnigaFilterMode;
    if (!m_dialogs.runFilterSettings(state.Install.PathNB, state.Install.TipNB, mode, settings))
        return;
    contentsBook.KnigaFilterMode = mode;
    settings.Write(state.IniFileName);
    m_view.refresh();
    WKnigaID* kniga = contentsBook.KnigaID.get();
    if (!kniga || !kniga->IsActive())
        return;
    // The place is read before the filter changes, because the tree is collapsed below and the
    // place has to be sought again.
    PositionKey key;
    QString caption;
    const QString kod = kniga->GetSelected(key, caption);
    const QByteArray id = kniga->GetSelectedID();
    if (mode) {
        // The filter depends on the fields this base has: without RED the width passed is 0, and
        // hasRep is true only when the first price table is open and carries REP_KOD_TR.
        const dbf::Field* red = state.O_POZ_Table ? state.O_POZ_Table->FindField("RED") : nullptr;
        const TableSlot& materials = state.PriceTables[0];
        const bool hasRep = materials.Active() && materials->FindField("REP_KOD_TR");
        kniga->SetPosFilter(settings.MakePosFilter(state.CommonDll.get(), red ? red->Def().width : 0, hasRep));
    } else {
        kniga->SetPosFilter(WKnigaID::PosFilter{});
    }
    // The new filter has to be set before this point, so that the search for the old place runs
    // over the filtered tree.
    kniga->FullCollapse();
    gotoPlace(*kniga, id, kod);
}

// ---- find in the contents ----

void TForm1OglavlCommands::FindInOglavlenieItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& contentsBook = PartOf<KnigaState>(f);
    WKnigaID* kniga = tree();
    if (!kniga)
        return;
    FindInOglavlenieSettings settings = FindInOglavlenieSettings::Read(state.IniFileName);
    const int result =
        m_dialogs.runFindInOglavlenie(settings.Context, settings.VidNode, contentsBook.FindInOglavlenieCounter >= 0);
    if (result != 1 && result != 6)
        return;
    settings.Write(state.IniFileName);
    TForm1Navigation navigation(f, m_view, m_controls, m_kniga);
    bool found = false;
    // The command sets the bookmark itself to be able to return, so the user's own bookmark is
    // kept here and restored at the end, whether or not the text was found.
    const MainWindowState::stZakladkaID kept = state.ZakladkaID;
    {
        ui::BusyCursor busy;
        // A new search starts from -1. Continuing steps the counter on before the call, so 0 goes
        // in as 1.
        if (result == 1)
            contentsBook.FindInOglavlenieCounter = -1;
        else
            ++contentsBook.FindInOglavlenieCounter;
        navigation.MakeBookmarkItem1Click();
        found = kniga->FindNodeByName(settings.Context, settings.VidNode, contentsBook.FindInOglavlenieCounter);
    }
    if (!found) {
        // Back to -1, so the next dialog does not offer to continue a search that has run out. The
        // tree then returns to the bookmark set before the search.
        contentsBook.FindInOglavlenieCounter = -1;
        navigation.GotoBookmarkItem2Click();
        ui::messageBox(QStringLiteral("Поиск закончен. Указанный текст не найден."), QStringLiteral("Поиск"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information);
    }
    state.ZakladkaID = kept;
    m_view.setFocus(kTree);
}

// ---- binding positions ----

int TForm1OglavlCommands::SelectOglavlenieForPosition()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    WKnigaID* kniga = tree();
    if (!kniga)
        return 1;
    // The chooser takes its starting node from CurSbornik.ID and leaves the chosen one there, so
    // the record is saved before it is borrowed.
    const SbornikState::tSbornik saved = sbornik.CurSbornik;
    PositionKey key;
    QString caption;
    QString kod = kniga->GetSelected(key, caption);
    QByteArray id;
    // A selected norm is remembered by its code and leaves id empty; a contents node is remembered
    // by its ID and clears kod. gotoPlace relies on this to find the same place after the refill.
    const bool norma = kniga->IsSelectedNorma();
    if (!norma) {
        kod.clear();
        id = kniga->GetSelectedID();
    }
    // The chooser opens at the selected node, or for a norm at the node that the current row names
    // in DED.
    QByteArray start = id;
    if (norma && state.O_POZ_Table.Active() && state.O_POZ_Table->FindField("DED"))
        start = kniga::chopBlanks(state.O_POZ_Table->FieldByName("DED").AsString());
    sbornik.CurSbornik.ID = CodePage::fromOem(start);
    bool changed = false;
    const int result = m_dialogs.runSelectOglavlenie(false, changed);
    m_view.refresh();
    // Binding reads CurSbornik.ID while it still holds the chosen node, so it has to come before
    // the record is restored below.
    if (result == 1 && norma && state.O_POZ_Table.Active())
        RunCommand(f, QStringLiteral("Привязать норматив к позиции оглавления"),
                   [&] { TForm1ViewCommands(f, m_view).SetDedPosition(*state.O_POZ_Table, sbornik.CurSbornik.ID); });
    // The chooser can edit the contents and then be closed without a choice; the tree is out of
    // date in that case too and is refilled.
    const bool reread = changed || result == 1;
    if (reread) {
        PartOf<KnigaState>(f).RaszenkiListKey.clear();
        refillTree();
    }
    if (reread && state.O_POZ_Table.Active() && state.O_POZ_Table->RecordCount() > 0) {
        sbornik.CurSbornik = saved;
        if (WKnigaID* again = tree())
            gotoPlace(*again, id, kod);
        state.O_POZ_Table->RunAfterScroll();
    }
    return 1;
}

// Binds the marked rows of the positions table to a chosen node. Returns 1 only when a choice was
// accepted; 0 covers a closed chooser and a table that is not open. Accepting over an empty table
// returns 1 but binds nothing.
int TForm1OglavlCommands::SetOglavlForPositions(const std::vector<quint32>& selected)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active())
        return 0;
    const SbornikState::tSbornik saved = sbornik.CurSbornik;
    const bool rows = positions->RecordCount() > 0 && !positions->Eof();
    sbornik.CurSbornik.ID = rows && positions->FindField("DED")
                                ? CodePage::fromOem(kniga::chopBlanks(positions->FieldByName("DED").AsString()))
                                : QString();
    bool changed = false;
    const int result = m_dialogs.runSelectOglavlenie(false, changed);
    m_view.refresh();
    const bool applied = result != -1 && result != 0;
    if (changed || applied) {
        PartOf<KnigaState>(f).RaszenkiListKey.clear();
        refillTree();
    }
    if (applied && rows) {
        const QString node = sbornik.CurSbornik.ID;
        const quint32 current = positions->RecNo();
        // Fewer than two marked rows count as no marking: with {7} marked and row 9 current, only
        // 9 is bound. A marking of {7, 8} is taken as it is, and 9 stays unbound.
        const std::vector<quint32> bound =
            selected.size() < 2 || positions->RecordCount() < 2 ? std::vector<quint32>{current} : selected;
        positions->DisableControls();
        // One RunCommand around the loop makes all the rows a single undo step. A row that
        // GotoBookmark cannot reach is passed over.
        RunCommand(f, QStringLiteral("Привязать норматив к позиции оглавления"), [&] {
            for (quint32 r : bound)
                if (positions->GotoBookmark(dbf::Bookmark{r}))
                    TForm1ViewCommands(f, m_view).SetDedPosition(*positions, node);
        });
        positions->GotoBookmark(dbf::Bookmark{current});
        positions->EnableControls();
    }
    // The collection record is put back whether or not the table has rows.
    sbornik.CurSbornik = saved;
    if (positions->RecordCount() > 0)
        positions->RunAfterScroll();
    return applied ? 1 : 0;
}

// Moves the marked prices and resources to another contents node, or the selected one when nothing
// is marked. It writes through O_POZ_Table2, so the ranges set here do not disturb the current row
// of O_POZ_Table.
void TForm1OglavlCommands::PrivOtherItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    WKnigaID* kniga = tree();
    if (!kniga || !kniga->IsSelectedNorma())
        return;
    const SbornikState::tSbornik saved = sbornik.CurSbornik;
    if (state.O_POZ_Table.Active() && state.O_POZ_Table->FindField("DED"))
        sbornik.CurSbornik.ID = CodePage::fromOem(kniga::chopBlanks(state.O_POZ_Table->FieldByName("DED").AsString()));
    bool changed = false;
    const int result = m_dialogs.runSelectOglavlenie(true, changed);
    if (result != 1) {
        sbornik.CurSbornik = saved;
        return;
    }
    // Read before the record is put back; afterwards CurSbornik.ID holds the old node again.
    const QByteArray node = CodePage::toOem(sbornik.CurSbornik.ID);
    PositionKey key;
    QString caption;
    const QString kod = kniga->GetSelected(key, caption);
    std::vector<WKnigaID::MyRec> list = kniga->GetSelectionRecs();
    if (list.empty())
        if (const WKnigaID::Node* selected = kniga->Selected())
            list.push_back(selected->Rec);
    sbornik.CurSbornik = saved;
    dbf::Table* rows = state.O_POZ_Table2.get();
    if (!rows || !rows->Active())
        return;
    ui::BusyCursor busy;
    // Calls inside the command may raise ChangeCount themselves, so it is set from the value
    // before: 5 ends as 6 for any number of rebound positions, and as 5 when the command did not
    // go through.
    const int32_t changes = state.ChangeCount;
    const bool wrote = RunCommand(
        f, QStringLiteral("Привязать расценку/ресурс к другой позиции оглавления"),
        [&] {
            TagScope tag(*rows, QStringLiteral("TSTPR_IND"));
            rows->CancelRange();
            for (const WKnigaID::MyRec& rec : list)
                if (rec.Vid == 'N')
                    TViewIDPositionOps::SetPositionRange(*rows, {rec.TIP, rec.SBOR, rec.TABL, rec.POZ}, node);
            // The order within the node is renewed only after all the rows have joined it. A
            // failure throws EAbort, so the binding does not stand without its order; an empty
            // node has no order to renew.
            if (!node.isEmpty()) {
                rows->Refresh();
                if (!TForm1Oglavl(f, {}).RefreshPoryadok(*rows, node))
                    throw EAbort();
            }
        },
        CommandOptions().WithBoxCaption(state.ProgramTitle));
    state.ChangeCount = changes + (wrote ? 1 : 0);
    PartOf<KnigaState>(f).PositionsChanged = true;
    // The nodes the positions left and joined are read again before the position is sought.
    kniga->RefreshParentNode();
    kniga->RefreshNodeByID(node);
    TForm1KnigaTabs(f, m_view, m_kniga).GotoPositionInKnigaID(kod);
}

void TForm1OglavlCommands::CancelPrivItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    WKnigaID* kniga = tree();
    if (!kniga)
        return;
    std::vector<WKnigaID::MyRec> list = kniga->GetSelectionRecs();
    if (list.empty()) {
        if (!kniga->IsSelectedNorma())
            return;
        list.push_back(kniga->Selected()->Rec);
    }
    // Counts the rows touched, so that a run that touched none leaves ChangeCount alone. Three
    // positions with two rows each make 6 here, yet raise ChangeCount by 1.
    qint64 changed = 0;
    const bool done = RunCommand(
        f, QStringLiteral("Отменить привязку расценки/ресурса к оглавлению"),
        [&] {
            for (const WKnigaID::MyRec& rec : list) {
                if (rec.Vid != 'N')
                    continue;
                const qint64 rows =
                    TViewIDPositionOps::UnbindPosition(state.Install.PathNB, {rec.TIP, rec.SBOR, rec.TABL, rec.POZ});
                if (rows < 0)
                    throw EAbort(); // the SQL error dialog has spoken; everything goes back
                changed += rows;
            }
        },
        CommandOptions().WithBoxCaption(state.ProgramTitle));
    if (done && changed > 0) {
        ++state.ChangeCount;
        PartOf<KnigaState>(f).PositionsChanged = true;
    }
    // Done whether or not the command succeeded, so the tree matches the tables either way.
    kniga->RefreshParentNode();
    kniga->AddPlaceholderNeVOglavlenii();
}

// ---- node commands ----

void TForm1OglavlCommands::DeletePosInOglavlItem1Click()
{
    WKnigaID* kniga = tree();
    if (!kniga || !kniga->Selected())
        return;
    if (ui::messageBox(TSelectSbornikIDOps::DeleteQuestion(kniga->GetSelectedNaim()),
                       PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    m_view.refresh();
    TSelectSbornikIDOps(m_form).DeleteOglavlNode(*kniga);
}

// The level name decides whether a kind can be added: one without a name is refused, and 'T' is
// refused even if it has one.
void TForm1OglavlCommands::AddPosInOglavlItem1Click(char kind)
{
    if (WKnigaID* kniga = tree(); kniga && kind != 'T' && !TSelectSbornikIDOps::LevelName(kind).isEmpty())
        TSelectSbornikIDOps(m_form).AddOglavlNode(*kniga, kind);
}

void TForm1OglavlCommands::OglavlParametersItem1Click()
{
    if (WKnigaID* kniga = tree())
        m_dialogs.editOglavlParameters(*kniga);
}

void TForm1OglavlCommands::CutOglavlItem1Click()
{
    if (WKnigaID* kniga = tree())
        TSelectSbornikIDOps(m_form).CutOglavl(*kniga, m_clipboard);
}

void TForm1OglavlCommands::PasteOglavlItem1Click()
{
    WKnigaID* kniga = tree();
    if (!kniga || m_clipboard.Items.empty())
        return;
    // The target is remembered by ID before the paste changes the tree, and is sought again
    // afterwards even if the paste did not succeed.
    const QByteArray destination = kniga->GetSelectedID();
    if (TSelectSbornikIDOps(m_form).PasteOglavl(*kniga, m_clipboard))
        PartOf<KnigaState>(m_form).PositionsChanged = true;
    kniga->GotoNodeID(destination);
}

// Stores the edited name of the selected node; category nodes are skipped. SaveOglavlName runs in
// both cases below, and what differs is whether an undo step wraps it.
void TForm1OglavlCommands::Memo1KeyUp(const QString& text)
{
    WKnigaID* kniga = tree();
    if (!kniga || !kniga->Selected() || kniga->IsCategoryNode(kniga->Selected()))
        return;
    const QString name = WString::TrimCrLf(text);
    // A step only when the stored name changes.
    bool renamed = false;
    // The table handle lives only in this if statement and is released before the write. When the
    // table cannot be opened the names cannot be compared, and the edit is treated as a renaming.
    if (WDbfFile::TablePtr contents = openContents(m_form, QStringLiteral("IDR_IND"));
        !contents || WKnigaID::GetNaimByID(*contents, kniga::chopBlanks(kniga->GetSelectedID())).trimmed() != name)
        renamed = true;
    TSelectSbornikIDOps ops(m_form);
    if (renamed)
        RunCommand(m_form, QStringLiteral("Переименовать позицию оглавления"),
                   [&] { ops.SaveOglavlName(*kniga, name); });
    else
        ops.SaveOglavlName(*kniga, name);
    m_view.setFocus(kTree);
}

void TForm1OglavlCommands::InputEdIzmItem1Click(std::vector<quint32> selected)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active() || positions->Eof())
        return;
    const QString name = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), positions->FieldByName("KEI").AsString());
    QByteArray kei;
    QString chosen;
    if (!m_dialogs.runSelectEdIzm(name, kei, chosen))
        return;
    if (!selected.empty() &&
        ui::messageBox(QStringLiteral("Внести единицу измерения %1 для выделенных позиций?").arg(chosen),
                       state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    ui::BusyCursor busy;
    const quint32 current = positions->RecNo();
    // The current row is included even if unmarked: {5, 7} with row 9 current becomes {5, 7, 9}.
    // An empty marking becomes the current row alone, and for that case no question was asked
    // above.
    if (std::find(selected.begin(), selected.end(), current) == selected.end())
        selected.push_back(current);
    const bool done = RunCommand(
        f, QStringLiteral("Внести единицу измерения"),
        [&] {
            if (positions->RecordCount() < 2)
                selected = {current};
            try {
                for (quint32 r : selected) {
                    positions->GotoBookmark(dbf::Bookmark{r});
                    positions->Edit();
                    positions->FieldByName("KEI").SetAsString(kei);
                    positions->Post();
                }
            } catch (...) {
                positions->Cancel(); // a failed post leaves the edit open; moving on would post it
                throw;
            }
        },
        CommandOptions().WithBoxCaption(state.ProgramTitle));
    // The loop leaves the table at the last row it wrote, so the user's row is restored after
    // success and failure alike.
    positions->GotoBookmark(dbf::Bookmark{current});
    if (done) {
        ++state.ChangeCount;
        PartOf<KnigaState>(f).PositionsChanged = true;
    }
}

// ---- a table's contents record ----

QString TForm1OglavlCommands::TableCaption(bool windowsFields, const QString& prefix, const QString& kod,
                                           const QString& tableKod, const QString& name)
{
    // With prefix "A", code "01-02" and name "Pipes" the caption is "A 01-02 Pipes". Without the
    // two fields tableKod serves, " 12 " giving "12 Pipes", and when that is blank the name stands
    // alone.
    if (windowsFields)
        return prefix + u' ' + kod + u' ' + name;
    if (!tableKod.trimmed().isEmpty())
        return tableKod.trimmed() + u' ' + name;
    return name;
}

void TForm1OglavlCommands::EditTableItem1Click()
{
    WKnigaID* kniga = tree();
    const WKnigaID::Node* node = kniga ? kniga->Selected() : nullptr;
    if (!node)
        return;
    const QByteArray tip = node->Rec.TIP, sbor = node->Rec.SBOR, tabl = node->Rec.TABL;
    WDbfFile::TablePtr contents = openContents(m_form, QStringLiteral("TSTR_IND"));
    if (!contents)
        return;
    bool windowsFields = false;
    QString prefix, kod;
    // The contents record must be found before the dialog opens; a missing record or a table error
    // ends the command quietly. Both fields must exist for the caption to use them, and one alone
    // counts as none.
    try {
        if (!contents->FindKey({kniga::fieldKey(*contents, "TIP", tip), kniga::fieldKey(*contents, "SBOR", sbor),
                                kniga::fieldKey(*contents, "TABL", tabl), growth::Letter(0)}))
            return;
        const dbf::Field* pref = contents->FindField("TABLPREF_W");
        const dbf::Field* code = contents->FindField("TABL_KOD_W");
        windowsFields = pref && code;
        if (windowsFields) {
            prefix = pref->AsText(dbf::TextCodec::Ansi).trimmed();
            kod = code->AsText(dbf::TextCodec::Ansi).trimmed();
        }
    } catch (const dbf::DbfError&) {
        return;
    }
    QString newKod, name;
    if (!m_dialogs.editTable(tip, sbor, tabl, newKod, name))
        return;
    kniga->SetSelectedText(TableCaption(windowsFields, prefix, kod, kniga->MakeNodeKod(tip, sbor, tabl), name));
}

// ---- sorting nodes by code ----

QString TForm1OglavlCommands::SortReport(int sorted, int uncoded)
{
    // 12 sorted and 3 uncoded give both lines; with 0 uncoded the second line is left out.
    QString text =
        QStringLiteral("Сортировка узлов оглавления закончена.\nКоличество отсортированных узлов: %1.").arg(sorted);
    if (uncoded > 0)
        text += QStringLiteral("\nКоличество не отсортированных из-за отсутствия кода узлов: %1.").arg(uncoded);
    return text;
}

void TForm1OglavlCommands::SortNodeByCodeItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    WDbfFile::TablePtr contents = openContents(f, QStringLiteral("ID_IND"));
    if (!contents)
        return;
    // Each way out after the table has opened goes through this: the command's own handle is
    // released first, then the tree is read again.
    const auto refresh = [&] {
        contents.reset();
        TForm1KnigaTabs::RefillKnigaID(f, m_view);
    };
    if (!contents->FindField("SRC_KOD")) {
        showTaskModalBox(QStringLiteral("Поле [SRC_KOD], содержащее коды узлов оглавления, не найдено в таблице ") +
                             contents->TableName() + QStringLiteral(". Сортировка оглавления по коду невозможна."),
                         state.ProgramTitle, ui::MsgIcon::Warning);
        refresh();
        return;
    }
    WKnigaID* kniga = tree();
    std::vector<QByteArray> parents;
    bool descent = true;
    const std::vector<WKnigaID::MyRec> selection = kniga ? kniga->GetSelectionRecs() : std::vector<WKnigaID::MyRec>{};
    if (!selection.empty()) {
        bool allNodes = false;
        if (!m_dialogs.runSortNodeByCode(state.IniFileName, allNodes, descent)) {
            refresh();
            return;
        }
        // An empty parents list stands for the whole contents, so nothing is collected when
        // allNodes is set.
        if (!allNodes)
            for (const WKnigaID::MyRec& rec : selection)
                if (!rec.ID.isEmpty())
                    parents.push_back(rec.ID);
    } else if (ui::messageBox(QStringLiteral("Отсортировать оглавление по коду узлов?"), state.ProgramTitle,
                              ui::MsgButtons::OkCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Ok) {
        refresh();
        return;
    }
    int sorted = 0, uncoded = 0;
    bool done = false;
    {
        ui::BusyCursor busy;
        done = RunCommand(
            f, QStringLiteral("Сортировка узлов оглавления по коду"),
            [&] {
                // The worker exists only inside the command, so its two counts are copied out here
                // for the report. descent matters only when chosen nodes are sorted.
                TSortNodeByCode worker(contents.get());
                if (parents.empty())
                    worker.Run();
                else
                    worker.SortNodes(parents, descent);
                sorted = worker.GetSortedCount();
                uncoded = int(worker.GetNodeIds().size());
            },
            CommandOptions().WithBoxCaption(state.ProgramTitle));
    }
    if (done) {
        if (sorted > 0 || uncoded > 0)
            ++state.ChangeCount;
        PartOf<KnigaState>(f).PositionsChanged = true;
        ui::messageBox(SortReport(sorted, uncoded), state.ProgramTitle, ui::MsgButtons::Ok,
                       uncoded > 0 ? ui::MsgIcon::Warning : ui::MsgIcon::Information);
    }
    refresh();
}

// ---- the contents modification ----

void TForm1OglavlCommands::ModifOglavItem1Click(Protocols& protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    KnigaState& kniga = PartOf<KnigaState>(f);
    if (!kniga.MakeUpgradeContents)
        return;
    const QString subType = state.Install.SubTypeNB;
    ModifOglavSettings settings = ModifOglavSettings::Read(state.IniFileName, subType);
    if (!m_dialogs.runModifOglav(settings, subType))
        return;
    settings.Write(state.IniFileName, subType);
    // Folder and type are copied while the base is open, so the job does not depend on what
    // closing leaves in state.
    const QString baseFolder = noSlash(StoredPath::resolve(state.Install.PathNB));
    const QString baseType = state.Install.TipNB;
    // One undo step for what the job puts in place of the base's tables,
    // armed while the base is still open.
    CommandSpan step(f, QStringLiteral("Модифицировать оглавление..."));
    TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
    const QString protocol = state.ProtocolFile();
    // Removing the old protocol first lets the existence test at the end mean that a new one was
    // written.
    QFile::remove(protocol);
    // The form is disabled while the job runs. Both handlers below only show the error and go on,
    // so the form is enabled and the base reopened after a failed job too.
    m_view.setEnabled(QStringLiteral("Form1"), false);
    try {
        // job is local to the try block, so it is destroyed, with whatever it holds open, before
        // the base is opened again.
        std::unique_ptr<UpgradeContentsJob> job = kniga.MakeUpgradeContents();
        job->Open(baseFolder, noSlash(QDir::tempPath()), baseType);
        UpgradeContentsJob::Options o;
        // Replacing the contents is kept to sub-type "0": with any other sub-type the option is
        // off even if the dialog returned it set.
        o.ReplaceContents = subType == u"0" && settings.ReplaceContents;
        o.CreateSrcNorm = settings.CreateSrcNorm;
        o.CreateAltNorm = settings.CreateAltNorm;
        o.ReplaceSbornikID = settings.ReplaceSbornikID;
        o.RemoveObsoleteContents = true;
        o.SubTypeNotZero = subType != u"0";
        job->SetOptions(o);
        QDir().mkpath(QFileInfo(protocol).path());
        job->SetLogFile(protocol);
        job->Run();
    } catch (const ELocException& e) {
        showTaskModalBox(e.Message(), QStringLiteral("Модификация оглавления"), ui::MsgIcon::Warning);
    } catch (const std::exception& e) {
        showTaskModalBox(QString::fromUtf8(e.what()), QStringLiteral("Модификация оглавления"), ui::MsgIcon::Warning);
    }
    m_view.setEnabled(QStringLiteral("Form1"), true);
    TForm1OpenBase(f, m_view, m_controls, {m_kniga.navigator, m_kniga.chooser}).OpenNormBase(0);
    if (QFile::exists(protocol))
        protocols.ViewProtocolFile(protocol);
}
