// The technical indicators dialog opened from the position editor's button
// on an enlarged norm of the demo base G: what it shows of a norm's
// indicators in base and current prices, a norm without rows, a table it
// cannot have, and that it neither reloads nor writes.

#include "attributes/ui/EditorAttributesFixture.h"

#include "attributes/TTechPokazatel.h"
#include "attributes/ui/TTechPokazatelDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "support/PaintedTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace testing_support;

namespace {

// Replaces the indicator rows of one norm with known ones, opens the technical indicators dialog
// on that norm and compares its labels, panels and grids, or the base's files, with what those
// rows must give. An Indicator is one such row as text, and setIndicators stores a list of them
// under the norm's key. The dialog is reached in two ways: showThroughPort asks the port for base
// or current prices, fromEditor presses the editor's button. Both take a script that runs on the
// open dialog, so the checks stand inside the script, which ends with Escape where the dialog does
// not close itself.
struct Indicator {
    const char* id;
    const char* name;
    const char* value;
    const char* valueTek;
    bool mark;
};

// A norm whose object costs 1 234 567.8 roubles (2 469 135.6 in current
// prices): 246.91356 m2 of it give 5 000 a m2 (10 000 in current prices).
const Indicator kIndicators[] = {
    {"0001", "Жилой дом на 120 квартир", "", "", false},
    {"0002", "Продолжительность строительства, мес.", "14", "", false},
    {"0003", "Стоимость строительства объекта", "1234567.8", "2469135.6", false},
    {"0004", "в том числе ПИР", "", "49382.71", false},
    {"0005", "1 м2 общей площади", "246.91356", "", true},
    {"0006", "Стоимость на 1 м2", "999", "999", true},
    {"0007", "Количество мест", "0", "", false},
    {"0008", "Стоимость на 1 место", "7", "7", false},
    {"0011", "в том числе оборудование", "-2500", "", false},
};

// Adds the indicator table to the editor fixture. The norm's key, the form, the dialog runner and
// the write helper used below are inherited.
class TechPokazatelDialog : public attributes_test::EditorAttributesFixture {
protected:
    using Dialog = TTechPokazatelDialog1;
    OpenBase& openBase() const { return part<MainWindowState>().Base; }

    // The norm's indicator rows replaced by these.
    void setIndicators(const PositionKey& norm, const std::vector<Indicator>& rows)
    {
        dbf::Table* t = TTechPokazatel(openBase()).OpenCenaTable();
        // A fatal assertion returns from this helper only; the calling test goes on after it.
        ASSERT_NE(t, nullptr);
        const QList<QByteArray> parts = attributes::KeyParts(norm);
        write([&] {
            {
                // The range limits the table to the rows of this norm, so the loop below leaves
                // other norms' indicators alone. It lives in its own block, which ends before the
                // new rows are appended.
                attributes::PositionRange range(*t, QStringLiteral("TSTPID_IND"), parts);
                // There is no Next here: Delete itself brings up the following row, and a further
                // step would pass over rows.
                for (t->First(); !t->Eof();)
                    t->Delete();
            }
            for (const Indicator& r : rows) {
                t->Append();
                // The names stand in the order of the key's parts, because part i is stored in
                // field i.
                const char* keyFields[] = {"TIP", "SBOR", "TABL", "POZ"};
                for (int i = 0; i < 4; ++i)
                    t->FieldByName(QLatin1String(keyFields[i])).SetAsString(parts[i]);
                t->FieldByName("ID").SetAsText(QString::fromLatin1(r.id));
                t->FieldByName("POKAZATEL").SetAsText(QString::fromUtf8(r.name));
                t->FieldByName("VALUE").SetAsText(QString::fromLatin1(r.value));
                t->FieldByName("VALUE_TEK").SetAsText(QString::fromLatin1(r.valueTek));
                // The mark is stored as an asterisk or as nothing; the grid's tick is expected to
                // follow it.
                t->FieldByName("DA_NET").SetAsText(r.mark ? QStringLiteral("*") : QString());
                t->Post();
            }
        });
    }

    int showThroughPort(bool currentPrices, const std::function<void(Dialog&)>& script)
    {
        // Stays -1 when the dialog never comes up, which differs from both Rejected (0) and
        // Accepted (1).
        int result = -1;
        // The script is registered before the call that opens the dialog. The lambda holds script
        // and result by reference, so it has to run before this function returns.
        runner.expect(QStringLiteral("TTechPokazatelDialog1"), [&](QDialog& d) {
            auto& dialog = static_cast<Dialog&>(d);
            EXPECT_TRUE(showActive(dialog));
            // Lets pending layout and paint events run before the script looks at the widgets.
            QApplication::processEvents();
            script(dialog);
            // Read after the script, since it is the script's Escape that sets it.
            result = dialog.result();
            return result;
        });
        NormAttributeDialogs(*form, nullptr).TechPokazatelDialog(key, currentPrices);
        return result;
    }

    int fromEditor(const std::function<void(Dialog&)>& script)
    {
        return fromButton<Dialog>(&TAddResursKindPages::TechPokazatelButton1, "TTechPokazatelDialog1", script);
    }

