// Opening positions in the record editor on the demo base G, the editor run
// through the modal runner: the controls of the opened position, OK storing
// the upper panel on every row with the group renumbered, walking past the
// last row, a region tab, Cancel, several selected rows, the grid's keys,
// the edition of a position and a new position.

#include "editor/TForm1EditNormativ.h"
#include "attributes/TGetEmkosti.h"
#include "editor/TForm1PositionGridKeys.h"
#include "editor/ui/CostPageFixture.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingFixture.h"
#include "edits/TForm1RedaktInfo.h"
#include "edits/TForm1SaveNormativ.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/OpenBaseDialogPort.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/TForm1Rayon.h"
#include "support/FailEachWrite.h"
#include "support/KnigaPortsOf.h"
#include "support/RecordingNavigator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

using namespace testing_support;

namespace {

// Shared by the editor tests here. A test puts the positions table on a row with openOn or goTo,
// queues one handler per window it expects with expectEditor, and then runs the command. The
// handler plays the user on the open dialog and returns the dialog's result, so the checks on
// stored data come after the command has returned.
class EditNormativ : public cost_pages_test::CostPageFixture {
protected:
    // The base set-up runs first, because the handler is hung on the MainWindowState that part
    // hands out. The lambda captures this and counts into cardRefreshes.
    void SetUp() override
    {
        CostPageFixture::SetUp();
        // The card as the views set it on the positions table, counted.
        part<MainWindowState>().Base.SetScrollHandler({schema::TableId::OPoz},
                                                      [this](dbf::Table&) { ++cardRefreshes; });
    }

    // Opens the collection of a price kind listed as the window lists it
    // (main rows of the collection under TSTPR_IND) on its first position
    // of that kind.
    const basegen::Position& openOn(char priceKind, int nth = 0)
    {
        MainWindowState& state = part<MainWindowState>();
        const int sbornik = collectionOfKind(priceKind);
        EXPECT_GE(sbornik, 0);
        // Lets a test call openOn several times for different kinds: later calls keep the open
        // base and just set the range and filter below for another collection.
        if (!baseOpen())
            openCollection(sbornik);
        const basegen::Collection& c = plan.collections[sbornik];
        dbf::Table& t = *state.O_POZ_Table;
        // The old filter and range are dropped before the tag changes, and the tag is set before
        // the new range, because the range values are the leading key fields of TSTPR_IND. Equal
        // lower and upper bounds leave one collection, and the ROST filter leaves one main row per
        // position.
        t.SetFiltered(false);
        t.CancelRange();
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        t.SetRange({c.tip, c.sbor}, {c.tip, c.sbor});
        t.SetFilter("(ROST = '" + state.RowLetterFirst + "')");
        t.SetFiltered(true);
        // nth goes down just on a position that matches both kind and collection, since && stops
        // earlier on the others. With nth = 1 the first match lowers it to 0 and the second match
        // is returned. The first four key bytes are one of TIP and three of SBOR.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == priceKind && p.key.left(4) == c.tip + c.sbor && nth-- == 0) {
                goTo(p.key);
                return p;
            }
        // ADD_FAILURE records the failure without leaving the function, so a reference still has
        // to be returned; the first position of the plan serves for that.
        ADD_FAILURE() << "no position of kind " << priceKind;
        return plan.positions.front();
    }
    // Takes a ten-byte key apart as 1 + 3 + 3 + 3 bytes for TIP, SBOR, TABL and POZ.
    // RowLetterFirst as the fifth part picks the main row and not a continuation row. A failed
    // ASSERT leaves just this helper: the calling test goes on, already marked as failed.
    void goTo(const QByteArray& key)
    {
        MainWindowState& state = part<MainWindowState>();
        dbf::Table& t = *state.O_POZ_Table;
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        ASSERT_TRUE(t.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3), state.RowLetterFirst}));
    }
    // Puts the current grid row's key together in the same ten-byte form that goTo takes apart, so
    // the result can be compared with the keys of the plan directly.
    QByteArray currentKey()
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        return t.FieldByName("TIP").AsString() + KeyPart3(t.FieldByName("SBOR").AsString()) +
               KeyPart3(t.FieldByName("TABL").AsString()) + KeyPart3(t.FieldByName("POZ").AsString());
    }
    QString kodOf(const QByteArray& key)
    {
        return TForm1KodNormativa(*form).MakeKodNormativa({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)});
    }

    // The key event is delivered before keyClick returns, so result() already holds the outcome of
    // Escape. Handlers return this value as the outcome of the window.
    static int escape(TAddResursDialog1& d)
    {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    }

    // The order numbers of a contents group by position key.
    std::map<QByteArray, int> groupNumbers(const QByteArray& ded)
    {
        MainWindowState& state = part<MainWindowState>();
        std::map<QByteArray, int> numbers;
        // Read through the second table handle, so that the grid's current row in O_POZ_Table is
        // not moved by the walk. Tests rely on this when they check the row after counting a
        // group.
        dbf::Table& t = *state.O_POZ_Table2;
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        // The group is not part of the TSTPR_IND key, so the whole table is walked and DED is
        // compared row by row. The ROST test skips continuation rows, which makes the size of the
        // map the number of positions in the group.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("DED").AsString() == ded && t.FieldByName("ROST").AsString() == state.RowLetterFirst)
                numbers[t.FieldByName("TIP").AsString() + KeyPart3(t.FieldByName("SBOR").AsString()) +
                        KeyPart3(t.FieldByName("TABL").AsString()) + KeyPart3(t.FieldByName("POZ").AsString())] =
                    TForm1SaveNormativ::PoryadokNumber(t.FieldByName("PORYADOK").AsString());
        return numbers;
    }
    QByteArray positionsBytes() { return bytesOf(part<MainWindowState>().O_POZ_Table2->FilePath()); }
    // The bytes expected in the RED field for a given version text. The field size comes from the
    // table itself and the packing from TForm1CenaWriter, so tests compare stored bytes and need
    // no unpacking.
    QByteArray packedRed(const QString& red)
    {
        const int size = part<MainWindowState>().O_POZ_Table2->FieldByName("RED").Size();
        return TForm1CenaWriter(*form).PackFieldText(red, 2 * size);
    }

    PositionEditorDialogs& editor() { return *dialogs_; }
    // The command over the world's book tabs' ports, or with a navigator of the test's own.
    TForm1EditNormativ editNormativ()
    {
        return TForm1EditNormativ(*form, view, editor(), testing_support::KnigaPortsOf(*form));
    }
    TForm1EditNormativ editNormativ(Navigator& navigator)
    {
        return TForm1EditNormativ(*form, view, editor(), testing_support::KnigaPortsOf(*form, navigator));
    }
    // Starts at 0 for each test, because the framework makes a new fixture object per test. A test
    // that opens several editors has to set it back itself between them.
    int cardRefreshes = 0;
};

