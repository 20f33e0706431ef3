// "Коды АВС" on demo base 4 through the modal runner, driven by keys and
// clicks: the code search with its look-alike keys, the order by name kept in
// the settings, a code deleted after its question (abc_n.dbf untouched) and a
// code added through "Добавление нового кода АВС", whose values are refused
// with a box naming the field until they can be stored.

#include "references/ui/TABC_KOD_Dialog1.h"

#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/WindowInput.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <map>

using namespace testing_support;

namespace {

class AbcKodDialog : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = false;
        open('4');
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
        ini = root + QStringLiteral("/kalmora.ini");
        ASSERT_TRUE(state().ABC_0_Table.Active());
        ASSERT_GT(state().ABC_0_Table->RecordCount(), 3);
    }
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }
    MainWindowState& state() { return part<MainWindowState>(); }
    // The codes of the book read by hand: six characters of KOD_ABC unpacked,
    // in key order (the packed order is that of the texts), to their record.
    std::map<QByteArray, quint32> codes()
    {
        std::map<QByteArray, quint32> out;
        dbf::Table& abc = *state().ABC_0_Table;
        for (abc.First(); !abc.Eof(); abc.Next())
            out[state().CommonDll->Upacks_r(abc.FieldByName("KOD_ABC").AsString(), 6)] = abc.RecNo();
        return out;
    }
    // `inner`: the dialogs it opens, queued after it.
    void run(const std::function<void(TABC_KOD_Dialog1&)>& steps, const std::function<void()>& inner = {})
    {
        runner.expect(QStringLiteral("TABC_KOD_Dialog1"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            steps(static_cast<TABC_KOD_Dialog1&>(d));
            QApplication::processEvents();
            if (d.isVisible())
                d.reject();
            return d.result();
        });
        if (inner)
            inner();
        TABC_KOD_Dialog1 dialog(*form, nullptr);
        dialog.SetIniFileName(ini);
        ui::execDialog(dialog);
        kod = dialog.GetKodABC();
    }
    static QString current(const TABC_KOD_Dialog1& d)
    {
        return grid::CellText(*d.DBGrid1, grid::CurrentRow(*d.DBGrid1), 0);
    }

    // A new code with this name, each write failed in turn: both files stay.
    void sweepNewCode(const QString& naim)
    {
        const QString abcPath = state().Base.File(schema::TableId::Abc0).str();
        const QString restPath = state().Base.File(schema::TableId::AbcN).str();
        auto files = [&] {
            FileBytes out;
            for (const QString& path : {abcPath, restPath})
                out[path] = readFile(path);
            return out;
        };
        TAbcBook::NewCode code;
        code.kod = QStringLiteral("А999997");
        code.naim = naim;
        failEachWrite(
            files,
            [&] {
                return RunCommand(*form, QStringLiteral("Добавление нового кода АВС"), [&] {
                    TAbcBook(*state().CommonDll)
                        .Append(*state().ABC_0_Table, *state().ABC_N_Table, code, state().Install.TipNB);
                });
            },
            [&] {
                state().ABC_0_Table->Refresh();
                state().ABC_N_Table->Refresh();
            });
    }

    ui::ScriptedDialogs runner;
    QString ini, kod;
};

} // namespace

TEST_F(AbcKodDialog, TheCodeSearchTakesLookAlikeKeysAndStandsOnTheNearestCode)
{
    const std::map<QByteArray, quint32> book = codes();
    // The first code at or after "    12", worked out from the table.
    const auto nearest = book.lower_bound(QByteArray("    12"));
    ASSERT_NE(nearest, book.end());
    const QString expected = QStringLiteral("А") + QString::fromLatin1(nearest->first).trimmed();
    run([&](TABC_KOD_Dialog1& d) {
        clickOn(d.FindEdit1);
        typeText(QStringLiteral("a12")); // a Latin a
        EXPECT_EQ(d.FindEdit1->text(), QStringLiteral("А12"));
        EXPECT_EQ(current(d), expected);
        EXPECT_FALSE(d.Memo1->toPlainText().isEmpty()) << "the memo shows the row's name";
        pressKey(Qt::Key_F5);
    });
    EXPECT_EQ(kod, expected) << "F5 accepts";
    // The look-alike keys of the code field.
    const struct {
        char16_t typed, shown;
    } keys[] = {{u'[', u'х'}, {u'{', u'Х'}, {u'j', u'О'}, {u'c', u'С'}, {u'p', u'Р'}, {u'5', u'5'}};
    for (const auto& k : keys)
        EXPECT_EQ(TAbcBook::TypedChar(QChar(k.typed)), QChar(k.shown)) << char(k.typed);
}

TEST_F(AbcKodDialog, TheOrderByNameIsKeptAndTheBooksTagPutBack)
{
    const QString tag = state().ABC_0_Table->IndexName();
    QStringList names;
    run([&](TABC_KOD_Dialog1& d) {
        EXPECT_TRUE(d.RadioButton1->isChecked());
        clickOn(d.RadioButton2);
        for (int r = 0; r < d.Model().rowCount(); ++r)
            names << grid::CellText(*d.DBGrid1, r, 1).toUpper();
    });
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(state().ABC_0_Table->IndexName(), tag);
    int sort = -1;
    WIniFile().ReadInteger(ini, QStringLiteral("ABC"), QStringLiteral("VidSortirovki"), sort);
    EXPECT_EQ(sort, 1);
    run([&](TABC_KOD_Dialog1& d) {
        EXPECT_TRUE(d.RadioButton2->isChecked()) << "the order chosen the first time";
        EXPECT_EQ(grid::CellText(*d.DBGrid1, 0, 1).toUpper(), sorted.front());
    });
}

