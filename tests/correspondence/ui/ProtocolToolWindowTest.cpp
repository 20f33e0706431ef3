// "3.1 Создать протокол...", "3.2 Просмотр протокола..." and the tool window
// "Протокол соответствия ресурсов" through the modal runner and the message
// service on demo base G against a copy of it as the source base (materials 4
// and 5 removed there): the window shown and followed by the menus, the
// context and its search, taking prices over from the result grid and from
// the positions popup with undo, request positions, deleting rows, the
// popups' states.

#include "../SootPairFixture.h"

#include "correspondence/SootBases.h"
#include "correspondence/SootResProtocol.h"
#include "correspondence/SootResTakeover.h"
#include "correspondence/ui/InstallCorrespondence.h"
#include "correspondence/ui/TCompareNameDialog1.h"
#include "correspondence/ui/TProtocolToolWindow1.h"

#include "basefiles/TForm1Normativ.h"
#include "copypaste/TForm1PasteNorma.h"
#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PortTable.h"
#include "menus/TForm1MenuState.h"
#include "platform/dbf/TagScope.h"
#include "priceimport/SootFileList.h"
#include "support/BaseSnapshot.h"
#include "support/TestUiWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <set>

using namespace correspondence_test;

namespace {

// Drives TProtocolToolWindow1 and the menu commands around it on a pair of bases where material 0
// is already paired and materials 1, 2 and 3 are listed. SetUp replaces the window's services with
// lambdas that count or record each call and then forward to a hook, if the test has set one; the
// commands get a source chooser that answers with `second`. A test usually calls make() to build
// the list, picks a row by material, triggers an action and then checks the counters, the files on
// disk and the undo list. Row numbers shift as rows are removed, so they are looked up again
// through rowOf.
class ProtocolToolWindow : public SootPairFixture {
protected:
    void SetUp() override
    {
        SootPairFixture::SetUp();
        rayon.KOD_RAYON = QStringLiteral("01");
        rayon.Naim = QStringLiteral("Первый");
        path = part<MainWindowState>().Base.BaseFile(soot::kBaseFile).str();
        folder = part<MainWindowState>().Base.BaseFolder().str();
        second.base = source;
        second.rayon = rayon;
        // Material 0 has a pair; 1, 2 and 3 are listed.
        write({{0, 0, "1", "", "база", ""}});
        // These are the source prices the takeover tests work from: 12.5 arrives unchanged with
        // coefficient 1 and as 25 with coefficient 2.
        ASSERT_EQ(setPackedFields(*part<MainWindowState>().CommonDll, other + QStringLiteral("/ZEN/z_poz_c.dbf"),
                                  materials[1].key, {{"C5_R01", "12.5"}, {"TN5_R01", "1.5"}}),
                  1);
        CompareNameParams o;
        o.mashine = o.zatratyTruda = false;
        o.Write(part<MainWindowState>().GetIniFileName());
        window = std::make_unique<TProtocolToolWindow1>(*form);
        TProtocolToolWindow1::Services s;
        // The hook is tested before the call because invoking an empty std::function throws;
        // without a hook the search is merely counted.
        s.findWords = [this](QTableWidget& grid, QTextEdit& pane) {
            ++searches;
            if (findWords)
                findWords(grid, pane);
        };
        s.gotoKod = [this](const QString& kod) {
            gone << kod;
            if (onGoto)
                onGoto(kod);
        };
        s.editPosition = [this] {
            ++edits;
            if (onEdit)
                onEdit();
        };
        // The askCode flag is recorded before the hook runs, so an empty `asked` proves that no
        // paste was attempted. Without a hook the paste reports failure.
        s.paste = [this](const CopyPasteState::stCopyNorma& copy, bool askCode, PositionKey& inserted) {
            asked << askCode;
            return paste ? paste(copy, askCode, inserted) : false;
        };
        // Answers the question from `koef`: a positive value confirms with that coefficient, 0
        // declines. The price is noted in both cases, so a test can see what the question was
        // given even when it declines.
        s.confirmPair = [this](PriceTransfer::Pair& pair) {
            ++confirmations;
            askedPrice = pair.price;
            pair.koef = koef;
            return koef > 0;
        };
        s.userName = QStringLiteral("Иванов");
        window->SetServices(s);
        // The chooser accepts `second` without showing a dialog; `choices` tells whether a command
        // asked for the source or used the stored one.
        commands = std::make_unique<ProtocolToolWindowCommands>(*form, *window, nullptr, [this](SecondBase& chosen) {
            ++choices;
            chosen = second;
            return true;
        });
    }
    void TearDown() override
    {
        // The commands were built on a reference to the window, and both on the form, so they go
        // in reverse order of creation and before the base fixture is torn down.
        commands.reset();
        window.reset();
        SootPairFixture::TearDown();
    }
    // 3.1 with the options accepted as the settings hold them.
    void make()
    {
        ScopedScriptedWidgets ui;
        ui.dialogs.expect("TCompareNameDialog1", [](QDialog& dialog) {
            auto& o = static_cast<TCompareNameDialog1&>(dialog);
            EXPECT_FALSE(o.PerenosTrZsrCheckBox1->isEnabled());
            EXPECT_FALSE(o.PerenosTrZsrCheckBox1->isChecked());
            EXPECT_FALSE(o.MashineCheckBox1->isChecked()) << "as the settings keep it";
            o.OkButton1->click();
            return o.result();
        });
        commands->MakeProtokolResursFromOthersNBItem1Click();
        EXPECT_EQ(ui.dialogs.pending(), 0);
    }
    // Finds the list row of a material by its stored key, or -1 if it is not listed. Call it again
    // after any removal: an index obtained earlier may then point at another resource.
    int rowOf(int material)
    {
        SootResProtocolList& list = window->List();
        for (int r = 0; r < list.RowCount(); ++r)
            if (list.Key(r).Stored() == materials[material].key)
                return r;
        return -1;
    }
    // A row of the word search's result for a material of the open base: its
    // code, name and unit as the open base holds them.
    void putResult(int material)
    {
        // Name and unit are taken from the open base itself, so a result for the same material as
        // the current list row agrees with it and raises no question, while another material's
        // result does.
        const std::optional<SootResTakeover::Target> t =
            SootResTakeover::TargetOf(*form, PositionKey::FromStored(materials[material].key).value());
        ASSERT_TRUE(t.has_value());
        ASSERT_EQ(t->kod, materials[material].code);
        QTableWidget& grid = *window->ProtocolStringGrid1;
        grid.setRowCount(1);
        grid.setItem(0, 0, new QTableWidgetItem(t->kod));
        grid.setItem(0, 1, new QTableWidgetItem(t->naim));
        grid.setItem(0, 2, new QTableWidgetItem(t->unit));
        // Column 3 is the price cell; the takeover parses its text, so it must hold a number
        // unless a test wants a refusal.
        grid.setItem(0, 3, new QTableWidgetItem(QStringLiteral("1.00")));
        grid.setCurrentCell(0, 0);
    }
    // Reads a price of the open base as a number, looking the key up in the same 1+3+3+3 parts as
    // the stored form. A failed search is reported but does not stop the read.
    double price(int i, const char* field)
    {
        dbf::Table& t = *TForm1Normativ(*form).PriceTable('c');
        const QByteArray& k = materials[i].key;
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        return double(TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1String(field), -7, true));
    }
    // Old and new stored keys of the correspondence file's records with their STATUS.
    QList<QStringList> pairs()
    {
        // The file is opened afresh for each call, so the result reflects what is on disk now.
        // Records come in table order: index 0 is the pair written by SetUp and index 1 the first
        // one a test adds. Keys are turned into hex to keep failure output readable.
        QList<QStringList> out;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << QStringList{
                QString::fromLatin1(
                    PositionKey::StoredOf(t.FieldByName("TIP_OLD").Bytes(), t.FieldByName("SBOR_OLD").Bytes(),
                                          t.FieldByName("TABL_OLD").Bytes(), t.FieldByName("POZ_OLD").Bytes())
                        .toHex()),
                QString::fromLatin1(PositionKey::StoredOf(t.FieldByName("TIP").Bytes(), t.FieldByName("SBOR").Bytes(),
                                                          t.FieldByName("TABL").Bytes(), t.FieldByName("POZ").Bytes())
                                        .toHex()),
                t.FieldByName("STATUS").AsText().trimmed()};
        t.Close();
        return out;
    }
    // Builds an expected record in the form pairs() returns. The old side is the listed source
    // resource and the new side the open base's position, so pair(1, 3, "H") means that source
    // material 1 was matched to open material 3.
    QStringList pair(int oldIdx, int newIdx, const char* status)
    {
        return {QString::fromLatin1(materials[oldIdx].key.toHex()), QString::fromLatin1(materials[newIdx].key.toHex()),
                QString::fromUtf8(status)};
    }
    bool menuSeesWindow() { return TForm1MenuState(*form, view).Collect().protocolWindowVisible; }

