// What a save of the position editor writes, compared record by record and
// field by field over every table of the base, on the demo bases G, M and 4:
// a name edit changes the name and the change stamp only; a determinant or a
// product code the user left alone stays as stored, whatever it holds; C6 of
// a unit rate is its region's C5PR_R; in a base of kind M the electricity
// consumption and the product code go to the position's price row. The save
// and the attributes written after it are one undo step.

#include "editor/ui/CostPageFixture.h"

#include "basefiles/TForm1CenaWriter.h"
#include "domain/KeyParts.h"
#include "editor/TForm1EditNormativ.h"
#include "editor/ui/TAddResursMashinePage.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "support/BaseSnapshot.h"
#include "support/KnigaPortsOf.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace testing_support;

namespace {

// Position keys here are ten bytes: one of type, then three each of SBOR, TABL and POZ. The
// helpers cut a key into those four parts to search an index. Each check takes a snapshot after
// its stored values are prepared, runs the editor by a script, and compares the base with that
// snapshot.
class PositionEditorSave : public cost_pages_test::CostPageFixture {
protected:
    // The demo base of a kind made, the base open before closed.
    void switchBase(char kind)
    {
        // A base already of this kind is kept as it is, with the edits of earlier rounds in it, so
        // a comparison needs a snapshot of its own round.
        if (options.kind == kind)
            return;
        if (baseOpen())
            TForm1CloseBase(*form, view, *controls).CloseNormBase();
        make(kind);
    }
    // The demo base of a kind open, standing on its first position of a price kind.
    const basegen::Position& openBaseOn(char kind, char priceKind)
    {
        switchBase(kind);
        return openOn(priceKind);
    }
    QString baseFolder() const
    {
        // The positions table lies in the folder zen of the base, so one step up gives the base's
        // root. That is why differences are named "zen/o_poz.dbf ...". The base must be open, as
        // the path comes from the open table.
        QDir base = QFileInfo(part<MainWindowState>().O_POZ_Table2->FilePath()).dir();
        base.cdUp();
        return base.path();
    }
    BaseSnapshot snapshot() const { return BaseSnapshot::Take(baseFolder()); }