TEST_F(AbcKodDialog, ACodeIsDeletedOnlyOnYesAndTheRestOfItsNameStays)
{
    const QString restPath = state().Base.File(schema::TableId::AbcN).str();
    const QByteArray rest = readFile(restPath);
    const int before = int(codes().size());
    QString shown;
    ui.messages.expect(QStringLiteral("Удалить код АВС: "), ui::MsgResult::No);
    run([&](TABC_KOD_Dialog1& d) {
        shown = current(d);
        clickOn(d.DeleteKodButton1);
        EXPECT_EQ(d.Model().rowCount(), before);
    });
    EXPECT_EQ(int(codes().size()), before);
    ui.messages.expect(QStringLiteral("Удалить код АВС: ") + shown + u'?', ui::MsgResult::Yes);
    run([&](TABC_KOD_Dialog1& d) {
        clickOn(d.DeleteKodButton1);
        EXPECT_EQ(d.Model().rowCount(), before - 1);
    });
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(int(codes().size()), before - 1);
    EXPECT_EQ(codes().count(QString(shown.mid(1)).rightJustified(6, u' ').toLatin1()), 0u);
    EXPECT_EQ(readFile(restPath), rest) << "abc_n.dbf is not touched";
}

TEST_F(AbcKodDialog, ANewCodeIsAddedOnceItsValuesCanBeStored)
{
    const std::map<QByteArray, quint32> book = codes();
    const QString existing = QStringLiteral("А") + QString::fromLatin1(book.begin()->first).trimmed();
    ASSERT_EQ(book.count("999999"), 0u);
    ui.messages.expect(QStringLiteral("Масса: "));
    ui.messages.expect(QStringLiteral("Код АВС: ") + existing + QStringLiteral(" уже существует!"));
    const auto newCode = [&] {
        runner.expect(QStringLiteral("TNewABCKodDialog1"), [&](QDialog& dialog) {
            auto& d = static_cast<TNewABCKodDialog1&>(dialog);
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            EXPECT_EQ(d.ComboBox1->currentIndex(), d.ComboBox1->count() > 1 ? 1 : 0) << "the second unit";
            clickOn(d.KodABCEdit1);
            typeText(existing);
            clickOn(d.Memo1);
            typeText(QStringLiteral("Песок речной"));
            clickOn(d.MassaEdit1);
            typeText(QStringLiteral("1,5 т"));
            clickOn(d.AddButton1);
            EXPECT_TRUE(d.isVisible()) << "a mass that is not a number";
            d.MassaEdit1->clear();
            clickOn(d.MassaEdit1);
            typeText(QStringLiteral("1.5"));
            clickOn(d.AddButton1);
            EXPECT_TRUE(d.isVisible()) << "a code that exists";
            d.KodABCEdit1->clear();
            clickOn(d.KodABCEdit1);
            typeText(QStringLiteral("А999999"));
            clickOn(d.AddButton1);
            return d.result();
        });
    };
    run(
        [&](TABC_KOD_Dialog1& d) {
            clickOn(d.AddKodButton1);
            EXPECT_EQ(current(d), QStringLiteral("А999999")) << "the new code current";
            EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("Песок речной"));
        },
        newCode);
    EXPECT_EQ(ui.messages.pending(), 0);
    const std::map<QByteArray, quint32> after = codes();
    ASSERT_EQ(after.count("999999"), 1u);
    dbf::Table& abc = *state().ABC_0_Table;
    abc.GotoBookmark(dbf::Bookmark{after.at("999999")});
    EXPECT_EQ(abc.FieldByName("MAS").AsString(), state().CommonDll->Upacks_u("1.5   "));
}

// One undo takes back a deleted code, byte for byte.
TEST_F(AbcKodDialog, OneUndoBringsBackADeletedCode)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const QString path = state().Base.File(schema::TableId::Abc0).str();
    const QByteArray before = readFile(path);
    ui.messages.expect(QStringLiteral("Удалить код АВС: "), ui::MsgResult::Yes);
    run([&](TABC_KOD_Dialog1& d) { clickOn(d.DeleteKodButton1); });
    ASSERT_NE(readFile(path), before);
    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    EXPECT_EQ(readFile(path), before);
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

// A new code writes abc_0.dbf all or nothing: each write failed in turn
// leaves the book as it was.
TEST_F(AbcKodDialog, ANewCodeFailedAtAnyWriteLeavesTheBookAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    sweepNewCode(QStringLiteral("Песок речной"));
}

// A long name first adds its rest to abc_n.dbf. An append whose post failed
// is cancelled, so no later move of the table posts it after the guard put the
// file back.
TEST_F(AbcKodDialog, ANewCodeWithALongNameFailedAtAnyWriteLeavesBothFilesAsTheyWere)
{
    ui.messages.onUnexpected = [](const QString&) {};
    sweepNewCode(QStringLiteral("Песок речной для строительных работ, мытый, крупность 2,0-2,5 мм, "
                                "насыпная плотность 1500 кг/м3"));
}

// A deletion (the dialog's own call) is all or nothing: each write failed in
// turn leaves abc_0.dbf as it was.
TEST_F(AbcKodDialog, ADeletionFailedAtAnyWriteLeavesTheBookAsItWas)
{
    const QString abcPath = state().Base.File(schema::TableId::Abc0).str();
    dbf::Table& abc = *state().ABC_0_Table;
    abc.First();
    ASSERT_FALSE(abc.Eof());
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    failEachWrite(
        [&] {
            return FileBytes{{abcPath, readFile(abcPath)}};
        },
        [&] { return RunCommand(*form, QStringLiteral("Коды АВС"), [&] { abc.Delete(); }); },
        [&] {
            abc.Refresh();
            abc.First();
        });
}