    QString folder;
    SecondBase second;
    std::unique_ptr<TProtocolToolWindow1> window;
    std::unique_ptr<ProtocolToolWindowCommands> commands;
    std::function<void(QTableWidget&, QTextEdit&)> findWords;
    std::function<bool(const CopyPasteState::stCopyNorma&, bool, PositionKey&)> paste;
    // The main window's positions table moved to a key, as a go-to does.
    void standOn(const PositionKey& key)
    {
        // Returning from inside the loop is what leaves the cursor on the matching record. If
        // nothing matches, the table ends at Eof and the test is marked failed.
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        for (t.First(); !t.Eof(); t.Next())
            if (PositionKey(t.FieldByName("TIP").Bytes(), t.FieldByName("SBOR").Bytes(), t.FieldByName("TABL").Bytes(),
                            t.FieldByName("POZ").Bytes()) == key)
                return;
        ADD_FAILURE() << "no position " << key.Stored().toHex().constData();
    }
    std::function<void(const QString&)> onGoto;
    std::function<void()> onEdit;
    QStringList gone;
    QList<bool> asked;
    int searches = 0, choices = 0, confirmations = 0, edits = 0;
    // The default of 1 confirms the question and leaves prices unscaled; 0 makes confirmPair
    // decline.
    double koef = 1;
    long double askedPrice = -1; // the open base's price the question showed
};