    // Every row of the position's key, field by field.
    void setRows(const QByteArray& key, const char* field, const QByteArray& value)
    {
        MainWindowState& state = part<MainWindowState>();
        dbf::Table& t = *state.O_POZ_Table2;
        TagScope tag(t, QStringLiteral("TSTPR_IND"));
        // The row letter is left out of the range, so it takes in the continuation rows of a long
        // name as well as the main row.
        const QList<QByteArray> k = {key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
        t.SetRange(k, k);
        // Record numbers are collected first and the rows edited afterwards, so that posting a row
        // can't disturb the walk through the index.
        std::vector<quint32> rows;
        for (t.First(); !t.Eof(); t.Next())
            rows.push_back(t.RecNo());
        t.CancelRange();
        for (quint32 r : rows) {
            t.GotoBookmark(dbf::Bookmark{r});
            t.Edit();
            t.FieldByName(field).SetAsString(value);
            t.Post();
        }
        // The rows were written through O_POZ_Table2; the other table object is refreshed and the
        // position is stood on again, so the editor opens on the new values and not on those read
        // earlier.
        state.O_POZ_Table->Refresh();
        goToPosition(key);
    }
    // The position's price row field as stored (the region's when regional).
    QByteArray priceBytes(char kind, const QByteArray& key, const QByteArray& stem, bool regional)
    {
        dbf::Table& t = priceFile(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        // EXPECT_ is used because the ASSERT_ macros of gtest work only in functions returning
        // void.
        EXPECT_TRUE(t.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
        // A regional stem such as "C5PR_R" is completed for the current region; other stems are
        // field names already.
        const QByteArray field = regional ? prices::RegionFieldName(part<RegionState>().CurRayon, stem) : stem;
        return t.FieldByName(QLatin1String(field)).Bytes().toByteArray();
    }
    QByteArray packedText(char kind, const QByteArray& field, const QString& text)
    {
        // A packed field holds two characters in a byte, hence twice the field's size: a field of
        // 7 bytes takes a text of 14 characters.
        return TForm1CenaWriter(*form).PackFieldText(text,
                                                     2 * priceFile(kind).FieldByName(QLatin1String(field)).Size());
    }
    // The fields the save changed, the change stamp left out.
    QStringList changedBy(const BaseSnapshot& before, std::vector<RecordDifference>* all = nullptr)
    {
        // The stamp is taken out before the list is handed on, so neither the field names returned
        // nor the differences described in a failure message mention it.
        std::vector<RecordDifference> d =
            WithoutFields(CompareSnapshots(before, snapshot()), cost_pages_test::kChangeStamp);
        if (all)
            *all = d;
        return ChangedFields(d);
    }
};

TEST_F(PositionEditorSave, ANameEditChangesOnlyTheNameOfEveryKindOfPositionInBasesGM4)
{
    for (const char kind : {'G', 'M', '4'}) {
        switchBase(kind);
        // One position of each price kind is enough here, so the kinds are gathered in a set and
        // openBaseOn picks the first position of each.
        std::set<char> priceKinds;
        for (const basegen::Position& p : plan.positions)
            priceKinds.insert(p.priceKind);
        for (const char priceKind : priceKinds) {
            SCOPED_TRACE(std::string("base ") + kind + ", price kind " + priceKind);
            const basegen::Position& p = openBaseOn(kind, priceKind);
            // Taken anew for each kind of position, so the names changed in earlier rounds don't
            // count as differences.
            const BaseSnapshot before = snapshot();
            QString name;
            expectEditor([&name](TAddResursDialog1& d) {
                name = d.Memo1->toPlainText();
                // One character replaced: the name keeps its rows.
                d.Memo1->setPlainText((name.startsWith(u'Ж') ? QStringLiteral("Ю") : QStringLiteral("Ж")) +
                                      name.mid(1));
                return accept(d);
            });
            EXPECT_TRUE(edit());
            // The name is filled in by the script, so an empty one means the editor showed no name
            // and the comparison below would prove little.
            ASSERT_FALSE(name.isEmpty()) << p.code.toStdString();
            // The name in each of its fields, and nothing else.
            QStringList nameFields;
            // Only the name fields this base has are expected. Their order matters, since the two
            // lists are compared item by item.
            for (const char* field : {"NAIM", "NAIM_W"})
                if (part<MainWindowState>().O_POZ_Table2->FindField(field))
                    nameFields << QStringLiteral("zen/o_poz.dbf ") + QLatin1String(field);
            std::vector<RecordDifference> d;
            EXPECT_EQ(changedBy(before, &d), nameFields) << Describe(d).toStdString();
        }
    }
}

// A stored value the editor can't show leaves its box empty or without a choice, which looks the
// same as a value the user removed. The save has to tell an untouched box from a changed one, or
// it would overwrite the stored bytes with what the screen shows.
TEST_F(PositionEditorSave, ADeterminantOrProductCodeLeftAloneStaysAsStored)
{
    const basegen::Position& p = openBaseOn('G', 'c');
    const QByteArray shown = CodePage::toOem(u"В"); // row 1 of Opred.dbf
    // The empty product code is stored in two forms, this filler over the whole field and, in the
    // case of a blank, plain spaces. Both show as an empty box, and each must survive in its own
    // form.
    const QByteArray packedEmpty(part<MainWindowState>().O_POZ_Table2->FieldByName("KOD_OKP").Size(), '\x11');
    const struct {
        const char* what;
        QByteArray opr; // stored before
        int pick;       // the determinant row chosen; -1 untouched
        QByteArray oprAfter;
        QByteArray okp;   // KOD_OKP stored before
        QString typedOkp; // typed; null untouched
    } cases[] = {
        {"a digit of another program", "1", -1, "1", packedEmpty, {}},
        {"a letter past the determinants",
         QByteArray(1, char(0x81 + 40)),
         -1,
         QByteArray(1, char(0x81 + 40)),
         packedEmpty,
         {}},
        {"a blank", " ", -1, " ", QByteArray(packedEmpty.size(), ' '), {}},
        {"a letter shown", shown, -1, shown, packedEmpty, {}},
        {"a row chosen", "1", 2, CodePage::toOem(u"Г"), packedEmpty, QStringLiteral("4711")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRows(p.key, "OPR", c.opr);
        setRows(p.key, "KOD_OKP", c.okp);
        const BaseSnapshot before = snapshot();
        // currentIndex() is never below -1, so -2 left here would show that the script did not
        // run.
        int shownRow = -2;
        QString shownOkp;
        expectEditor([&](TAddResursDialog1& d) {
            shownRow = d.OpredComboBox1->currentIndex();
            shownOkp = d.KodOKPEdit1->text();
            // An untouched box gets no call at all; even setting the row it already shows would be
            // an action the case means to leave out.
            if (c.pick >= 0)
                d.OpredComboBox1->setCurrentIndex(c.pick);
            if (!c.typedOkp.isNull())
                d.KodOKPEdit1->setText(c.typedOkp);
            return accept(d);
        });
        EXPECT_TRUE(edit());
        // Only the byte of "В" has a row to show, row 1. The digit, the blank and the letter past
        // the end show no choice, -1, and still have to be kept.
        EXPECT_EQ(shownRow, c.opr == shown ? 1 : -1);
        EXPECT_TRUE(shownOkp.isEmpty());
        // Padded to one byte, so that a blank whose trailing spaces were cut in reading still
        // equals the stored " ".
        for (const QByteArray& opr : fieldOfRows(p.key, "OPR"))
            EXPECT_EQ(opr.leftJustified(1, ' '), c.oprAfter);
        std::vector<RecordDifference> d;
        const QStringList changed = changedBy(before, &d);
        if (c.typedOkp.isNull()) {
            EXPECT_TRUE(changed.isEmpty()) << Describe(d).toStdString();
        } else {
            // Both fields are expected only in the last case, where a row is chosen and "4711"
            // typed; an exact list also catches any other field the save touches.
            EXPECT_EQ(changed, (QStringList{"zen/o_poz.dbf KOD_OKP", "zen/o_poz.dbf OPR"}))
                << Describe(d).toStdString();
            for (const QByteArray& okp : fieldOfRows(p.key, "KOD_OKP"))
                EXPECT_EQ(okp.leftJustified(packedEmpty.size(), ' '),
                          TForm1CenaWriter(*form).PackFieldText(c.typedOkp, 2 * int(packedEmpty.size())));
        }
    }
}

// C5PR_R is set to a known value before each round, because the rounds share one position and each
// save leaves its result behind.
TEST_F(PositionEditorSave, C6OfAUnitRateIsItsRegionsC5PR)
{
    RegionState& regions = part<RegionState>();
    const basegen::Position& p = openBaseOn('G', 'e');
    // A null string and an empty one differ here: QString() leaves the box alone, while
    // QStringLiteral("") is not null and so clears it.
    const struct {
        const char* what;
        QString stored; // C5PR_R before
        QString c6;     // typed into C6; null untouched
        QString c2;     // typed into C2; null untouched
        QString after;
    } cases[] = {
        {"typed", QString(), QStringLiteral("7.5"), QString(), QStringLiteral("7.5")},
        {"kept when only C2 changes", QStringLiteral("3"), QString(), QStringLiteral("41.25"), QStringLiteral("3")},
        {"emptied", QStringLiteral("3"), QStringLiteral(""), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block ends the index scope before the editor opens, so the save does not run
            // under the tag chosen for this search.
            dbf::Table& t = priceFile('e');
            TagScope tag(t, QStringLiteral("TSTP_IND"));
            ASSERT_TRUE(t.FindKey({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}));
            const QByteArray field = prices::RegionFieldName(regions.CurRayon, "C5PR_R");
            t.Edit();
            t.FieldByName(QLatin1String(field)).SetAsString(packedText('e', field, c.stored));
            t.Post();
        }
        const BaseSnapshot before = snapshot();
        expectEditor([&c](TAddResursDialog1& d) {
            // C_Edit counts from zero: index 5 is the box C6 and index 1 is C2.
            if (!c.c6.isNull())
                d.C_Edit[5]->setText(c.c6);
            if (!c.c2.isNull())
                d.C_Edit[1]->setText(c.c2);
            return accept(d);
        });
        EXPECT_TRUE(edit());
        const QByteArray field = prices::RegionFieldName(regions.CurRayon, "C5PR_R");
        EXPECT_EQ(priceBytes('e', p.key, "C5PR_R", true), packedText('e', field, c.after));
        std::vector<RecordDifference> d;
        QStringList expected;
        const QString file = QStringLiteral("zen/z_poz_e.dbf ");
        if (!c.c2.isNull())
            expected << file + QString::fromLatin1(prices::RegionFieldName(regions.CurRayon, "C2_R"));
        // With "3" stored and only C2 typed, after equals stored and C2_R alone is expected; with
        // "3" emptied, C5PR_R alone. The list is exact, so a rewritten C1_R would fail the check
        // too.
        if (c.after != c.stored)
            expected << file + QString::fromLatin1(field);
        expected.sort();
        EXPECT_EQ(changedBy(before, &d), expected) << Describe(d).toStdString();
    }
}

TEST_F(PositionEditorSave, InABaseMTheElectricityAndProductCodeTypedGoToThePriceRow)
{
    const basegen::Position& p = openBaseOn('M', 'x');
    // The checks below read both fields by name, so the test stops here if the price file lacks
    // one.
    ASSERT_TRUE(priceFile('x').FindField("U_KOD"));
    ASSERT_TRUE(priceFile('x').FindField("ENERG"));
    const BaseSnapshot before = snapshot();
    expectEditor([](TAddResursDialog1& d) {
        auto* energ = d.findChild<QLineEdit*>(QStringLiteral("ElEnergRashEdit1"));
        EXPECT_TRUE(energ && energ->isEnabled());
        energ->setText(QStringLiteral("12.5"));
        d.KodOKPEdit1->setText(QStringLiteral("123"));
        return accept(d);
    });
    EXPECT_TRUE(edit());
    // ENERG is plain text, compared without its padding blanks. U_KOD is packed, and a short code
    // is filled with zeros on the right: "123" becomes "123" and eleven zeros, 14 characters.
    EXPECT_EQ(priceBytes('x', p.key, "ENERG", false).trimmed(), QByteArray("12.5"));
    EXPECT_EQ(priceBytes('x', p.key, "U_KOD", false), packedText('x', "U_KOD", QStringLiteral("12300000000000")));
    std::vector<RecordDifference> d;
    // The product code is written twice, to the position and to its price row, while the
    // consumption goes to the price row alone.
    EXPECT_EQ(changedBy(before, &d),
              (QStringList{"zen/o_poz.dbf KOD_OKP", "zen/z_poz_x.dbf ENERG", "zen/z_poz_x.dbf U_KOD"}))
        << Describe(d).toStdString();
}

TEST_F(PositionEditorSave, ANewPositionInABaseMTakesItsEnergyAndProductCodeFromTheEditorNotTheCurrentOne)
{
    const basegen::Position& p = openBaseOn('M', 'x');
    // The current machine holds a product code and a consumption of its own.
    {
        // The values differ from those typed later, 77 against 3 and a row of nines against 42, so
        // anything copied from the current machine into the new price row would show.
        dbf::Table& t = priceFile('x');
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}));
        t.Edit();
        t.FieldByName("U_KOD").SetAsString(packedText('x', "U_KOD", QStringLiteral("9999999999")));
        t.FieldByName("ENERG").SetAsString("77");
        t.Post();
    }
    goToPosition(p.key);
    const QString kod = freeCode(p.code);
    ASSERT_FALSE(kod.isEmpty());
    expectEditor([&kod](TAddResursDialog1& d) {
        d.Kod_Edit1->setText(kod);
        // Called directly, so the editor takes up the new code whether or not setText() sets the
        // handler off.
        d.Kod_Edit1Change();
        d.Memo1->setPlainText(QStringLiteral("Новая машина"));
        if (auto* energ = d.findChild<QLineEdit*>(QStringLiteral("ElEnergRashEdit1")))
            energ->setText(QStringLiteral("3"));
        d.KodOKPEdit1->setText(QStringLiteral("42"));
        return accept(d);
    });
    // The answer has to be queued before the click, because the question is asked while the click
    // is still being handled.
    ui.messages.expect(QStringLiteral("Добавить ресурс"), ui::MsgResult::Yes);
    TForm1EditNormativ(*form, view, *dialogs_, testing_support::KnigaPortsOf(*form)).NewResurs1Click();
    ClGetKod::Parts parts;
    // The new position is not in the plan, so its key is built from the typed code: split into
    // parts, each number brought to its key form and joined in the order the price index is
    // searched by.
    ASSERT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("M")).SplitKod(kod, 'M', false, parts));
    const QByteArray key = parts.tip + KeyPart3(parts.sbor) + KeyPart3(parts.tabl) + KeyPart3(parts.poz);
    EXPECT_EQ(priceBytes('x', key, "ENERG", false).trimmed(), QByteArray("3"));
    EXPECT_EQ(priceBytes('x', key, "U_KOD", false), packedText('x', "U_KOD", QStringLiteral("42000000000000")));
}