// For each price kind the expected values are read first, the editor is then opened and left with
// Escape, and the texts it showed are compared afterwards. As the windows are cancelled, no undo
// entry may remain at the end.
TEST_F(EditNormativ, TheEditorOpensOnTheCurrentRowWithTheControlsOfItsKind)
{
    // Holds copies of the control texts, because the checks run after edit() has returned and the
    // dialog is within reach just inside the handler.
    struct Seen {
        QString kod, c1, c2, c6, np, poryadok, title;
        bool kodEnabled = true;
    };
    const struct {
        char kind;
        const char* what;
    } cases[] = {{'c', "material"}, {'x', "machine"}, {'u', "enlarged norm"}, {'e', "norm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const basegen::Position& p = openOn(c.kind);
        // What an independent read of the position gives.
        TForm1Normativ(*form).ReadNormativ({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}, true);
        // Taken as a copy, so that the expected numbers stay as read here whatever edit() does to
        // CurValues when it reads the position again.
        const auto values = part<PositionState>().CurValues;
        Seen seen;
        expectEditor([&seen](TAddResursDialog1& d) {
            // The order must follow the members of Seen, as this is aggregate initialization.
            // C_Edit counts from zero, so C_Edit[5] goes to c6.
            seen = {d.Kod_Edit1->text(),      d.C_Edit[0]->text(),     d.C_Edit[1]->text(), d.C_Edit[5]->text(),
                    d.NumberPosEdit1->text(), d.PoryadokEdit1->text(), d.windowTitle(),     d.Kod_Edit1->isEnabled()};
            return escape(d);
        });
        EXPECT_FALSE(edit());
        EXPECT_EQ(seen.kod, p.code);
        EXPECT_FALSE(seen.kodEnabled);
        EXPECT_EQ(seen.title, u8("Редактирование норматива"));
        EXPECT_EQ(seen.poryadok, QString::number(p.poryadok));
        // Just materials show a position number. The check for a non-empty text makes sure that
        // the chosen material has an ordinal above zero; with an empty one the comparison before
        // it would prove little.
        if (c.kind == 'c') {
            EXPECT_EQ(seen.np, p.ordinal > 0 ? QString::number(p.ordinal) : QString());
            EXPECT_FALSE(seen.np.isEmpty());
        } else {
            EXPECT_TRUE(seen.np.isEmpty());
        }
        // Materials and machines take the two fields from values[6] and values[7] and not from the
        // first values. A value of zero or below leaves the field empty.
        if (c.kind == 'c' || c.kind == 'x') {
            // The two values of the grid's columns, with two decimals at least.
            auto shown = [](long double v) { return v > 0 ? TForm1Texts::FloatToStr2(v) : QString(); };
            EXPECT_EQ(seen.c1, shown(values[6]));
            EXPECT_EQ(seen.c2, shown(values[7]));
        }
        if (c.kind == 'c') {
            ASSERT_FALSE(seen.c1.isEmpty());
            // Counts the characters behind the decimal point: for "8.30" the size is 4 and the
            // point is at 1, so 4 - 1 - 1 = 2.
            EXPECT_GE(seen.c1.size() - seen.c1.indexOf(u'.') - 1, 2) << seen.c1.toStdString();
        }
        if (c.kind == 'u') {
            EXPECT_EQ(seen.c1, WString::FloatToStr(values[0]));
        }
        if (c.kind == 'e') {
            // The direct-cost sum of C2, C3 and C5 (C4 is part of C3).
            auto part = [&](int i) { return values[i] > 0 ? values[i] : 0.0L; };
            EXPECT_EQ(seen.c1, TForm1Texts::FloatToStr2(part(1) + part(2) + part(4)));
        }
        if (c.kind == 'u' || c.kind == 'e') {
            EXPECT_EQ(seen.c2, WString::FloatToStr(values[1]));
            // Here just a negative value leaves the field empty and zero is still shown, unlike
            // the two columns of materials and machines, where zero gives an empty text.
            EXPECT_EQ(seen.c6, values[5] >= 0 ? WString::FloatToStr(values[5]) : QString());
        }
        EXPECT_GE(cardRefreshes, 1) << "Cancel refreshes the card";
        // Set back so that the refreshes of the kinds already done do not count for the next one.
        cardRefreshes = 0;
    }
    EXPECT_TRUE(undo.isEmpty());
}

// Changes version, order number and name in one OK, then checks three things: the version and
// number on every row of the position, the new numbers of the rest of its group, and the grid row
// that must not move.
TEST_F(EditNormativ, OkStoresTheUpperPanelOnEveryRowOfThePositionAndRenumbersItsGroup)
{
    openOn('e');
    // A position with continuation rows, not first in a group of three or more.
    QByteArray key, ded;
    // The position must have number 2 or higher, so that asking for 1 really moves it, and at
    // least two neighbours, so that their mutual order can be checked. value(0) gives an empty
    // array when no row is found, and the trimmed test then passes over that position as one
    // without a group.
    for (const basegen::Position& p : plan.positions) {
        if (p.priceKind != 'e' || p.poryadok < 2)
            continue;
        ded = fieldOfRows(p.key, "DED").value(0);
        if (!ded.trimmed().isEmpty() && groupNumbers(ded).size() >= 3) {
            key = p.key;
            break;
        }
    }
    ASSERT_FALSE(key.isEmpty());
    goTo(key);
    const std::map<QByteArray, int> before = groupNumbers(ded);

    // A name of several rows, so that the position has continuation rows.
    const QString name = u8("Устройство длинного наименования расценки ").repeated(6).trimmed();
    // The name is 6 x 42 = 252 characters long, 251 after trimming. The check for at least two
    // ROST values below confirms that it was spread over several rows.
    expectEditor([name](TAddResursDialog1& d) {
        d.Version_Edit1->setText(QStringLiteral("7"));
        d.PoryadokEdit1->setText(QStringLiteral("1"));
        d.Memo1->setPlainText(name);
        d.OkButton1->click();
        return d.result();
    });
    EXPECT_TRUE(edit());
    EXPECT_EQ(undo, QStringList{u8("Редактирование норматива")});
    ASSERT_GE(fieldOfRows(key, "ROST").size(), 2);
    for (const QByteArray& red : fieldOfRows(key, "RED"))
        EXPECT_EQ(red, packedRed(QStringLiteral("7")));
    // Order numbers are stored as text padded with zeros on the left to the field's width, so in a
    // field of four characters 1 is stored as 0001.
    const int width = part<MainWindowState>().O_POZ_Table2->FieldByName("PORYADOK").Size();
    for (const QByteArray& n : fieldOfRows(key, "PORYADOK"))
        EXPECT_EQ(n, QByteArray("1").rightJustified(width, '0'));
    // The others keep their order behind it, numbered on from 2.
    const std::map<QByteArray, int> after = groupNumbers(ded);
    ASSERT_EQ(after.size(), before.size());
    // Pairs are sorted by old number first and by key when numbers are equal. If A, B, the edited
    // position and D had 1, 2, 3 and 4, the edited one now has 1 and A, B, D are expected at 2, 3
    // and 4.
    std::vector<std::pair<int, QByteArray>> others;
    for (const auto& [k, n] : before)
        if (k != key)
            others.emplace_back(n, k);
    std::sort(others.begin(), others.end());
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_EQ(after.at(others[i].second), int(i) + 2);
    EXPECT_EQ(currentKey(), key) << "the grid's row stays";
}

// Each case opens two windows: the first is left with Alt and a page key, the second shows where
// the walk arrived and is left with Escape. At either end of the list the same position has to
// open again.
TEST_F(EditNormativ, AltPageKeysWalkTheRowsAndStayAtTheEnds)
{
    const struct {
        const char* name;
        bool fromLast;
        Qt::Key key;
        int expectedOffset; // rows from the start row
    } cases[] = {
        {"next from the first", false, Qt::Key_PageDown, 1},
        {"next on the last reopens it", true, Qt::Key_PageDown, 0},
        {"previous on the first reopens it", false, Qt::Key_PageUp, 0},
        {"previous from the last", true, Qt::Key_PageUp, -1},
    };
    // The range and filter set here stay in force, so First and Last below mean the ends of the
    // listed collection and the steps go over main rows.
    openOn('c');
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fromLast ? t.Last() : t.First();
        const QByteArray start = currentKey();
        // The table itself is moved to find the expected neighbour, and goTo(start) then brings it
        // back before the editor opens. The void() operand gives the case without a step the same
        // type as the other two branches.
        c.expectedOffset > 0 ? t.Next() : c.expectedOffset < 0 ? t.Prior() : void();
        const QString expected = kodOf(currentKey());
        goTo(start);
        QStringList opened;
        expectEditor([&opened, key = c.key](TAddResursDialog1& d) {
            opened << d.Kod_Edit1->text();
            QTest::keyClick(&d, key, Qt::AltModifier);
            // A result other than zero is what tells the caller to open a further window after
            // this one has closed.
            EXPECT_NE(d.GetNavigateResult(), 0);
            return d.result();
        });
        expectEditor([&opened](TAddResursDialog1& d) {
            opened << d.Kod_Edit1->text();
            return escape(d);
        });
        EXPECT_FALSE(edit());
        EXPECT_EQ(opened, (QStringList{kodOf(start), expected}));
    }
    EXPECT_TRUE(undo.isEmpty());
}