TEST_F(ProtocolToolWindow, MakingShowsTheWindowAndViewingReopensIt)
{
    // Registered by reference, so it is withdrawn at the end of the test, before TearDown destroys
    // the commands.
    PartOf<PortTable>(*form).Provide<ProtocolToolWindowPort>(*commands);
    EXPECT_FALSE(TForm1MenuState(*form, view).Collect().sootProtocolFiles) << "3.2 off before a list is made";
    make();
    EXPECT_EQ(choices, 1);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(menuSeesWindow());
    EXPECT_EQ(window->windowTitle(), "Протокол соответствия ресурсов");
    // Kept to show that viewing later brings back the same number of rows from the stored
    // protocol, after closing has dropped the list from memory.
    const int rows = window->List().RowCount();
    EXPECT_GE(rowOf(1), 0);
    EXPECT_EQ(rowOf(0), -1) << "it has a pair";
    EXPECT_EQ(SootBases::Read(folder).source.base.PathNB, source.PathNB) << "the choice kept for the next time";
    EXPECT_EQ(window->CurrentRow(), 0);
    EXPECT_EQ(window->RichEdit1->toPlainText(), window->List().Text(0, SootResProtocolList::Naim).trimmed());

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(menuSeesWindow());
    EXPECT_FALSE(window->HasProtocol()) << "the list and the source base closed";
    EXPECT_TRUE(TForm1MenuState(*form, view).Collect().sootProtocolFiles);

    // 3.2: the stored source passes the checks, no chooser.
    commands->ReadProtokolResursFromOthersNBItem1Click();
    // Still the one choice from make(): viewing found the stored source usable.
    EXPECT_EQ(choices, 1);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->List().RowCount(), rows);
    PartOf<PortTable>(*form).Withdraw<ProtocolToolWindowPort>(*commands);
}

TEST_F(ProtocolToolWindow, ViewingWithARemovedSourceFolderAsksForTheSourceFirst)
{
    make();
    window->close();
    // Only the folder path is altered; the region stays valid, so the missing folder is what sends
    // viewing to the chooser. It is written after make(), which stores the good source.
    SecondBase gone = second;
    gone.base.PathNB = QStringLiteral("K:\\NB\\NO_SUCH\\");
    gone.Write(SootResProtocol::IniPath(folder), QStringLiteral("Install2"), QStringLiteral("Rayon2"));
    commands->ReadProtokolResursFromOthersNBItem1Click();
    // One choice comes from make() and the second from viewing.
    EXPECT_EQ(choices, 2) << "the chooser was shown";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(SootResProtocol::ReadSource(folder).base.PathNB, source.PathNB) << "the choice written back";
}