    // What grid k shows: its four cells as they are painted, and its tick.
    static QStringList shown(Dialog& d, int k)
    {
        QTableWidget& g = *d.PokazatelStringGrid[k];
        // The texts are taken from the painting, not from the items, so what is compared is the
        // number as formatted for the eye.
        const QList<PaintedText> painted = paintedTexts(*g.viewport());
        QStringList cells;
        // The order is the caption and value of the upper row, then those of the lower row. Pieces
        // drawn within one cell are joined, and a cell with nothing drawn gives an empty string.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                cells << textsIn(painted, g.visualItemRect(g.item(row, column))).join(QString());
        cells << (d.PokazatelCheckBox[k]->isChecked() ? QStringLiteral("ticked") : QStringLiteral("-"));
        return cells;
    }

    QByteArray cenaBytes()
    {
        QFile f(TTechPokazatel(openBase()).GetCenaFileName().str());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(TechPokazatelDialog, ShowsCostsInThousandsAndTheCostPerUnitOfEachIndicator)
{
    setIndicators(key, {std::begin(kIndicators), std::end(kIndicators)});
    struct Case {
        bool currentPrices;
        const char *object, *pir, *oborud, *unitCost, *unitCostDrawn;
    };
    // Costs are divided by 1000 and rounded to two decimals: 1234567.8 gives 1 234.57, 49382.71
    // gives 49.38 and -2500 gives -2.50. An indicator with no value in the chosen prices keeps its
    // caption alone, without colon or unit: ПИР in base prices, equipment in current ones.
    const Case cases[] = {
        {false, "  Стоимость строительства объекта: 1 234.57 тыс. руб.", " в том числе ПИР",
         " в том числе оборудование: -2.50 тыс. руб.", "5000", "5.00"},
        {true, "  Стоимость строительства объекта: 2 469.14 тыс. руб.", " в том числе ПИР: 49.38 тыс. руб.",
         " в том числе оборудование", "10000", "10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentPrices);
        // The same rows serve both runs; only the flag decides whether VALUE or VALUE_TEK is the
        // source of the costs.
        showThroughPort(c.currentPrices, [&](Dialog& d) {
            EXPECT_EQ(d.NameObjectEdit1->text(), QStringLiteral("Жилой дом на 120 квартир"));
            EXPECT_EQ(d.TimeBuildLabel1->text(), QStringLiteral("Продолжительность строительства, мес."));
            EXPECT_EQ(d.TimeBuildEdit1->text(), QStringLiteral("14"));
            EXPECT_EQ(d.StoimostObjectPanel1->text(), QString::fromUtf8(c.object));
            EXPECT_EQ(d.StoimostPIRPanel1->text(), QString::fromUtf8(c.pir));
            EXPECT_EQ(d.StoimostOborudPanel1->text(), QString::fromUtf8(c.oborud));
            // The cell keeps roubles; the grid draws thousands.
            EXPECT_EQ(d.PokazatelStringGrid[0]->item(1, 1)->text(), QLatin1String(c.unitCost));
            // Row 0006 stores 999, yet the cost shown is worked out from the object's cost and the
            // quantity in row 0005: 1234567.8 / 246.91356 = 5000, drawn as 5.00. In current prices
            // 2469135.6 gives 10000, drawn as 10.00.
            EXPECT_EQ(shown(d, 0), QStringList({QStringLiteral("1 м2 общей площади"), QStringLiteral("246.91356"),
                                                QStringLiteral("Стоимость на 1 м2"), QLatin1String(c.unitCostDrawn),
                                                QStringLiteral("ticked")}));
            // A quantity of 0 gives no cost per unit; a missing pair shows nothing.
            EXPECT_EQ(shown(d, 1),
                      QStringList({QStringLiteral("Количество мест"), QStringLiteral("0"),
                                   QStringLiteral("Стоимость на 1 место"), QString(), QStringLiteral("-")}));
            // The list goes from 0008 straight to 0011, and the equipment cost in 0011 must not
            // turn up in the third grid.
            EXPECT_EQ(shown(d, 2), QStringList({QString(), QString(), QString(), QString(), QStringLiteral("-")}));
            keyTo(d, Qt::Key_Escape);
        });
    }
}

TEST_F(TechPokazatelDialog, FromTheEditorItOnlyShowsAndWritesNothing)
{
    setIndicators(key, {std::begin(kIndicators), std::end(kIndicators)});
    // Taken after setIndicators, which writes to the base itself, so that a difference at the end
    // can only come from showing the dialog.
    const testing_support::FileBytes before = baseFiles();
    const int result = fromEditor([&](Dialog& d) {
        // Only the unit is checked, so the test holds whether the editor asks for base or current
        // prices.
        EXPECT_TRUE(d.StoimostObjectPanel1->text().endsWith(QStringLiteral(" тыс. руб.")));
        // isHidden is true only for a widget hidden itself, not for one that is out of sight
        // because its parent is hidden. The button and the panel are therefore each checked on
        // their own.
        EXPECT_TRUE(d.OkButton1->isHidden());
        EXPECT_TRUE(d.Panel3->isHidden());
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(d.PokazatelCheckBox[k]->isEnabled());
            EXPECT_EQ(d.PokazatelStringGrid[k]->editTriggers(), QAbstractItemView::NoEditTriggers);
        }
        // Typing into the object's name changes nothing.
        clickOn(d.NameObjectEdit1);
        typeText(QStringLiteral("abc"));
        EXPECT_EQ(d.NameObjectEdit1->text(), QStringLiteral("Жилой дом на 120 квартир"));
        // The constructive elements of the norm, their text in the memo.
        ASSERT_EQ(d.Model().rowCount(), 3);
        const QModelIndex second = d.Model().index(1, 1);
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // grid. It selects the second row, whose text the memo has to take over.
        clickOn(d.DBGrid1->viewport(), d.DBGrid1->visualRect(second).center());
        EXPECT_EQ(d.Model().data(second).toString(), QStringLiteral("Стены наружные"));
        EXPECT_TRUE(d.Memo1->toPlainText().startsWith(QStringLiteral("Кирпичные стены толщиной 510 мм")));
        EXPECT_TRUE(d.Memo1->toPlainText().endsWith(QStringLiteral("по высоте этажа ")));
        // The two checks above cover the start and the end of the text; this one compares all of
        // it with the model's column 2.
        EXPECT_EQ(d.Model().data(d.Model().index(1, 2)).toString(), d.Memo1->toPlainText());
        keyTo(d, Qt::Key_F5); // the hidden buttons' keys do nothing
        keyTo(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, int(QDialog::Rejected));
    // Compared after the dialog has closed, so a write made on closing would show as well.
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(TechPokazatelDialog, ANormWithoutRowsShowsOnlyItsCaptions)
{
    // With an empty list the helper only deletes, which leaves the norm without a single
    // indicator.
    setIndicators(key, {});
    fromEditor([&](Dialog& d) {
        EXPECT_EQ(d.NameObjectEdit1->text(), QString());
        EXPECT_EQ(d.TimeBuildLabel1->text(), QString());
        EXPECT_EQ(d.TimeBuildEdit1->text(), QString());
        // These blanks are the fixed indents in front of the captions: two for the object's cost,
        // one for each of the two parts of it.
        EXPECT_EQ(d.StoimostObjectPanel1->text(), QStringLiteral("  "));
        EXPECT_EQ(d.StoimostPIRPanel1->text(), QStringLiteral(" "));
        EXPECT_EQ(d.StoimostOborudPanel1->text(), QStringLiteral(" "));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(shown(d, k), QStringList({QString(), QString(), QString(), QString(), QStringLiteral("-")})) << k;
        EXPECT_EQ(d.Model().rowCount(), 3) << "the constructive elements are another table";
        keyTo(d, Qt::Key_Escape);
    });
}

TEST_F(TechPokazatelDialog, ShownAgainItDoesNotReload)
{
    setIndicators(key, {std::begin(kIndicators), std::end(kIndicators)});
    fromEditor([&](Dialog& d) {
        std::vector<Indicator> changed(std::begin(kIndicators), std::end(kIndicators));
        changed[0].name = "Другой объект";
        // The rows change in the table while the dialog is open, and only then is it hidden and
        // shown again.
        setIndicators(key, changed);
        d.hide();
        EXPECT_TRUE(showActive(d));
        QApplication::processEvents();
        // A second reading of the table would bring up the changed name here.
        EXPECT_EQ(d.NameObjectEdit1->text(), QStringLiteral("Жилой дом на 120 квартир"));
        keyTo(d, Qt::Key_Escape);
    });
}

TEST_F(TechPokazatelDialog, WithoutTheIndicatorTableOrItsTemplateItClosesItself)
{
    const NativePath cena = TTechPokazatel(openBase()).GetCenaFileName();
    // The table is closed before its file is removed, since Windows refuses to delete a file that
    // is still open.
    openBase().Close({schema::TableId::NcsCenaNb, 0});
    ASSERT_TRUE(QFile::remove(cena.str()));
    const QString templ = openBase().DictFolder().file(QStringLiteral("DOP\\Ukrup\\ncs_f02_cena.dbf")).str();
    // Renamed rather than deleted, so that it can be put back for the second half of the test.
    ASSERT_TRUE(QFile::rename(templ, templ + QStringLiteral(".away")));
    ui.messages.expect(QStringLiteral("Не найден шаблон"));
    // Lowered for this one opening, in which the dialog closes itself and the script has nothing
    // to do. The second opening needs it raised again.
    opens = false;
    const int result = fromEditor([&](Dialog&) {});
    opens = true;
    EXPECT_EQ(result, int(QDialog::Rejected));
    // The failed opening must not leave a table behind: the next one has to make it from the
    // template.
    EXPECT_FALSE(QFile::exists(cena.str()));
    // With the template back, the first showing copies it, rows included.
    ASSERT_TRUE(QFile::rename(templ + QStringLiteral(".away"), templ));
    fromEditor([&](Dialog& d) {
        EXPECT_EQ(d.NameObjectEdit1->text(), QString()) << "the template's rows have blank keys";
        keyTo(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(QFile::exists(cena.str()));
}

} // namespace
