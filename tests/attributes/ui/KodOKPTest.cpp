// The product-code directory: codes shown, searched and entered, rows
// added, changed and deleted all or nothing, and the entry dialog's checks
// (at most ten digits, the question before a code another row holds).

#include "attributes/TKodOKP.h"
#include "attributes/ui/TAddKodOKPDialog1.h"
#include "attributes/ui/TKodOKPDialog1.h"

#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "support/FailEachWrite.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Exercises the product-code directory on a small table built in a temporary folder, first through
// the code conversions and record writes, then through the two dialogs above them. The window
// state holds the open tables and the library that packs codes, and the commands and dialogs share
// both. Setup must put the library in place before binding it, and create the tables before
// opening them. Results are read back through a separate handle on the file, so the checks see
// what was written rather than what the grid shows.
class KodOKP : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }

    void SetUp() override
    {
        QDir().mkpath(dir.path() + QStringLiteral("/bin/DLL"));
        QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), dir.path() + QStringLiteral("/bin/DLL/common.so"));
        // The program folder is set after the copy and before the window's library is bound, since
        // the binding below takes no path of its own.
        TCommonDLL::SetProgramDir(dir.path() + QStringLiteral("/bin"));
        form = MakeTForm1(dir.path() + QStringLiteral("/bin/"));
        state = &PartOf<MainWindowState>(*form);
        state->CommonDll = TCommonDLL::BindMainWindow();
        ASSERT_NE(state->CommonDll, nullptr);
        dll = state->CommonDll.get();
        // Ten digits are packed into the five bytes of the code column. Two rows share 4560000000
        // on purpose: the tests can then tell whether a command touched just the current row or
        // both rows with that code.
        dbf_test::makeTable(path(), {"KOD_OKP:C:5", "NAIM:C:100", "KEI:C:2", "ED_IZ:C:40", "SRC_NORM:C:30"},
                            {{pack("1230000000"), oem(u"Кран"), "01", oem(u"шт"), ""},
                             {pack("4560000000"), oem(u"Насос"), "02", oem(u"м"), oem(u"ГЭСН")},
                             {pack("4560000000"), oem(u"Насос 2"), "02", oem(u"м"), ""}});
        dbf_test::makeTable(dir.path() + QStringLiteral("/ei1.dbf"), {"KEI:C:2", "ED_IZ:C:40"},
                            {{"01", oem(u"шт")}, {"02", oem(u"м")}});
        state->OKP_Table.Adopt(open(QStringLiteral("okp0000.dbf"), QStringLiteral("OKR_IND")));
        state->ED_IZM_Table.Adopt(open(QStringLiteral("ei1.dbf"), QString()));
    }
    void TearDown() override
    {
        // The state pointer refers into the form, so nothing may use it after this reset.
        form.reset();
        TCommonDLL::SetProgramDir(QString());
    }

    QString path() const { return dir.path() + QStringLiteral("/okp0000.dbf"); }
    static QByteArray oem(const char16_t* text) { return CodePage::toOem(QString::fromUtf16(text)); }
    QByteArray pack(const char* digits) const { return dll->Upacks_u(digits); }
    std::unique_ptr<dbf::Table> open(const QString& name, const QString& tag) const
    {
        auto t = std::make_unique<dbf::Table>();
        t->SetDatabaseName(dir.path());
        t->SetTableName(name);
        t->Open();
        // An empty tag leaves the table without a chosen index, as for the units table; the
        // directory itself is opened on OKR_IND so that its rows come in code order.
        if (!tag.isEmpty())
            t->SetIndexName(tag);
        return t;
    }
    FileBytes files() const
    {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return {{path(), f.readAll()}};
    }
    // The directory's rows, shown form | name | source code, in key order.
    QStringList rows()
    {
        QStringList list;
        // A handle of its own keeps the cursor of the window's table where it is while the rows
        // are walked.
        auto t = open(QStringLiteral("okp0000.dbf"), QStringLiteral("OKR_IND"));
        const TKodOKP okp(*dll);
        for (t->First(); !t->Eof(); t->Next()) {
            const TKodOKP::Entry e = okp.Read(*t);
            list << e.kod + u'|' + e.naim + u'|' + e.srcNorm;
        }
        return list;
    }

    // Declared first and so destroyed last: the folder outlives the form and the tables opened in
    // it.
    TempDir dir;
    TForm1Ptr form;
    MainWindowState* state = nullptr;
    TCommonDLL* dll = nullptr;
    ScopedScriptedWidgets widgets;
};

} // namespace