TEST_F(ProtocolToolWindow, TheContextHoldsFiveWordsAndGoesThroughTheSettings)
{
    make();
    const QString ini = part<MainWindowState>().GetIniFileName();
    window->RichEdit1->setPlainText(QStringLiteral("Бетон тяжелый класс"));
    // One pass more than the context can hold. Passes 0 to 4 add a word with the actions enabled;
    // on pass 5 they must be disabled, and the direct call to AddSelectToContext must still leave
    // five words.
    for (int i = 0; i < 6; ++i) {
        QTextCursor c(window->RichEdit1->document());
        // Anchor at 0 and position at 5 select the first five characters, "Бетон". The cursor is
        // rebuilt on each pass, so the test does not depend on what adding a word does to the
        // selection.
        c.setPosition(0);
        c.setPosition(5, QTextCursor::KeepAnchor);
        window->RichEdit1->setTextCursor(c);
        window->UpdateRichEditPopupMenu1();
        EXPECT_EQ(window->Action("AddSelectToContextItem1")->isEnabled(), i < 5) << i;
        EXPECT_EQ(window->AddSelectToContextButton1->isEnabled(), i < 5) << i;
        window->AddSelectToContext();
    }
    EXPECT_EQ(window->Context().size(), 5);
    EXPECT_EQ(window->ContextPanel1->text(), "  Бетон Бетон Бетон Бетон Бетон");
    EXPECT_EQ(window->ContextPanel1->toolTip(), "Контекст поиска: Бетон Бетон Бетон Бетон Бетон");

    window->ClearContext();
    EXPECT_TRUE(window->Context().isEmpty());
    window->RichEdit1->setPlainText(QStringLiteral("щебень"));
    window->RichEdit1->selectAll();
    window->AddSelectToContext();
    // The search sees the words in [FindWordsDialog2] and may change them.
    findWords = [&](QTableWidget& grid, QTextEdit&) {
        // w2 starts as "?" so that a variable left untouched cannot pass for a key that was
        // emptied.
        QString w1, w2 = QStringLiteral("?");
        WIniFile().ReadString(ini, QStringLiteral("FindWordsDialog2"), QStringLiteral("Edit1"), w1);
        WIniFile().ReadString(ini, QStringLiteral("FindWordsDialog2"), QStringLiteral("Edit2"), w2);
        EXPECT_EQ(w1, "щебень");
        EXPECT_EQ(w2, "") << "the keys beyond the list emptied";
        // Edit3 is filled while Edit2 stays empty. The context read back afterwards is "щебень",
        // "гранит", so the gap is skipped and does not end the list.
        WIniFile().WriteString(ini, QStringLiteral("FindWordsDialog2"), QStringLiteral("Edit3"),
                               QStringLiteral("гранит"));
        EXPECT_TRUE(part<MainWindowState>().O_POZ_Table->ControlsDisabled())
            << "the main window's positions do not follow the search's moves";
        grid.setRowCount(1);
        grid.setItem(0, 0, new QTableWidgetItem(materials[2].code));
    };
    window->FindContext();
    EXPECT_EQ(searches, 1);
    // The controls must be enabled again once the search returns, or the main window's grid would
    // stay frozen.
    EXPECT_FALSE(part<MainWindowState>().O_POZ_Table->ControlsDisabled());
    EXPECT_EQ(window->Context(), QStringList({QStringLiteral("щебень"), QStringLiteral("гранит")}));
    // The search hook sets no current cell; the window selects the first result itself, and
    // GotoPosition then takes the code from that row.
    EXPECT_EQ(window->ProtocolStringGrid1->currentRow(), 0);
    window->GotoPosition();
    EXPECT_EQ(gone, QStringList{materials[2].code});
}