TEST_F(EditNormativ, ARegionTabSavesTheAttributesAndReopensThePositionInThatRegion)
{
    RegionState& regionState = part<RegionState>();
    const basegen::Position& p = openOn('c');
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    ASSERT_GE(regions.size(), 2u);
    // Picks a region that differs from the current one: index 1 if the first region is current,
    // otherwise index 0. Without a real change the checks on region and caption would prove
    // nothing.
    const int other = regions[0].RAYON == regionState.CurRayon.RAYON ? 1 : 0;
    QString reopenedKod, reopenedTab;
    expectEditor([other](TAddResursDialog1& d) {
        d.Version_Edit1->setText(QStringLiteral("5"));
        d.RayonTabControl1Change(other, false);
        // 2 is the navigation result of a region change; the test with the failing save below
        // looks for the same value to find its case.
        EXPECT_EQ(d.GetNavigateResult(), 2);
        return d.result();
    });
    expectEditor([&](TAddResursDialog1& d) {
        reopenedKod = d.Kod_Edit1->text();
        reopenedTab = d.RayonTabControl1->tabText(d.RayonTabControl1->currentIndex());
        return escape(d);
    });
    // False although the version was stored, because the second window ended with Escape. The undo
    // entry and the RED values below show that the save before the change of region did take
    // place.
    EXPECT_FALSE(edit());
    EXPECT_EQ(regionState.CurRayon.RAYON, regions[size_t(other)].RAYON);
    EXPECT_TRUE(view.caption().endsWith(u8("Район: ") + regions[size_t(other)].Naim)) << view.caption().toStdString();
    EXPECT_EQ(reopenedKod, p.code);
    EXPECT_TRUE(reopenedTab.startsWith(regions[size_t(other)].KOD_RAYON.trimmed()));
    EXPECT_EQ(undo, QStringList{u8("Редактирование норматива")});
    for (const QByteArray& red : fieldOfRows(p.key, "RED"))
        EXPECT_EQ(red, packedRed(QStringLiteral("5")));
}