TEST_F(PositionEditorSave, TheSaveAndTheAttributesWrittenAfterItAreOneUndoStep)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    const basegen::Position& p = openBaseOn('G', 'c');
    // The undo folder is placed under the test's own root, and undo is switched on and installed
    // before the edit, so that the save is recorded.
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undoSteps = InstallUndo(*world, {*navigator});
    const BaseSnapshot before = snapshot();
    QString name;
    expectEditor([&name](TAddResursDialog1& d) {
        name = d.Memo1->toPlainText();
        // Two writes are provoked on purpose: the name belongs to the save itself, the version to
        // the attributes that follow it.
        d.Memo1->setPlainText(name + QStringLiteral(" изменено"));
        // An attribute the window writes after the editor closed.
        d.Version_Edit1->setText(QStringLiteral("7"));
        return accept(d);
    });
    ASSERT_TRUE(edit());
    ASSERT_FALSE(name.isEmpty()) << p.code.toStdString();
    QStringList changed = changedBy(before);
    // Both writes must be seen to have happened; otherwise a single undo step would prove nothing
    // about their being joined.
    EXPECT_TRUE(changed.contains(QStringLiteral("zen/o_poz.dbf NAIM_W"))) << changed.join(u',').toStdString();
    EXPECT_TRUE(changed.contains(QStringLiteral("zen/o_poz.dbf RED"))) << changed.join(u',').toStdString();

    const QStringList steps = undoSteps.ListUndoSnapshots();
    // Had the attributes opened a step of their own, there would be two here, and one undo would
    // take back only part of the edit.
    ASSERT_EQ(steps.size(), 1) << steps.join(u' ').toStdString();
    EXPECT_EQ(view.text(QStringLiteral("UndoItem1")), QStringLiteral("Отменить: Редактирование норматива"));
    undoSteps.UndoItem1Click();
    // Compared with the state before the edit, apart from the change stamp, which changedBy leaves
    // out; whether the undo restores the stamp is not checked.
    std::vector<RecordDifference> left;
    EXPECT_TRUE(changedBy(before, &left).isEmpty()) << "the undo leaves: " << Describe(left).toStdString();
    // Logging is stopped first and the logs dropped after it, so nothing of this step is carried
    // into the fixture's teardown or a later test.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

} // namespace