TEST_F(ProtocolToolWindow, TakingPricesOverFromTheResultGridAddsThePairAndUndoesInOneStep)
{
    make();
    // Taken after make(), so creating the protocol files does not count as a change made by the
    // takeover.
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    window->SetCurrentRow(rowOf(1));
    putResult(1);
    window->UpdateProtokolPopupMenu1();
    EXPECT_TRUE(window->Action("ReplaceCenaAndAddingInFileSootItem1")->isEnabled());
    // The prices, the new pair and the removal of the list row belong to one call, and the count
    // further down expects a single undo step for them.
    ASSERT_TRUE(window->ReplaceCenaFromGrid(true));
    EXPECT_EQ(confirmations, 0) << "same unit and name: no question";
    EXPECT_DOUBLE_EQ(price(1, "C5_R01"), 12.5);
    EXPECT_EQ(pairs().size(), 2);
    EXPECT_EQ(pairs().value(1), pair(1, 1, "H"));
    EXPECT_EQ(rowOf(1), -1) << "the list row went";
    EXPECT_EQ(window->ProtocolStringGrid1->rowCount(), 1);
    EXPECT_EQ(window->ProtocolStringGrid1->item(0, 0), nullptr) << "the only row gone: one blank row";
    EXPECT_EQ(gone, QStringList{materials[1].code});
    window->UpdateProtokolPopupMenu1();
    EXPECT_FALSE(window->Action("GotoPositionItem1")->isEnabled());
    EXPECT_FALSE(window->Action("ReplaceCenaAndAddingInFileSootItem1")->isEnabled());
    EXPECT_FALSE(window->Action("ReplaceCenaAndNoAddingInFileSootItem1")->isEnabled());
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps + 1);

    // The same open resource again, for material 2: the pair is there, nothing written.
    window->SetCurrentRow(rowOf(2));
    putResult(1);
    ScopedScriptedWidgets ui;
    ui.messages.expect(QStringLiteral("Данный ресурс уже существует в файле соответствия!"));
    EXPECT_FALSE(window->ReplaceCenaFromGrid(true));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(pairs().size(), 2);
    EXPECT_GE(rowOf(2), 0) << "its list row stays";
    EXPECT_EQ(window->ProtocolStringGrid1->item(0, 0)->text(), materials[1].code) << "the result row stays";
    // The refused takeover must not leave an undo step behind, otherwise the single undo below
    // would revert nothing visible.
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps + 1);

    undo->UndoItem1Click();
    // After one undo the folder must match the snapshot except for the protocol's own files, which
    // may still lack the removed row: undo covers the base and its pairs, not the working list.
    for (const QString& f : ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(folder))))
        EXPECT_TRUE(f.startsWith(QStringLiteral("protocol_soot_res."))) << f.toStdString();
}

TEST_F(ProtocolToolWindow, WithoutAddingACoefficientScalesThePricesAndNoPairIsWritten)
{
    make();
    window->SetCurrentRow(rowOf(1));
    putResult(2); // another name: the question
    // The source price of material 1 is scaled into material 2: 12.5 * 2 = 25. The list row goes
    // even though no pair is recorded, so a handled resource leaves the list either way.
    koef = 2;
    ASSERT_TRUE(window->ReplaceCenaFromGrid(false));
    EXPECT_EQ(confirmations, 1);
    EXPECT_DOUBLE_EQ(price(2, "C5_R01"), 25);
    EXPECT_EQ(pairs().size(), 1) << "no pair";
    EXPECT_EQ(rowOf(1), -1);

    // A declined question changes nothing.
    window->SetCurrentRow(rowOf(3));
    // The earlier success removed its result row from the grid, so a new one is needed before the
    // declined attempt.
    putResult(2);
    koef = 0;
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    EXPECT_FALSE(window->ReplaceCenaFromGrid(false));
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
    EXPECT_GE(rowOf(3), 0);
}

// The price cell of a result row is read as a number typed into a box is:
// the question shows it, or it is refused ("... не является числом") with no
// question and nothing written; a blank cell is 0.
TEST_F(ProtocolToolWindow, ThePriceCellOfAResultIsANumberOrRefused)
{
    make();
    // A comma works as the decimal separator and surrounding blanks are ignored, while exponent
    // notation is refused: "1,5" gives 1.5, " 12.50 " gives 12.5 and "1e3" is rejected. "-0" has
    // to compare equal to 0.
    const struct {
        const char* cell;
        long double price; // -1: refused
    } cases[] = {{"abc", -1}, {"1,5", 1.5L}, {"1e3", -1}, {"-0", 0}, {"", 0}, {" 12.50 ", 12.5L}};
    koef = 0; // the question declined: nothing is written either way
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        window->SetCurrentRow(rowOf(3));
        putResult(2); // another name: the question
        window->ProtocolStringGrid1->item(0, 3)->setText(QString::fromUtf8(c.cell));
        const BaseSnapshot before = BaseSnapshot::Take(folder);
        const int asked = confirmations;
        // Reset for each case, since -1 is also the table's mark for a refusal: if the question is
        // not reached, the comparison below is -1 with -1.
        askedPrice = -1;
        ScopedScriptedWidgets ui;
        // The message is queued for refused cells only, and it quotes the cell as typed. For the
        // others the check is that the question came exactly once.
        if (c.price < 0)
            ui.messages.expect(QStringLiteral("Значение \"%1\" поля Цена не является числом").arg(c.cell),
                               ui::MsgResult::Ok);
        EXPECT_FALSE(window->ReplaceCenaFromGrid(false));
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(confirmations, asked + (c.price < 0 ? 0 : 1));
        EXPECT_EQ(double(askedPrice), double(c.price));
        EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
        EXPECT_GE(rowOf(3), 0) << "its list row stays";
        EXPECT_EQ(window->ProtocolStringGrid1->rowCount(), 1) << "the result row stays";
    }
}