// Repeats the region change with a file error placed one step later in every round, until a round
// runs through without meeting it. Just the rounds in which the dialog's own save succeeded and
// the save after it failed are checked.
TEST_F(EditNormativ, AFailedAttributeSaveShowsOneBoxAndEndsTheWalk)
{
    RegionState& regionState = part<RegionState>();
    const basegen::Position& p = openOn('c');
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
    ASSERT_GE(regions.size(), 2u);
    int boxes = 0, editors = 0;
    // Message boxes and editors that no handler was queued for are counted here, so the test can
    // demand exactly one box and no second editor.
    ui.messages.onUnexpected = [&boxes](const QString&) { ++boxes; };
    runner.onUnexpected = [&editors](const QString&) { ++editors; };
    bool seen = false;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool saved = false, fired = false;
        int navigation = 0;
        QString before;
        QList<QByteArray> red;
        boxes = editors = 0;
        {
            dbf::ScopedFileSystem scope(&faulty);
            // The base is closed and opened again inside the scope, so that its files are opened
            // through the faulty file system. This also starts every round with freshly opened
            // tables.
            TForm1CloseBase(*form, view, *controls).CloseNormBase();
            ASSERT_EQ(opening().OpenNormBase(0), 1);
            goTo(p.key);
            // Read again in each round, since an earlier round may have left another version in
            // the base. The check below compares with the state just before this round's edit.
            red = fieldOfRows(p.key, "RED");
            before = regionState.CurRayon.RAYON;
            const int other = regions[0].RAYON == before ? 1 : 0;
            // Armed after the opening and the reads above, so that n counts from the edit itself
            // and the error cannot hit the preparation.
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            expectEditor([&, other](TAddResursDialog1& d) {
                d.Version_Edit1->setText(QStringLiteral("5"));
                d.RayonTabControl1Change(other, false);
                // SavedTip is filled once the dialog has saved its own data. Together with the
                // navigation result it separates a failure inside the dialog from one that comes
                // after it.
                saved = !d.SavedTip.isEmpty();
                navigation = d.GetNavigateResult();
                return d.result();
            });
            // The return value is left unchecked, as it depends on the step at which the error
            // struck.
            edit();
            fired = faulty.fired();
        }
        // The error was not reached, so the edit needs fewer than n steps and higher numbers would
        // add nothing. The limit of 400 just keeps the loop finite.
        if (!fired)
            break;
        if (!saved || navigation != 2)
            continue; // the body's own save failed: the editor stayed open
        // The body was saved and the attributes' save failed.
        seen = true;
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(editors, 0) << "the walk ends";
        EXPECT_EQ(regionState.CurRayon.RAYON, before);
        EXPECT_EQ(fieldOfRows(p.key, "RED"), red) << "the attributes put back";
    }
    // Without this the test would also pass if no round had ever reached the case it is about.
    EXPECT_TRUE(seen);
}

TEST_F(EditNormativ, CancelRefreshesTheCardAndWritesNothing)
{
    openOn('e');
    // The files are compared as bytes, so any write by the cancelled editor would show, also one
    // that leaves the version and order number unchanged.
    const FileBytes before = baseFiles();
    expectEditor([](TAddResursDialog1& d) {
        d.Version_Edit1->setText(QStringLiteral("9"));
        d.PoryadokEdit1->setText(QStringLiteral("1"));
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(edit());
    EXPECT_GE(cardRefreshes, 1);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo.isEmpty());
}

TEST_F(EditNormativ, WithSeveralRowsSelectedTheRowActedOnOpensAndEveryEditorGetsTheList)
{
    MainWindowState& state = part<MainWindowState>();
    openOn('c');
    dbf::Table& t = *state.O_POZ_Table;
    t.First();
    const QByteArray actedOn = currentKey();
    const quint32 first = t.RecNo();
    t.Next();
    const quint32 second = t.RecNo();
    // The selection is made of record numbers of the first two listed rows. Next has moved the
    // table to the second of them, so goTo puts it back on the row the command is to act on.
    state.SelectedRecNos = {first, second};
    goTo(actedOn);
    QStringList opened;
    QList<int> listed;
    // Two windows are queued: the first is left with Ctrl+PageDown, the second with Escape. pass
    // is captured by value because the handlers run after the loop has ended.
    for (int pass = 0; pass < 2; ++pass)
        expectEditor([&opened, &listed, pass](TAddResursDialog1& d) {
            opened << d.Kod_Edit1->text();
            listed << int(d.SelectedPositions.size());
            if (pass == 0) {
                QTest::keyClick(&d, Qt::Key_PageDown, Qt::ControlModifier);
                return d.result();
            }
            return escape(d);
        });
    edit();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], kodOf(actedOn));
    EXPECT_EQ(listed, (QList<int>{2, 2}));
}

