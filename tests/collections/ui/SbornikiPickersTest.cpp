// The pickers of several collections on small collection tables: the check
// list "Выбор сборника" (a single collection chosen by itself, the earlier
// choice ticked, mode 1, an OK without a tick refused), the choice list
// "Выбор сборников" (order by code, both or no name field, marks), and the
// options of the C1 price check.

#include "collections/ui/TCheckResCenaC1Dialog1.h"
#include "collections/ui/TFormSbornikiCheckA.h"
#include "collections/ui/TSelectSbornikiDialog1.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/BaseTable.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;
using testing_support::TestProgramFolder;
using testing_support::u8;

namespace {

// Writes tiny collection tables row by row and runs the pickers of several collections on them, so
// that order, grouping and the name field read can be predicted exactly. A Knig is one record;
// knig() turns a list of them into n_knig.dbf, and key() builds the matching key in the same
// stored form. The check-list picker takes and returns its choice through one vector, while the
// choice list loads in its constructor and hands out marked lines on request. The last test needs
// no base and checks how the options of the price check depend on one another.
struct Knig {
    const char16_t* tip;
    const char* number; // six places
    const char16_t* naim;
    // А marks the first row of a name; rows with the same key and Б, В and so on continue it.
    const char16_t* rost = u"А";
};

class SbornikiPickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is made and set as the program folder before the form is built and the
        // library bound. If the assertion below fails, GoogleTest skips the test body.
        program = std::make_unique<TestProgramFolder>(dir.file("bin"));
        TCommonDLL::SetProgramDir(program->path);
        form = MakeTForm1(program->path);
        MainWindowState& state = PartOf<MainWindowState>(*form);
        state.CommonDll = TCommonDLL::BindMainWindow();
        ASSERT_NE(state.CommonDll, nullptr);
        state.Install.TipNB = QStringLiteral("G");
        base = dir.file("base");
        // The folder must exist first, as creating a table file does not make its parent folders
        // by itself.
        QDir().mkpath(base + "/ZEN");
    }
    void TearDown() override
    {
        // The form goes first because its state holds the bound library; the program folder
        // setting is cleared after that.
        form.reset();
        TCommonDLL::SetProgramDir(QString());
    }

    // n_knig.dbf with NAIM (OEM) and/or NAIM_W (1251) holding the name.
    void knig(const QList<Knig>& rows, bool oemName = true, bool ansiName = true)
    {
        const QString path = testing_support::baseTable(base, schema::TableId::NKnig);
        // Key fields come first and the name fields are optional. With both flags off the table
        // has no name field at all, which one test needs.
        QList<dbf::FieldDef> fields = {{"TIP", 'C', 1}, {"SBOR", 'C', 3}, {"TABL", 'C', 3}, {"ROST", 'C', 1}};
        if (oemName)
            fields.append({"NAIM", 'C', 40});
        if (ansiName)
            fields.append({"NAIM_W", 'C', 40});
        // Removes the table of an earlier call, so a test can lay out a second base in the same
        // folder.
        QFile::remove(path);
        dbf::createTable(path, fields);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const Knig& r : rows) {
            t.Append();
            t.FieldByName("TIP").SetAsString(CodePage::toOem(QString::fromUtf16(r.tip)));
            // The six-place number is packed to fit the three-byte SBOR field.
            t.FieldByName("SBOR").SetAsString(commondll::upacksU(r.number));
            // The same bytes as in key(), so that a key read from the table compares equal to one
            // built there.
            t.FieldByName("TABL").SetAsString("\x11\x11 ");
            t.FieldByName("ROST").SetAsString(CodePage::toOem(QString::fromUtf16(r.rost)));
            const QString naim = QString::fromUtf16(r.naim);
            // Each name field holds its own text so that the test sees which is read.
            if (oemName)
                t.FieldByName("NAIM").SetAsString(CodePage::toOem(naim + u8(" (866)")));
            if (ansiName)
                t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(naim));
            t.Post();
        }
    }
    static stSborniki key(const char16_t* tip, const char* number)
    {
        // Uses the encoding and packing of knig(), so the two must be changed together.
        return {CodePage::toOem(QString::fromUtf16(tip)), commondll::upacksU(number), "\x11\x11 "};
    }
    QStringList lines(const QListWidget& list) const
    {
        QStringList out;
        // A ticked line starts with "x " and an unticked one with two blanks, so a single string
        // comparison covers tick, code and name.
        for (int i = 0; i < list.count(); ++i)
            out << (list.item(i)->checkState() == Qt::Checked ? "x " : "  ") + list.item(i)->text();
        return out;
    }

    // Declared first and so destroyed last: the members below may still use files in this folder.
    TempDir dir;
    std::unique_ptr<TestProgramFolder> program;
    TForm1Ptr form;
    QString base;
    ScopedScriptedWidgets ui;
};