TEST_F(ProtocolToolWindow, ThePositionsPopupTakesPricesOverOnlyWhileTheWindowShows)
{
    make();
    window->SetCurrentRow(rowOf(1));
    dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
    bool found = false;
    for (positions.First(); !positions.Eof() && !found; positions.Next())
        if (storedKeyOf(positions) == materials[3].key)
            found = true;
    // The loop runs Next once more after the match and before it tests `found`, so the cursor is
    // one record too far. Prior brings it back, and the second assertion confirms that it stands
    // on material 3.
    positions.Prior();
    ASSERT_TRUE(found);
    ASSERT_EQ(storedKeyOf(positions), materials[3].key);
    // The current list row is set and the positions table stands on a valid target, so visibility
    // is the one thing that differs between this call and the next.
    window->hide();
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    commands->ReplaceCenaAndAddingInFileSootItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty()) << "hidden: nothing";
    window->show();
    commands->ReplaceCenaAndAddingInFileSootItem1Click();
    EXPECT_EQ(confirmations, 1) << "the names differ";
    EXPECT_DOUBLE_EQ(price(3, "C5_R01"), 12.5);
    // The old side is the current list row, material 1; the new side is the position the main
    // table stands on, material 3.
    EXPECT_EQ(pairs().value(1), pair(1, 3, "H"));
}

TEST_F(ProtocolToolWindow, OneRowIsAddedAsARequestThroughTheCodeQuestion)
{
    make();
    ClGetKod::Parts parts;
    // The typed code is parsed into its key parts up front, because the paste hook has to return
    // the key and the final check looks the new rows up by it.
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(QStringLiteral("С999-9999"), 'G', false, parts));
    const PositionKey typed(parts.tip, parts.sbor, parts.tabl, parts.poz);
    // Runs the real paste and replaces just the code question. `inserted` is set inside the
    // answer, so the window learns the new key only if the question was asked; with askCode false
    // it would stay as passed in.
    paste = [&](const CopyPasteState::stCopyNorma& copy, bool askCode, PositionKey& inserted) {
        const TForm1PasteNorma::AskCode ask = [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
            kod = QStringLiteral("С999-9999");
            key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
            inserted = typed;
            return true;
        };
        return TForm1PasteNorma(*form, view, *controls, {*navigator, closedRates})
            .PasteNormativ(copy, askCode, false, ask);
    };
    window->SetCurrentRow(rowOf(2));
    window->AddResursToZayavNBItem1Click();
    EXPECT_EQ(asked, QList<bool>{true});
    EXPECT_EQ(rowOf(2), -1);
    bool request = false;
    // A key can have several rows, told apart by ROST; the request mark is looked for on the base
    // row "А". The table holds OEM text, so the constant is encoded for the comparison and the
    // status decoded.
    forEachRowOfKey(folder + QStringLiteral("/ZEN/o_poz.dbf"), typed.Stored(), [&](dbf::Table& t) {
        if (t.FieldByName("ROST").AsString() == CodePage::toOem(u"А"))
            request = CodePage::fromOem(t.FieldByName("STATUS").AsString()).trimmed() == u"З";
    });
    EXPECT_TRUE(request);
    // The go-to uses the newly typed code, not the code of the source resource.
    EXPECT_EQ(gone, QStringList{QStringLiteral("С999-9999")});
}