TEST(PositionGridKeys, KeysAndDoubleClicksChooseTheirCommand)
{
    using A = TForm1PositionGridKeys::Action;
    // Shift takes precedence over Ctrl on Enter and gives Edit. Home needs both modifiers, Ctrl
    // alone does nothing. Enter without rows gives None, while F2 works on an empty grid too.
    const struct {
        int key;
        bool shift, ctrl, rows;
        A action;
    } keys[] = {
        {Qt::Key_Return, false, true, true, A::DopParameters},
        {Qt::Key_Enter, false, true, true, A::DopParameters},
        {Qt::Key_Return, true, true, true, A::Edit},
        {Qt::Key_Return, true, false, true, A::Edit},
        {Qt::Key_Return, false, false, true, A::Edit},
        {Qt::Key_Return, false, false, false, A::None},
        {Qt::Key_F2, false, false, false, A::FocusFindKod},
        {Qt::Key_Home, true, true, true, A::SelectToFirst},
        {Qt::Key_Home, false, true, true, A::None},
        {Qt::Key_End, true, true, true, A::SelectToLast},
        {Qt::Key_Insert, false, true, true, A::CopyNorma},
        {Qt::Key_Insert, false, false, true, A::None},
    };
    for (const auto& k : keys)
        EXPECT_EQ(TForm1PositionGridKeys::DBGrid1KeyDown(k.key, k.shift, k.ctrl, k.rows), k.action) << k.key;
    // The column title decides: the version column and the four statistics columns have their own
    // commands, and another title, even an empty one, opens the editor. Without rows a double
    // click does nothing, whatever the column.
    const struct {
        const char* title;
        bool rows;
        A action;
    } clicks[] = {
        {"Версия", true, A::RedaktInfo},
        {"Стр.", true, A::Statistic},
        {"Рем.", true, A::Statistic},
        {"Монт.", true, A::Statistic},
        {"Сум.", true, A::Statistic},
        {"Наименование", true, A::Edit},
        {"", true, A::Edit},
        {"Версия", false, A::None},
    };
    for (const auto& c : clicks)
        EXPECT_EQ(TForm1PositionGridKeys::DBGrid1DblClick(u8(c.title), c.rows), c.action) << c.title;
    EXPECT_EQ(TForm1RedaktInfo::StatisticKind(u8("Стр.")), 0);
    EXPECT_EQ(TForm1RedaktInfo::StatisticKind(u8("Рем.")), 1);
    EXPECT_EQ(TForm1RedaktInfo::StatisticKind(u8("Монт.")), 2);
    EXPECT_EQ(TForm1RedaktInfo::StatisticKind(u8("Сум.")), 3);
}

// The editions dialog: answers a packed edition, records its runs.
class RedaktDialogs : public OpenBaseDialogPort {
public:
    bool runUserNameDialog(QString&, QString&) override { return false; }
    void runAboutDialog(const QString&) override {}
    int runSelectNormBase() override { return -1; }
    void runNBInformationDialog(const QString&, const QString&, const QString&, const QString&) override {}
    bool runRedaktInfoDialog(const QString&, QByteArray& red, bool readOnly, const QString&) override
    {
        // The bytes are recorded before the answer overwrites them, so shown holds what the caller
        // handed in.
        shown << red;
        EXPECT_FALSE(readOnly);
        if (answer.isEmpty())
            return false;
        red = answer;
        return true;
    }
    bool runBackupDialog(bool&, QString&, int&) override { return false; }

    // Empty stands for Cancel: the dialog then returns false and leaves red as it was. A test sets
    // it to packed bytes to play OK.
    QByteArray answer;
    QList<QByteArray> shown;
};

TEST_F(EditNormativ, AChosenEditionReachesEveryRowOfThePosition)
{
    MainWindowState& state = part<MainWindowState>();
    openOn('e');
    const QByteArray key = currentKey();
    // A continuation row: a copy of the first row with "Б".
    {
        dbf::Table& t = *state.O_POZ_Table2;
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        ASSERT_TRUE(t.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3), state.RowLetterFirst}));
        // The values are copied out before Append, because after it the fields belong to the new
        // record. The copy differs from the first row just in ROST, which makes it a second row of
        // the same position.
        std::vector<QByteArray> row;
        for (int i = 0; i < t.FieldCount(); ++i)
            row.push_back(t.Fields(i)->AsString());
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(row[size_t(i)]);
        t.FieldByName("ROST").SetAsString(CodePage::toOem(u"Б"));
        t.Post();
    }
    goTo(key);
    ASSERT_EQ(fieldOfRows(key, "ROST").size(), 2);
    RedaktDialogs dialogs;
    // Cancel writes nothing.
    const FileBytes before = baseFiles();
    // answer is still empty here, so this first run is the cancelled one. It also shows that the
    // dialog is handed the RED bytes of the position's first row.
    TForm1RedaktInfo(*form).EditRedaktInfo(dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0], fieldOfRows(key, "RED").value(0));
    EXPECT_EQ(baseFiles(), before);

    dialogs.answer = packedRed(QStringLiteral("12"));
    // Boxes raised by the failing writes are expected in this part, so they are swallowed and do
    // not fail the test.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       MainWindowState& state = part<MainWindowState>();
                                       // The base opened again inside the failing file system, so that
                                       // every handle writes through it.
                                       TForm1CloseBase(*form, view, *controls).CloseNormBase();
                                       if (opening().OpenNormBase(0) != 1)
                                           return false;
                                       goTo(key);
                                       const int changes = state.ChangeCount;
                                       TForm1RedaktInfo(*form).EditRedaktInfo(dialogs);
                                       // A run counts as successful when ChangeCount has risen by
                                       // exactly one; a failed opening of the base above is
                                       // reported as a failed run as well.
                                       return state.ChangeCount == changes + 1;
                                   });
    for (const QByteArray& red : fieldOfRows(key, "RED"))
        EXPECT_EQ(red, dialogs.answer);
}