TEST_F(KodOKP, CodesAreShownSearchedAndEnteredAsTenDigits)
{
    const TKodOKP okp(*dll);
    EXPECT_EQ(okp.ShownKod(pack("1234567890")), QStringLiteral("О1234567890"));
    EXPECT_EQ(okp.ShownKod(pack("123")), QStringLiteral("О123")) << "trailing blanks dropped";
    // Each typed form comes to the same key: the letter may be Cyrillic or Latin, in either case,
    // and blanks around are ignored. The digits are filled with zeros on the right, so 123 looks
    // for 1230000000.
    for (const char16_t* typed : {u"О123", u"о123", u"O123", u"o123", u" 123 "})
        EXPECT_EQ(okp.SearchKey(QString::fromUtf16(typed)), pack("1230000000"));
    // A lone letter leaves no digits and is filled up to ten zeros, while blank input gives an
    // empty key, which means no search key at all.
    EXPECT_EQ(okp.SearchKey(QStringLiteral("О")), pack("0000000000")) << "the start of the directory";
    EXPECT_TRUE(okp.SearchKey(QStringLiteral("  ")).isEmpty());

    // An entered code is stricter than a searched one: more than ten digits, a letter among them
    // or a point is refused. With the leading letter the digits are filled up to ten, О123 giving
    // 1230000000, but a bare 5 stays 5. The letter alone is accepted as an empty code, which
    // differs from a refusal.
    const struct {
        const char16_t* typed;
        const char* digits; // null: refused
    } cases[] = {
        {u"О123", "1230000000"},
        {u"o123", "1230000000"},
        {u" 0123456789 ", "0123456789"},
        {u"5", "5"},
        {u"О1234567890", "1234567890"},
        {u"12345678901", nullptr},
        {u"О12345678901", nullptr},
        {u"О12а", nullptr},
        {u"1.5", nullptr},
        {u"О", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QString> kod = TKodOKP::EnteredKod(QString::fromUtf16(c.typed));
        EXPECT_EQ(kod.has_value(), c.digits != nullptr) << QString::fromUtf16(c.typed).toStdString();
        if (kod && c.digits) {
            EXPECT_EQ(*kod, QLatin1String(c.digits));
        }
    }
}

TEST_F(KodOKP, EachWriteIsOneRecordAndAFailureLeavesTheDirectoryAsItWas)
{
    const TKodOKP::Entry entry{QStringLiteral("7770000000"), QStringLiteral("Кран 2"), "01", QStringLiteral("шт"),
                               QStringLiteral("ФЕР")};
    widgets.messages.onUnexpected = [](const QString&) {}; // the failures' boxes
    const struct {
        const char* name;
        std::function<bool(TKodOKP&)> write;
        QStringList after;
    } commands[] = {
        {"add",
         [&](TKodOKP& okp) { return okp.Append(*state->OKP_Table, entry, QStringLiteral("Ins - Добавить")); },
         {"О1230000000|Кран|", "О4560000000|Насос|ГЭСН", "О4560000000|Насос 2|", "О7770000000|Кран 2|ФЕР"}},
        {"change",
         [&](TKodOKP& okp) {
             // Change works on the current record, so the cursor is put on 1230000000 first. The
             // new code 7770000000 sorts last, which is why the changed row ends the expected
             // list.
             state->OKP_Table->First();
             return okp.Change(*state->OKP_Table, entry, QStringLiteral("Изменить"));
         },
         {"О4560000000|Насос|ГЭСН", "О4560000000|Насос 2|", "О7770000000|Кран 2|ФЕР"}},
        {"delete",
         [&](TKodOKP& okp) {
             // Deletion also takes the current record, here the first in code order.
             state->OKP_Table->First();
             return okp.Delete(*state->OKP_Table, QStringLiteral("Del - Удалить"));
         },
         {"О4560000000|Насос|ГЭСН", "О4560000000|Насос 2|"}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // Kept for the end of the loop, where the file is rewritten so that each command starts
        // from the same three rows.
        const FileBytes before = files();
        // Declared outside the callback, so it adds up over every run of the command. The final
        // value of 1 shows that a run that failed did not count as a change.
        int32_t changes = 0;
        failEachWrite([this] { return files(); },
                      [&] {
                          // A handle as a failure left it is opened again.
                          state->OKP_Table.Close();
                          state->OKP_Table.Adopt(open(QStringLiteral("okp0000.dbf"), QStringLiteral("OKR_IND")));
                          TKodOKP okp(*dll, &changes);
                          return c.write(okp);
                      });
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(rows(), c.after);
        // The directory back for the next command.
        state->OKP_Table.Close();
        QFile::remove(path());
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(before.at(path()));
        f.close();
        state->OKP_Table.Adopt(open(QStringLiteral("okp0000.dbf"), QStringLiteral("OKR_IND")));
    }
}

TEST_F(KodOKP, TheEntryDialogRefusesLongCodesAndAsksBeforeAnotherRowsCode)
{
    dbf::Table& t = *state->OKP_Table;
    // A null question means that no box is expected. Long codes are turned down outright, while a
    // code held by another row closes the dialog only on Yes. In the last case О123 becomes
    // 1230000000, the code of the row being changed, so nothing is asked.
    const struct {
        const char* mode;
        const char16_t* typed;
        bool first; // change the first row (О123) instead of adding
        const char* question;
        ui::MsgResult answer;
        bool closes;
    } cases[] = {
        {"1", u"12345678901", false, "не более 10 цифр", ui::MsgResult::Ok, false},
        {"1", u"О456", false, "О456 уже существует", ui::MsgResult::No, false},
        {"1", u"О456", false, "О456 уже существует", ui::MsgResult::Cancel, false},
        {"1", u"О456", false, "О456 уже существует", ui::MsgResult::Yes, true},
        {"1", u"О999", false, nullptr, ui::MsgResult::None, true},
        {"0", u"О456", true, "О456 уже существует", ui::MsgResult::No, false},
        {"0", u"О123", true, nullptr, ui::MsgResult::None, true}, // its own code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + " mode " + c.mode);
        // The dialog looks for duplicates in this same table, so the cursor starts on record 1 and
        // must be there again at the end of the pass.
        t.First();
        TAddKodOKPDialog1 d(*form, t);
        d.SetMode(QLatin1String(c.mode));
        d.SetSrcNormEnabled(true);
        if (c.first)
            d.SetValues(QStringLiteral("О1230000000"), QStringLiteral("Кран"), QString(), "01");
        ASSERT_TRUE(showActive(d));
        // Selecting everything makes the typed text replace what SetValues put there instead of
        // adding to it.
        d.KodOKP_Edit1->selectAll();
        typeText(QString::fromUtf16(c.typed));
        if (c.question)
            widgets.messages.expect(QString::fromUtf8(c.question), c.answer);
        clickOn(d.AddButton1);
        QApplication::processEvents();
        EXPECT_EQ(widgets.messages.pending(), 0);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.closes);
        if (c.closes) {
            // The dialog hands back the normalised digits, not the typed text: О456 comes out as
            // 4560000000.
            EXPECT_EQ(d.GetEntry().kod, TKodOKP::EnteredKod(QString::fromUtf16(c.typed)).value_or(QString()));
        }
        EXPECT_EQ(t.RecNo(), 1u) << "the row changed stays current";
    }
    EXPECT_EQ(rows().size(), 3) << "the dialog writes nothing itself";
}

TEST_F(KodOKP, TheDirectoryFindsAddsAndDeletesAsAPersonDoes)
{
    TKodOKPDialog1 d(*form);
    ASSERT_TRUE(showActive(d));
    QApplication::processEvents();
    ASSERT_EQ(d.Model().rowCount(), 3);
    EXPECT_EQ(d.Model().index(0, 0).data().toString(), QStringLiteral("О1230000000"));
    EXPECT_EQ(d.Model().index(1, 2).data().toString(), QStringLiteral("м"));

    clickOn(d.FindEdit1);
    // No row has the key 4500000000, so the cursor lands on the next higher code, 4560000000, in
    // grid row 1.
    typeText(QStringLiteral("о45"));
    EXPECT_EQ(d.DBGrid1->currentIndex().row(), 1) << "the nearest code to 4500000000";

    // Delete asks with three buttons; No and Cancel keep the row.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel, ui::MsgResult::Yes}) {
        widgets.messages.expect(QStringLiteral("Удалить код ОКП: О4560000000 ?"), answer);
        pressKey(Qt::Key_Delete);
        QApplication::processEvents();
    }
    ASSERT_EQ(widgets.messages.shown().size(), 3);
    EXPECT_EQ(widgets.messages.shown().last().buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(rows(), (QStringList{"О1230000000|Кран|", "О4560000000|Насос 2|"}));

    widgets.dialogs.expect(QStringLiteral("TAddKodOKPDialog1"), [](QDialog& dialog) {
        auto& add = static_cast<TAddKodOKPDialog1&>(dialog);
        add.FormActivate();
        add.KodOKP_Edit1->setText(QStringLiteral("О2"));
        add.NAIM_Edit1->setText(QStringLiteral("Экскаватор"));
        add.ComboBox1->setCurrentText(QStringLiteral("м"));
        // The script presses the button by calling its handler, so it turns the returned bool into
        // the dialog result that the directory acts on.
        return add.AddButton1Click() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    pressKey(Qt::Key_Insert);
    QApplication::processEvents();
    // О2 is stored as 2000000000 and therefore sorts between the two remaining rows; the grid's
    // current row must follow it there.
    EXPECT_EQ(rows(), (QStringList{"О1230000000|Кран|", "О2000000000|Экскаватор|", "О4560000000|Насос 2|"}));
    EXPECT_EQ(d.Model().index(d.DBGrid1->currentIndex().row(), 0).data().toString(), QStringLiteral("О2000000000"));
    // One deletion and one addition; the two declined deletions add nothing.
    EXPECT_EQ(state->ChangeCount, 2);
}

TEST_F(KodOKP, TheEditingCommandsHandTheDirectoryTheBaseFolder)
{
    state->Install.PathNB = dir.path() + u'/';
    QString given;
    widgets.dialogs.expect(QStringLiteral("TKodOKPDialog1"), [&](QDialog& dialog) {
        // The folder is read while the dialog is up, and the rejection then makes the port return
        // false.
        given = static_cast<TKodOKPDialog1&>(dialog).BaseFolder();
        return int(QDialog::Rejected);
    });
    EditingDialogPort::KodOKPRow row;
    EXPECT_FALSE(KodOKPDialogs(*form, nullptr).KodOKPDialog(&row));
    EXPECT_EQ(given, dir.path() + u'/');
}