TEST_F(ProtocolToolWindow, OneRowOpensTheEditorOnTheNewPositionOnlyWhereTheMainWindowStandsOnIt)
{
    make();
    ASSERT_TRUE(part<MainWindowState>().O_POZ_Table && part<MainWindowState>().O_POZ_Table->Active());
    // A position that surely exists, for the case where the go-to ends somewhere other than the
    // new one.
    const PositionKey other = PositionKey::FromStored(materials[0].key).value();
    struct Case {
        const char* code;
        bool wentThere; // the go-to reached the new position
    };
    for (const Case c : {Case{"С999-9998", true}, Case{"С999-9997", false}}) {
        SCOPED_TRACE(c.code);
        ClGetKod::Parts parts;
        ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(QString::fromUtf8(c.code), 'G', false, parts));
        const PositionKey typed(parts.tip, parts.sbor, parts.tabl, parts.poz);
        paste = [&](const CopyPasteState::stCopyNorma& copy, bool askCode, PositionKey& inserted) {
            const TForm1PasteNorma::AskCode ask = [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
                kod = QString::fromUtf8(c.code);
                key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
                inserted = typed;
                return true;
            };
            return TForm1PasteNorma(*form, view, *controls, {*navigator, closedRates})
                .PasteNormativ(copy, askCode, false, ask);
        };
        // Moves the main positions table as a real go-to would, to the new position in the first
        // case and to material 0 in the second. The window decides from that table whether to open
        // the editor.
        onGoto = [&](const QString&) { standOn(c.wentThere ? typed : other); };
        QString statusSeen = QStringLiteral("?");
        onEdit = [&] {
            // The status is read while the editor call is running, not afterwards. This proves the
            // order: the position is marked as a request first, and the editor opens on it second.
            forEachRowOfKey(folder + QStringLiteral("/ZEN/o_poz.dbf"), typed.Stored(), [&](dbf::Table& t) {
                if (t.FieldByName("ROST").AsString() == CodePage::toOem(u"А"))
                    statusSeen = CodePage::fromOem(t.FieldByName("STATUS").AsString()).trimmed();
            });
        };
        // The first case uses material 2 and the second material 3, because a row added as a
        // request leaves the list. The lookup is repeated on each pass as the rows have moved.
        const int row = rowOf(c.wentThere ? 2 : 3);
        ASSERT_GE(row, 0);
        edits = 0;
        window->SetCurrentRow(row);
        window->AddResursToZayavNBItem1Click();
        EXPECT_EQ(edits, c.wentThere ? 1 : 0);
        if (c.wentThere) {
            EXPECT_EQ(statusSeen, "З") << "the editor shows the position already marked";
        }
    }
}