TEST_F(EditNormativ, TheEditionOfABaseWithoutRedDoesNothing)
{
    MainWindowState& state = part<MainWindowState>();
    openOn('e');
    const QString path = folder + QStringLiteral("/o_poz.dbf");
    QList<schema::Field> fields = schema::table(schema::TableId::OPoz).fieldsFor(QStringLiteral("G"), true);
    // Builds the usual field list of the table without RED, so that the command meets a positions
    // table in which that field does not exist.
    fields.erase(std::remove_if(fields.begin(), fields.end(), [](const schema::Field& f) { return f.name == "RED"; }),
                 fields.end());
    core_test::Row row;
    row["TIP"] = CodePage::toOem(u"Е");
    row["SBOR"] = "  1";
    row["TABL"] = "  1";
    row["POZ"] = "  1";
    row["ROST"] = state.RowLetterFirst;
    core_test::makeTableOfFields(path, fields, {row});
    state.O_POZ_Table.Adopt(openAt(path, QStringLiteral("TSTPR_IND")));
    state.O_POZ_Table->First();
    const QByteArray bytes = bytesOf(path);
    RedaktDialogs dialogs;
    // A non-empty answer means OK, so if the dialog were run after all, the command would have
    // something to write and the byte comparison could notice it.
    dialogs.answer = "x";
    TForm1RedaktInfo(*form).EditRedaktInfo(dialogs);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(bytesOf(path), bytes);
}

// The handler notes what the editor proposes before it types its own code, name and order number.
// After OK the test checks the call to the navigator, the undo entry and the numbering of the
// group.
TEST_F(EditNormativ, ANewPositionGetsTheNextOrderNumberAndIsSelected)
{
    MainWindowState& state = part<MainWindowState>();
    const basegen::Position& p = openOn('c');
    const QString kod = freeCode(p.code);
    ASSERT_FALSE(kod.isEmpty());
    RecordingNavigator views;
    const QByteArray ded = fieldOfRows(p.key, "DED").value(0);

    QString shownKod, shownSource;
    bool kodEnabled = false;
    expectEditor([&](TAddResursDialog1& d) {
        shownKod = d.Kod_Edit1->text();
        shownSource = d.SourceKodEdit1->text();
        kodEnabled = d.Kod_Edit1->isEnabled();
        d.Kod_Edit1->setText(kod);
        d.Memo1->setPlainText(u8("Новый материал"));
        d.PoryadokEdit1->setText(QStringLiteral("1"));
        // The question comes up during the click on OK, so its answer has to be registered before
        // the click.
        ui.messages.expect(u8("Добавить ресурс ") + kod, ui::MsgResult::Yes);
        d.OkButton1->click();
        return d.result();
    });
    editNormativ(views).NewResurs1Click();
    // A base of kind G proposes the next free code after the current one.
    EXPECT_NE(shownKod, p.code);
    EXPECT_EQ(shownKod, TGetEmkosti(*state.CommonDll).GetNextFreeKod(state.Install.PathNB, u8("G"), p.code));
    // The literal form is checked next to the library's answer: the proposed code is the current
    // one with "-0001" appended.
    EXPECT_EQ(shownKod, p.code + u8("-0001"));
    EXPECT_TRUE(kodEnabled);
    EXPECT_FALSE(shownSource.isEmpty());
    EXPECT_EQ(views.codes(QStringLiteral("GotoKodInKniga1")), QStringList{kod});
    EXPECT_EQ(undo, QStringList{u8("Создание нового норматива")});
    EXPECT_TRUE(state.PositionsAdded);
    // Bound where the current position is, first in its group.
    QByteArray newKey;
    {
        ClGetKod::Parts parts;
        ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(kod, 'G', false, parts));
        newKey = parts.tip + parts.sbor + parts.tabl + parts.poz;
    }
    ASSERT_FALSE(fieldOfRows(newKey, "ROST").isEmpty());
    // The numbering is checked just when the current position belongs to a group, because an empty
    // DED names none.
    if (!ded.trimmed().isEmpty()) {
        const std::map<QByteArray, int> numbers = groupNumbers(ded);
        EXPECT_EQ(numbers.at(newKey), 1);
        // A set drops repeated numbers, so equal sizes mean that no number occurs twice. With the
        // largest equal to the count, the numbers run from 1 without a gap: 1, 2, 4 would fail, as
        // the largest is 4 for three positions.
        std::set<int> seen;
        for (const auto& [k, n] : numbers)
            seen.insert(n);
        EXPECT_EQ(int(seen.size()), int(numbers.size())) << "numbered consecutively";
        EXPECT_EQ(*seen.rbegin(), int(numbers.size()));
    }
}

TEST_F(EditNormativ, ANewMaterialStoresTheMaterialValuesItShows)
{
    PositionState& position = part<PositionState>();
    const basegen::Position& p = openOn('c');
    const QString kod = freeCode(p.code);
    ASSERT_FALSE(kod.isEmpty());
    RecordingNavigator views;
    // The current material's part, which a new position starts from.
    PositionRecords::stNormativ::stMaterial& m = position.Normativ.Material;
    // Set straight in the record after openOn has chosen the position, so the values are known and
    // do not depend on the demo base. The test follows them from here to the page and then to the
    // stored row.
    m.CLASS = QStringLiteral("III");
    m.STORE_R = 8.3L;
    m.STORE_PRC = 2;
    m.TR_R = 7.25L;
    QString shownClass, shownSklad, shownProcent, shownTransport;
    expectEditor([&](TAddResursDialog1& d) {
        shownClass = d.Pages.KlassGruzaComboBox1->currentText();
        shownSklad = d.Pages.SkladRashEdit1->text();
        shownProcent = d.Pages.SkladRashProcentComboBox1->currentText();
        shownTransport = d.Pages.TransportRashEdit1->text();
        d.Kod_Edit1->setText(kod);
        d.Memo1->setPlainText(u8("Новый материал"));
        ui.messages.expect(u8("Добавить ресурс ") + kod, ui::MsgResult::Yes);
        d.OkButton1->click();
        return d.result();
    });
    editNormativ(views).NewResurs1Click();
    EXPECT_EQ(shownClass, QStringLiteral("III"));
    // Costs are shown with two decimals, so 8.3 appears as 8.30, while the percentage stays a
    // plain 2.
    EXPECT_EQ(shownSklad, QStringLiteral("8.30"));
    EXPECT_EQ(shownProcent, QStringLiteral("2"));
    EXPECT_EQ(shownTransport, QStringLiteral("7.25"));
    ClGetKod::Parts parts;
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(kod, 'G', false, parts));
    const QByteArray key = parts.tip + parts.sbor + parts.tabl + parts.poz;
    // What the page showed is what the new row holds.
    EXPECT_EQ(storedText('c', key, "CLASS"), shownClass);
    // Compared with a tolerance, since 8.3 has no exact binary form and the stored value is
    // narrowed to double here.
    EXPECT_NEAR(double(stored('c', key, "STORE_R", true)), 8.3, 1e-9);
    EXPECT_NEAR(double(stored('c', key, "STORE_PRC", false)), 2, 1e-9);
    EXPECT_NEAR(double(stored('c', key, "TR_R", true)), 7.25, 1e-9);
}