// Four rows but three collections, with Ц placed before С on purpose: in the OEM code page С sorts
// before Ц, so a picker that kept the file order would be noticed.
const QList<Knig> kThree = {
    {u"Е", "    01", u"Земляные работы"},
    {u"Е", "    01", u"продолжение", u"Б"},
    {u"Ц", "    03", u"Цены на материалы"},
    {u"С", "   101", u"Строительные материалы"},
};

TEST_F(SbornikiPickers, ASingleCollectionIsChosenWithoutTheDialog)
{
    SbornikState& sbornik = PartOf<SbornikState>(*form);
    // Two rows of one key are one collection, so the shortcut has to count collections and not
    // records.
    knig({{u"Е", "    07", u"Бетонные работы"}, {u"Е", "    07", u"и конструкции", u"Б"}});
    std::vector<stSborniki> chosen;
    // No dialog is run: the runner would fail an unexpected one.
    ASSERT_TRUE(TSelectSbornikiDialog1::Choose(*form, nullptr, base, chosen, 0));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], key(u"Е", "    07"));
    EXPECT_TRUE(sbornik.CurSbornik.TIP.isEmpty()) << "the current collection is left alone";
}

TEST_F(SbornikiPickers, TheEarlierChoiceComesBackTickedAndGoneCollectionsAreDropped)
{
    knig(kThree);
    // The vector is both input and output. Ц03 is in the table and Е99 is not, so one earlier
    // choice can be restored and the other cannot.
    std::vector<stSborniki> chosen = {key(u"Ц", "    03"), key(u"Е", "    99")};
    ui.dialogs.expect("TSelectSbornikiDialog1", [this](QDialog& dialog) {
        auto& d = static_cast<TSelectSbornikiDialog1&>(dialog);
        // The index order of the stored keys; a name over two rows read whole.
        EXPECT_EQ(lines(*d.CheckListBox1),
                  (QStringList{u8("  Е01 \"Земляные работы продолжение\""), u8("  С101 \"Строительные материалы\""),
                               u8("x Ц03 \"Цены на материалы\"")}));
        // OK is pressed without touching a line: the restored tick is enough to accept.
        d.OkButton1->click();
        return d.result();
    });
    ASSERT_TRUE(TSelectSbornikiDialog1::Choose(*form, nullptr, base, chosen, 0));
    EXPECT_EQ(chosen, std::vector<stSborniki>{key(u"Ц", "    03")});
}