TEST_F(ProtocolToolWindow, SeveralRowsAreNotWrittenOverPositionsTheOpenBaseHolds)
{
    make();
    // Every listed source resource is also an ordinary position of the open base.
    window->DBGrid1->selectionModel()->select(window->DBGrid1->model()->index(rowOf(1), 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->DBGrid1->selectionModel()->select(window->DBGrid1->model()->index(rowOf(2), 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    ScopedScriptedWidgets ui;
    ui.messages.expect(QStringLiteral("уже есть в текущей НБ и не добавлены:\n"));
    window->AddResursToZayavNBItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(asked.isEmpty()) << "no paste ran";
    // The box has to name the skipped codes; the queued text covers just its fixed part.
    EXPECT_TRUE(ui.messages.texts().value(0).contains(materials[1].code));
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
    EXPECT_GE(rowOf(1), 0);
}

TEST_F(ProtocolToolWindow, SeveralRowsTheOpenBaseLacksBecomeRequestsWithoutAQuestion)
{
    // Materials 1 and 2 leave the open base: the source alone has them.
    dbf::Table t;
    t.SetTableName(folder + QStringLiteral("/ZEN/o_poz.dbf"));
    t.Open();
    // Delete already brings the next record under the cursor, so Next is called only when nothing
    // was deleted; calling it in both cases would skip the record after a deleted one.
    for (t.First(); !t.Eof();)
        if (storedKeyOf(t) == materials[1].key || storedKeyOf(t) == materials[2].key)
            t.Delete();
        else
            t.Next();
    t.Close();
    make();
    const int r1 = rowOf(1), r2 = rowOf(2);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    // Rows are added in list order, so the last is the one with the larger row number. With r1 = 0
    // and r2 = 1 that is material 2.
    const QString lastCode = materials[r1 > r2 ? 1 : 2].code;
    paste = [&](const CopyPasteState::stCopyNorma& copy, bool askCode, PositionKey&) {
        // An empty question callback is passed on purpose: with askCode false the paste keeps the
        // source codes and has nothing to ask.
        return TForm1PasteNorma(*form, view, *controls, {*navigator, closedRates})
            .PasteNormativ(copy, askCode, false, {});
    };
    const qsizetype steps = undo->ListUndoSnapshots().size();
    auto* sel = window->DBGrid1->selectionModel();
    sel->clearSelection();
    for (int r : {r1, r2})
        sel->select(window->DBGrid1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->AddResursToZayavNBItem1Click();
    EXPECT_EQ(asked, QList<bool>({false, false})) << "no code question";
    // Key and ROST are joined so that a request mark on any row other than the base row would add
    // an extra element and break the equality below.
    std::set<QByteArray> requests;
    forEachRowOfKey(folder + QStringLiteral("/ZEN/o_poz.dbf"), materials[1].key, [&](dbf::Table& row) {
        if (CodePage::fromOem(row.FieldByName("STATUS").AsString()).trimmed() == u"З")
            requests.insert(storedKeyOf(row) + row.FieldByName("ROST").AsString());
    });
    forEachRowOfKey(folder + QStringLiteral("/ZEN/o_poz.dbf"), materials[2].key, [&](dbf::Table& row) {
        if (CodePage::fromOem(row.FieldByName("STATUS").AsString()).trimmed() == u"З")
            requests.insert(storedKeyOf(row) + row.FieldByName("ROST").AsString());
    });
    const QByteArray baseRow = CodePage::toOem(u"А");
    EXPECT_EQ(requests, std::set<QByteArray>({materials[1].key + baseRow, materials[2].key + baseRow}))
        << "the base rows of exactly those two";
    EXPECT_EQ(rowOf(1), -1);
    EXPECT_EQ(rowOf(2), -1);
    EXPECT_EQ(gone, QStringList{lastCode}) << "the main window goes to the last one";
    EXPECT_EQ(edits, 0) << "no editor for several";
    // Two positions were added, yet the whole command is a single step to undo.
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
}

TEST_F(ProtocolToolWindow, DeletingAsksOnceAndTakesTheCurrentRowWithTheSelection)
{
    make();
    const int rows = window->List().RowCount();
    // One row goes in the first deletion and three in the second, so four are needed for the
    // arithmetic below.
    ASSERT_GE(rows, 4);
    // The key of row 1 must move up to row 0 after the first deletion, which shows that the right
    // row went and not just that the count dropped.
    const QByteArray second0 = window->List().Key(1).Stored();
    {
        ScopedScriptedWidgets ui;
        ui.messages.expect(QStringLiteral("Удалить запись из протокола?"), ui::MsgResult::Yes);
        window->SetCurrentRow(0);
        window->DeleteKodItem1Click();
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    EXPECT_EQ(window->List().RowCount(), rows - 1);
    EXPECT_EQ(window->List().Key(0).Stored(), second0);
    {
        ScopedScriptedWidgets ui;
        ui.messages.expect(QStringLiteral("Удалить записи из протокола?"), ui::MsgResult::Yes);
        window->SetCurrentRow(2);
        auto* sel = window->DBGrid1->selectionModel();
        sel->clearSelection();
        for (int r : {0, 1})
            sel->select(window->DBGrid1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current index without changing the selection, leaving rows 0 and 1
        // selected and row 2 current but unselected. All three go: a list of 6 is 5 after the
        // first deletion and 2 after this one.
        sel->setCurrentIndex(window->DBGrid1->model()->index(2, 0), QItemSelectionModel::NoUpdate);
        window->DeleteKodItem1Click();
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    EXPECT_EQ(window->List().RowCount(), rows - 4) << "the two selected and the current one";
    {
        ScopedScriptedWidgets ui;
        ui.messages.expect(QStringLiteral("Удалить запись из протокола?"), ui::MsgResult::No);
        window->SetCurrentRow(0);
        // With no selection the current row alone counts, hence the singular question; answering
        // No must leave the list as it was.
        window->DBGrid1->selectionModel()->clearSelection();
        window->DeleteKodItem1Click();
    }
    EXPECT_EQ(window->List().RowCount(), rows - 4);
}

TEST_F(ProtocolToolWindow, TheSoftSearchSwitchIsKeptInTheSettings)
{
    const QString ini = part<MainWindowState>().GetIniFileName();
    // Written before make() because the switch is read when the window is first shown; a later
    // write would not reach it.
    WIniFile().WriteBool(ini, QStringLiteral("ProtocolToolWindow1"), QStringLiteral("CheckBox1"), true);
    make();
    EXPECT_TRUE(window->CheckBox1->isChecked()) << "read at the first showing";
    window->CheckBox1->click();
    // Starts as true, so the check passes only if the click really stored false.
    bool soft = true;
    WIniFile().ReadBool(ini, QStringLiteral("ProtocolToolWindow1"), QStringLiteral("CheckBox1"), soft);
    EXPECT_FALSE(soft);
    // Strict: the whole name of a later row, typed in capitals.
    const int target = window->List().RowCount() - 1;
    window->FindEdit1->setText(window->List().Text(target, SootResProtocolList::Naim).toUpper());
    window->SetCurrentRow(0);
    window->FindInList();
    EXPECT_EQ(window->CurrentRow(), target);
    window->FindInList();
    EXPECT_EQ(window->CurrentRow(), target) << "no match: the row stays";
}

} // namespace