// The editor is handed 2 as STORE_PRC while the current record holds 7. After Escape the record
// must still hold 7, which shows that the values prepared for the new position did not stay in the
// shared state.
TEST_F(EditNormativ, CancellingANewPositionLeavesBaseAndRecordAsTheyWere)
{
    PositionState& position = part<PositionState>();
    openOn('c');
    view.setChecked(QStringLiteral("ObyazatelAttributModeItem1"), true);
    position.Normativ.Material.STORE_PRC = 7;
    // A full copy, taken after STORE_PRC was changed, to compare the type and code with once the
    // editor is closed.
    const PositionRecords::stNormativ record = position.Normativ;
    const FileBytes before = baseFiles();
    long double handed = 0;
    expectEditor([&handed](TAddResursDialog1& d) {
        handed = d.Normativ.Material.STORE_PRC;
        return escape(d);
    });
    editNormativ().NewResurs1Click();
    EXPECT_EQ(handed, 2.0L);
    EXPECT_EQ(position.Normativ.Material.STORE_PRC, 7);
    EXPECT_EQ(position.Normativ.TIP, record.TIP);
    EXPECT_EQ(position.Normativ.Kod, record.Kod);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo.isEmpty());
}

TEST(ResursPercents, TheLaterLineWinsAndOtherNumbersArePassedOver)
{
    auto line = [](const char* kod, long double rashod) {
        PositionRecords::RV r;
        r.Kod = u8(kod);
        r.Rashod = rashod;
        return r;
    };
    // Lines with the code н11 give the first percentage and н17 the second, in either letter case.
    // A later line replaces an earlier one, so 12 and then 15 gives 15. Codes with other text
    // behind the letter, such as н1а or н11.5, and longer numbers such as н170 leave the results
    // alone.
    const struct {
        const char* name;
        std::vector<PositionRecords::RV> rows;
        long double prc1, prc2;
    } cases[] = {
        {"none", {line("С101-0001", 3)}, 0, 0},
        {"both", {line("н11", 12), line("Н17", 4)}, 12, 4},
        {"the later н11", {line("н11", 12), line("н11", 15)}, 15, 0},
        {"not a whole number", {line("н11", 12), line("н1а", 9), line("н", 8), line("н11.5", 7)}, 12, 0},
        {"other numbers", {line("н12", 5), line("н170", 6)}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at -1, so an expected 0 proves that the function sets its results even when
        // no line fits.
        long double a = -1, b = -1;
        TForm1EditNormativ::ReadResursPercents(c.rows, a, b);
        EXPECT_EQ(a, c.prc1);
        EXPECT_EQ(b, c.prc2);
    }
}

// Book variant 2: the contents tree loaded over a headless view.
class EditNormativInTree : public EditNormativ {
protected:
    void SetUp() override
    {
        EditNormativ::SetUp();
        KnigaState& knigaState = part<KnigaState>();
        // Bound before the tab is shown below, because showing it is what creates KnigaID, and the
        // tree then needs its view. The ports are likewise set before InstallKniga and tabs() use
        // them.
        knigaState.BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
        openOn('e');
        view.pages[QStringLiteral("KnigaPageControl1")] = 1;
        tabs().KnigaIDTabSheet1Show();
        ASSERT_TRUE(knigaState.KnigaID);
    }
    void TearDown() override
    {
        // The tree is bound to the view held in this fixture, and members of a derived class are
        // destroyed before those of its base. So KnigaID is dropped here, ahead of the base
        // tear-down.
        part<KnigaState>().KnigaID.reset();
        EditNormativ::TearDown();
    }
    TForm1KnigaTabs tabs() { return TForm1KnigaTabs(*form, view, *knigaPorts); }
    HandedLater<KnigaPorts> knigaPorts;
    // Norms of one table node, at least three.
    std::vector<const basegen::Position*> normsOfOneTable()
    {
        // The first norm found fixes the node, and later ones are taken just if they share it; a
        // negative node is passed over. The pointers lead into plan.positions and hold as long as
        // that vector is not changed.
        std::vector<const basegen::Position*> norms;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && p.priceKind == 'e' && p.node >= 0 &&
                (norms.empty() || p.node == norms.front()->node))
                norms.push_back(&p);
        return norms;
    }

    kniga::HeadlessTreeView tree;
};

TEST_F(EditNormativInTree, ANewOrderNumberKeepsThePositionSelectedAfterItsParentIsReadAgain)
{
    const std::vector<const basegen::Position*> norms = normsOfOneTable();
    ASSERT_GE(norms.size(), 3u);
    const basegen::Position& moved = *norms[0];
    tabs().GotoPositionInKnigaID(moved.code);
    WKnigaID& kniga = *part<KnigaState>().KnigaID;
    ASSERT_TRUE(kniga.IsSelectedNorma());
    ASSERT_EQ(currentKey(), moved.key);
    // The number of norms is the last place in the group, so the position moves from its old place
    // to the end and the parent's children must change their order.
    const QString last = QString::number(int(norms.size()));
    expectEditor([last](TAddResursDialog1& d) {
        d.PoryadokEdit1->setText(last);
        d.OkButton1->click();
        return d.result();
    });
    EXPECT_TRUE(edit());
    ASSERT_TRUE(kniga.IsSelectedNorma());
    // Fetched after the edit and recognized by its key parts, because reading the parent again may
    // replace the node objects. A pointer taken before the edit could not be relied on.
    const WKnigaID::Node* node = kniga.Selected();
    EXPECT_EQ(kniga.GetNodePoz(node), moved.key.mid(7, 3));
    EXPECT_EQ(kniga.GetNodeTabl(node), moved.key.mid(4, 3));
    // Read again in the new order: it is the last child now.
    const WKnigaID::Node* parent = kniga.GetSelectedParent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->Children.back().get(), node);
}