TEST_F(SbornikiPickers, SelectAllReturnsEveryOfferedCollectionAndNothingTickedIsRefused)
{
    knig(kThree);
    std::vector<stSborniki> chosen;
    ui.dialogs.expect("TSelectSbornikiDialog1", [this](QDialog& dialog) {
        auto& d = static_cast<TSelectSbornikiDialog1&>(dialog);
        // The first OK has nothing ticked and uses up the warning queued below; the second comes
        // after all lines are ticked and is accepted.
        d.OkButton1->click();
        EXPECT_EQ(d.result(), 0) << "kept open";
        d.findChild<QAction*>("SelectAllItem1")->trigger();
        d.OkButton1->click();
        return d.result();
    });
    // Queued after the dialog reply but still in time, as nothing runs before Choose is called.
    ui.messages.expect(u8("Не выбраны сборники!"));
    ASSERT_TRUE(TSelectSbornikiDialog1::Choose(*form, nullptr, base, chosen, 0));
    // The keys come back in the order of the list, Е, С, Ц, not in that of the file.
    EXPECT_EQ(chosen, (std::vector<stSborniki>{key(u"Е", "    01"), key(u"С", "   101"), key(u"Ц", "    03")}));
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(SbornikiPickers, ModeOneOffersOnlyTheLettersOfPriceCollections)
{
    knig(kThree);
    std::vector<stSborniki> chosen;
    ui.dialogs.expect("TSelectSbornikiDialog1", [this](QDialog& dialog) {
        auto& d = static_cast<TSelectSbornikiDialog1&>(dialog);
        EXPECT_EQ(lines(*d.CheckListBox1),
                  (QStringList{u8("  Е01 \"Земляные работы продолжение\""), u8("  Ц03 \"Цены на материалы\"")}));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(TSelectSbornikiDialog1::Choose(*form, nullptr, base, chosen, 1));
    // A cancelled dialog leaves the caller's vector as it was, here empty.
    EXPECT_TRUE(chosen.empty());

    // A table of С alone offers nothing in mode 1.
    knig({{u"С", "   101", u"Строительные материалы"}});
    ui.dialogs.expect("TSelectSbornikiDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TSelectSbornikiDialog1&>(dialog);
        // The base has a single collection, yet mode 1 does not offer its letter, so the shortcut
        // must not choose it and the dialog runs with an empty list.
        EXPECT_EQ(d.CheckListBox1->count(), 0);
        d.OkButton1->click();
        EXPECT_EQ(d.result(), 0) << "nothing to tick: kept open";
        return int(QDialog::Rejected);
    });
    ui.messages.expect(u8("Не выбраны сборники!"));
    EXPECT_FALSE(TSelectSbornikiDialog1::Choose(*form, nullptr, base, chosen, 1));
}

// Mode 1 offering one collection of a base that has two: the user still
// chooses; only a base of one collection is chosen without the dialog.
TEST_F(SbornikiPickers, OneOfferedLineOfSeveralCollectionsIsNotChosenAlone)
{
    knig({{u"Е", "    01", u"Земляные работы"}, {u"С", "   101", u"Строительные материалы"}});
    std::vector<stSborniki> chosen;
    ui.dialogs.expect("TSelectSbornikiDialog1", [this](QDialog& dialog) {
        auto& d = static_cast<TSelectSbornikiDialog1&>(dialog);
        EXPECT_EQ(lines(*d.CheckListBox1), QStringList{u8("  Е01 \"Земляные работы\"")});
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(TSelectSbornikiDialog1::Choose(*form, nullptr, base, chosen, 1));
    EXPECT_TRUE(chosen.empty());
    // Shows that the dialog really was run and the false above did not come from an early exit.
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

// The choice list holds a collection once, with its name over all its rows.
TEST_F(SbornikiPickers, TheChoiceListReadsANameOverSeveralRowsWhole)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    knig({{u"С", "   101", u"Материалы"},
          {u"Е", "    07", u"Бетонные работы"},
          {u"Е", "    07", u"и железобетонные", u"Б"},
          {u"Е", "    07", u"конструкции", u"В"}});
    const NCommon::CcBaza baza{base + "/", QStringLiteral("G")};
    // The raw pointer leaves ownership with the state, so the form using it must not outlive the
    // library there.
    const NCommon::CcCommon common{state.CommonDll.get()};
    TFormSbornikiCheckA formA(nullptr, QString(), baza, common);
    QStringList shown;
    for (int i = 0; i < formA.ListView1->topLevelItemCount(); ++i)
        shown << formA.ListView1->topLevelItem(i)->text(0) + u'|' + formA.ListView1->topLevelItem(i)->text(1);
    // The three rows of Е07 are joined with blanks into one name, and Е07 comes before С101
    // although it was written later.
    EXPECT_EQ(shown, (QStringList{u8("☐ Е07|Бетонные работы и железобетонные конструкции"), u8("☐ С101|Материалы")}));
}

TEST_F(SbornikiPickers, TheChoiceListIsSortedByCodeAndReadsTheWindowsName)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    knig({{u"Е", "    11", u"Одиннадцатый"}, {u"С", "   101", u"Материалы"}, {u"Е", "    02", u"Второй"}});
    const NCommon::CcBaza baza{base + "/", QStringLiteral("G")};
    const NCommon::CcCommon common{state.CommonDll.get()};
    TFormSbornikiCheckA formA(nullptr, QString(), baza, common);
    // An empty caption argument gives the default button text; the next test passes one of its
    // own.
    EXPECT_EQ(formA.btnOK->text(), u8("&Выбрать"));
    ASSERT_EQ(formA.ListView1->topLevelItemCount(), 3);
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << formA.ListView1->topLevelItem(i)->text(0) + u'|' + formA.ListView1->topLevelItem(i)->text(1);
    // No name ends in (866), so with both fields present NAIM_W is the one read.
    EXPECT_EQ(shown, (QStringList{u8("☐ Е02|Второй"), u8("☐ Е11|Одиннадцатый"), u8("☐ С101|Материалы")}));

    // Nothing marked: the message, the form stays.
    ui.messages.expect(u8("Не выбрано ни одного сборника"));
    formA.btnOKClick();
    EXPECT_EQ(formA.result(), 0);

    // A press on the text selects; on the mark zone, the space key and a
    // double click toggle.
    formA.show();
    QTreeWidgetItem* third = formA.ListView1->topLevelItem(2);
    // The row's rectangle is asked for after the form is shown, when the list has been laid out.
    const QRect rect = formA.ListView1->visualItemRect(third);
    // Both clicks are at the row's middle height and differ in x: 40 falls on the text and
    // selects, 5 falls on the mark and toggles.
    QTest::mouseClick(formA.ListView1->viewport(), Qt::LeftButton, {}, QPoint(40, rect.center().y()));
    EXPECT_EQ(formA.ListView1->currentItem(), third);
    EXPECT_FALSE(formA.View().HasChecked());
    QTest::mouseClick(formA.ListView1->viewport(), Qt::LeftButton, {}, QPoint(5, rect.center().y()));
    EXPECT_TRUE(formA.View().Lines()[2].checked);
    formA.ListView1->setCurrentItem(formA.ListView1->topLevelItem(0));
    QTest::keyClick(formA.ListView1, Qt::Key_Space);
    EXPECT_TRUE(formA.View().Lines()[0].checked);
    // The drawn mark has to follow the line's state, so the text is checked as well as View().
    EXPECT_EQ(formA.ListView1->topLevelItem(0)->text(0), u8("☑ Е02"));

    std::vector<NCommon::CcSbornik> selected;
    formA.GetSelected(selected);
    ASSERT_EQ(selected.size(), 2u);
    // The third line was marked first, yet it is returned second: the order is that of the list.
    EXPECT_EQ(selected[0].Naim, u8("Второй"));
    EXPECT_EQ(selected[1].Naim, u8("Материалы"));
    formA.btnOKClick();
    EXPECT_EQ(formA.result(), int(QDialog::Accepted));
}

TEST_F(SbornikiPickers, TheChoiceListTakesEitherNameFieldAndReportsWhenThereIsNone)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const NCommon::CcBaza baza{base + "/", QStringLiteral("G")};
    const NCommon::CcCommon common{state.CommonDll.get()};
    knig({{u"Е", "    01", u"Земляные"}}, true, false);
    {
        // The block ends the form's life before knig() removes and rebuilds the table it was
        // reading.
        TFormSbornikiCheckA formA(nullptr, u8("Выгрузить"), baza, common);
        EXPECT_EQ(formA.btnOK->text(), u8("Выгрузить"));
        ASSERT_EQ(formA.ListView1->topLevelItemCount(), 1);
        // The (866) ending proves the text came from NAIM, the OEM field.
        EXPECT_EQ(formA.ListView1->topLevelItem(0)->text(1), u8("Земляные (866)"));
    }
    knig({{u"Е", "    01", u"Земляные"}}, false, false);
    // Queued before the form is made, because the constructor loads the list and reports the
    // missing field.
    ui.messages.expect(u8("поле Naim не найдено"));
    TFormSbornikiCheckA formA(nullptr, QString(), baza, common);
    EXPECT_EQ(formA.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);

    // An empty base folder: an empty list, no box.
    TFormSbornikiCheckA none(nullptr, QString(), NCommon::CcBaza{}, common);
    EXPECT_EQ(none.ListView1->topLevelItemCount(), 0);
}

TEST_F(SbornikiPickers, TheGeneralisedMaterialsOptionFollowsTheMaterialsBox)
{
    TCheckResCenaC1Dialog1 d;
    TCheckResCenaC1Dialog1::Options o;
    o.MaterialsCxxx_9xxx = true;
    o.TekSbornik = true;
    // With false the current-collection option is not available, so its box is cleared and
    // disabled even though the options passed in ask for it.
    d.SetOptions(o, false);
    EXPECT_TRUE(d.MaterialsCxxx_9xxxCheckBox1->isEnabled());
    EXPECT_FALSE(d.TekSbornikCheckBox1->isEnabled()) << "not on the book of collections";
    EXPECT_FALSE(d.TekSbornikCheckBox1->isChecked());
    // One click clears the materials box, which is ticked by default, and that disables the
    // dependent option.
    d.MaterialsCheckBox1->click();
    EXPECT_FALSE(d.MaterialsCxxx_9xxxCheckBox1->isEnabled());
    EXPECT_TRUE(d.MaterialsCxxx_9xxxCheckBox1->isChecked()) << "keeps its state";
    d.ZatTrudaCheckBox1->click();
    const TCheckResCenaC1Dialog1::Options back = d.GetOptions();
    EXPECT_FALSE(back.Materials);
    // A disabled box still reports its tick, so a caller has to look at Materials before using
    // this value.
    EXPECT_TRUE(back.MaterialsCxxx_9xxx);
    EXPECT_TRUE(back.ZatTruda);
    EXPECT_FALSE(back.TekSbornik);
    EXPECT_EQ(d.MaterialsCxxx_9xxxCheckBox1->toolTip(), u8("Сxxx-9xxx, С*-0000 (абстрактные, неуточненные)"));

    // Setting the options again on the same dialog must also undo the disabled states left by the
    // first round. The default options have both the materials and the current-collection box
    // ticked.
    d.SetOptions({}, true);
    EXPECT_TRUE(d.TekSbornikCheckBox1->isEnabled());
    EXPECT_TRUE(d.TekSbornikCheckBox1->isChecked());
    EXPECT_TRUE(d.MaterialsCxxx_9xxxCheckBox1->isEnabled());
}

} // namespace