TEST_F(EditNormativInTree, ANewPositionUnderATableNodeComesFirstInItsGroupAndIsSelected)
{
    const std::vector<const basegen::Position*> norms = normsOfOneTable();
    ASSERT_GE(norms.size(), 2u);
    tabs().GotoPositionInKnigaID(norms[0]->code);
    WKnigaID& kniga = *part<KnigaState>().KnigaID;
    // Going to a norm first makes sure that its table node is loaded; the parent of the selected
    // index is then that table. Its ID is the DED value the new position has to receive.
    const QModelIndex table = kniga.SelectedIndex().parent();
    kniga.SelectionModel()->setCurrentIndex(table, QItemSelectionModel::ClearAndSelect);
    const QByteArray ded = kniga.GetSelectedID();
    ASSERT_FALSE(ded.isEmpty());
    const QByteArray before = positionsBytes();

    const QString kod = freeCode(norms[0]->code);
    ASSERT_FALSE(kod.isEmpty());

    // Cancel first: nothing written.
    QString shownKod, shownNumber;
    expectEditor([&](TAddResursDialog1& d) {
        shownKod = d.Kod_Edit1->text();
        shownNumber = d.PoryadokEdit1->text();
        return escape(d);
    });
    editNormativ().NewResurs1Click();
    // Under a table node there is no current position to derive a code from, so the editor
    // proposes just the type letter, the first byte of the group's ID converted from the OEM code
    // page.
    EXPECT_EQ(shownKod, CodePage::fromOem(ded.left(1)));
    EXPECT_EQ(shownNumber, QStringLiteral("1"));
    EXPECT_EQ(positionsBytes(), before);

    // Selected again, so that the second run starts from the table node wherever the cancelled one
    // left the selection.
    kniga.SelectionModel()->setCurrentIndex(table, QItemSelectionModel::ClearAndSelect);
    expectEditor([&](TAddResursDialog1& d) {
        d.Kod_Edit1->setText(kod);
        d.Memo1->setPlainText(u8("Новая расценка"));
        ui.messages.expect(u8("Добавить ресурс ") + kod, ui::MsgResult::Yes);
        d.OkButton1->click();
        return d.result();
    });
    editNormativ().NewResurs1Click();
    ClGetKod::Parts parts;
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(kod, 'G', false, parts));
    const QByteArray key = parts.tip + parts.sbor + parts.tabl + parts.poz;
    EXPECT_EQ(fieldOfRows(key, "DED").value(0), ded);
    const std::map<QByteArray, int> numbers = groupNumbers(ded);
    EXPECT_EQ(numbers.at(key), 1);
    // The new position took number 1, so each norm that was there before must have moved to 2 or
    // higher.
    for (const basegen::Position* p : norms)
        EXPECT_GE(numbers.at(p->key), 2) << p->code.toStdString();
    ASSERT_TRUE(kniga.IsSelectedNorma());
    EXPECT_EQ(kniga.GetNodePoz(kniga.Selected()), parts.poz);
}

TEST_F(EditNormativInTree, CtrlOnAPositionNodeOpensTheParametersAnythingElseTheEditor)
{
    const std::vector<const basegen::Position*> norms = normsOfOneTable();
    ASSERT_FALSE(norms.empty());
    tabs().GotoPositionInKnigaID(norms[0]->code);
    WKnigaID& kniga = *part<KnigaState>().KnigaID;
    ASSERT_TRUE(kniga.IsSelectedNorma());
    int parameters = 0;
    TForm1EditNormativ command = editNormativ();
    // Ctrl without Shift on a position node runs the callback and opens no window; no handler is
    // queued for it, and the list of shown windows must be empty.
    command.EditOrGotoSelected(true, false, [&parameters] { ++parameters; });
    EXPECT_EQ(parameters, 1);
    EXPECT_EQ(runner.shown(), QStringList{}) << "no editor with Ctrl";

    // The remaining combinations, Ctrl with Shift among them, all open the editor on the selected
    // norm, and the callback's count must stay at 1 afterwards.
    const struct {
        bool ctrl, shift;
    } cases[] = {{false, false}, {true, true}, {false, true}};
    for (const auto& c : cases) {
        QString opened;
        expectEditor([&opened](TAddResursDialog1& d) {
            opened = d.Kod_Edit1->text();
            return escape(d);
        });
        command.EditOrGotoSelected(c.ctrl, c.shift, [&parameters] { ++parameters; });
        EXPECT_EQ(opened, norms[0]->code);
    }
    EXPECT_EQ(parameters, 1);
    // The node's caption is made again from the row: its code and name.
    EXPECT_TRUE(kniga.GetSelectedText().startsWith(norms[0]->code + QStringLiteral(": ")))
        << kniga.GetSelectedText().toStdString();
}

TEST_F(EditNormativInTree, APricePanelOpensNothingWithoutALoadedTree)
{
    // SetUp has loaded the tree, so it is dropped here while the book variant stays switched on. A
    // double click on the price panel then finds no selected node and must not run any dialog.
    part<KnigaState>().KnigaID.reset();
    editNormativ().C1_PanelDblClick();
    EXPECT_TRUE(runner.shown().isEmpty());
}

} // namespace
