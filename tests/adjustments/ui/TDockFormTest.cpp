// The adjustment window's frames as a person fills them, on demo base G with
// generated adjustments: each frame's cells or fields set, its "Сохранить"
// pressed, the adjustment read back through the driver.

#include "support/DemoBaseFixture.h"

#include "adjustments/AdjustEditorPort.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TFPrcValues.h"
#include "adjustments/TForm1BasAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/ui/TDockForm.h"
#include "edits/PositionEditorServices.h"
#include "edits/ResursChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <functional>

using namespace testing_support;
using BasAdjust::TMainAdjust;

namespace {

// The records of a table (what follows its header; a save dates the header).
QByteArray recordBytes(const QString& path)
{
    // An unreadable file gives an empty result, which the caller has to tell apart from a table
    // without changes.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // Bytes 8 and 9 of a DBF file hold the header length, low byte first: 0x61 0x01 is 353, so the
    // records start at offset 353. The quint8 casts keep bytes above 127 from turning negative. A
    // file too short for these bytes is returned whole.
    return bytes.size() < 10 ? bytes : bytes.mid(quint8(bytes[8]) | quint8(bytes[9]) << 8);
}

// A line editor that accepts at once: it records what it was offered and answers with answerRash
// as the consumption, leaving the other values as they came.
struct LineEditor final : PositionEditorServices {
    std::vector<EditResursValues> shown;
    QString answerRash;
    bool EditResursDialog(EditResursValues& values) override
    {
        // The copy is taken before Rash is overwritten, so shown keeps the offered consumption and
        // not the answer.
        shown.push_back(values);
        values.Rash = answerRash;
        return true;
    }
    void EditOrGotoSelected(bool, bool) override {}
    void EditRedaktInfo() override {}
};

// A resource list that returns the code in chosen, whatever it was asked, and records the request.
struct ListChooser final : ResursChooser {
    QString chosen;
    std::vector<ResursDialogParams> shown;
    bool ResursDialog(const ResursDialogParams& params, QString& kod) override
    {
        shown.push_back(params);
        kod = chosen;
        return true;
    }
};

// Delivers a key press directly to the widget and returns once it is handled, so no focus or event
// loop is needed.
void press(QWidget* w, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Pixels of the image within `tolerance` of the colour in each channel.
int pixelsNear(const QImage& image, QColor color, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // A match adds 1. The limit is inclusive: with teal's green of 128 and a tolerance of
            // 4, values from 124 to 132 count.
            n += qAbs(p.red() - color.red()) <= tolerance && qAbs(p.green() - color.green()) <= tolerance &&
                 qAbs(p.blue() - color.blue()) <= tolerance;
        }
    return n;
}

// Carries a test's steps into the call that provides the editor.
struct Script final : AdjustEditorPort {
    std::function<void(TMainAdjust&)> run;
    void runMainAdjust(TMainAdjust& editor) override { run(editor); }
};

class DockForm : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // Has to come before open, which generates the base with this many adjustments.
        options.adjustments = 10;
        open('G');
    }
    // The button of the shown page.
    static QPushButton* button(TDockForm& dock, const QString& text)
    {
        // Looks on the current page alone, because several pages have a "Сохранить". The tab must
        // be switched before a button is asked for.
        for (QPushButton* b : dock.PC->currentWidget()->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << "no " << text.toStdString();
        return nullptr;
    }
    static void setCell(QTableWidget* grid, int row, int column, const QString& text)
    {
        // Grows the grid when the row does not exist yet and leaves a larger grid as it is.
        if (grid->rowCount() <= row)
            grid->setRowCount(row + 1);
        // The grid takes ownership of the item and deletes the one it replaces. Setting it also
        // emits the change signals, so the frame reacts as it does to typing.
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
    const basegen::Position& norm() const
    {
        // The plan must contain a norm, as the iterator is dereferenced directly.
        return *std::find_if(plan.positions.begin(), plan.positions.end(),
                             [](const basegen::Position& p) { return p.role == basegen::Role::Norm; });
    }
};

// All four tabs are filled in one session. A case fills a tab, presses that tab's save button and
// reads the adjustment back through the driver. The later steps build on the cases: the resource
// saved on tab 1 is the row whose formula is spoiled and mended at the end.
TEST_F(DockForm, EachFrameSavesWhatItsControlsHold)
{
    const basegen::Position& n = norm();
    const basegen::Position& material = plan.positions[size_t(plan.materials.at(0))];
    Script script;
    script.run = [&](TMainAdjust& e) {
        // Row 0 of the list is the adjustment that the driver reads as number 1.
        e.SetCurrentRow(0); // П-1
        ASSERT_TRUE(e.EditCurrent());
        TDockForm dock(e, *part<MainWindowState>().CommonDll, {}, nullptr);
        // Fills the controls from the adjustment that EditCurrent has just loaded.
        dock.Update();
        EXPECT_EQ(dock.windowTitle(), QStringLiteral("Поправка : П-1"));
        struct Case {
            int tab;
            std::function<void()> fill;
            std::function<void(const BasAdjust::TAdjustment&)> check;
        };
        const Case cases[] = {
            {0,
             [&] {
                 // A typed zero must be stored as a value and not be taken for an empty field; the
                 // last check of the test looks for it in the base again.
                 dock.LENakl->setText(QStringLiteral("0"));
                 dock.LESmet->setText(QStringLiteral("12,5"));
                 // The stored type is one less than the list entry: entry 2 is read back as 1.
                 dock.CBVRSP->setCurrentIndex(2); // "от прямых затрат"
                 // The units are shifted likewise: entry 1 is element 0 of GetEI().
                 dock.CBEdIzm->setCurrentIndex(1);
                 // Row 0 of this grid is kept under key 2, and the comma is stored as a point.
                 setCell(dock.SGPrc, 0, 1, QStringLiteral("20,5")); // price 2
             },
             [](const BasAdjust::TAdjustment& a) {
                 const BasAdjust::TGeneral& g = a.mBody.mGeneral;
                 EXPECT_EQ(g.mNR, 0.0);
                 EXPECT_EQ(g.mSP, 12.5);
                 EXPECT_EQ(g.mSPType, 1);
                 EXPECT_EQ(g.mEI.mName, BasAdjust::GetAdjustGlobalParametrs().GetEI().at(0).mName);
                 // Checked first because at() would throw on an absent price.
                 ASSERT_EQ(g.mPrice.count(2), 1u);
                 EXPECT_EQ(g.mPrice.at(2), QStringLiteral("20.5"));
             }},
            {1,
             [&] {
                 // Columns 0, 3 and 5 are the code to replace, the formula and С2.
                 setCell(dock.SGResurs, 0, 0, material.code);
                 setCell(dock.SGResurs, 0, 3, QStringLiteral("*1,2"));
                 setCell(dock.SGResurs, 0, 5, QStringLiteral("3"));
             },
             [&](const BasAdjust::TAdjustment& a) {
                 ASSERT_EQ(a.mBody.mResources.size(), 1u);
                 EXPECT_EQ(a.mBody.mResources[0].mCodeOld.Text(), material.key);
                 // The typed "*1,2" is split on saving: the sign is kept apart from the formula
                 // "1.2".
                 EXPECT_EQ(a.mBody.mResources[0].mSign, '*');
                 EXPECT_EQ(a.mBody.mResources[0].mFormula, QStringLiteral("1.2"));
                 EXPECT_EQ(a.mBody.mResources[0].mC2, 3.0);
             }},
            {2, [&] { setCell(dock.SGNach, 0, 3, QStringLiteral("2,5")); },
             [](const BasAdjust::TAdjustment& a) {
                 // Row 0 of the grid belongs to the first entry of the global list, whose key also
                 // keys mNach.
                 const int first = BasAdjust::GetAdjustGlobalParametrs().GetNach().begin()->first;
                 ASSERT_EQ(a.mBody.mNach.count(first), 1u);
                 EXPECT_EQ(a.mBody.mNach.at(first).mValue, QStringLiteral("2.5"));
             }},
            {3,
             [&] {
                 // Clears the rows the generated adjustment brought, so that the count of one
                 // below is the typed range alone.
                 dock.SGRange->setRowCount(0);
                 setCell(dock.SGRange, 0, 0, n.code.toLower().replace(u'е', u'e')); // typed in Latin, lower case
                 // Checked before saving: the grid corrects the code as soon as the cell changes.
                 EXPECT_EQ(dock.SGRange->item(0, 0)->text(), n.code) << "taken as the Cyrillic capital";
                 EXPECT_EQ(dock.SGRange->item(0, 1)->text(), n.code) << "the start copied as the end";
             },
             [&](const BasAdjust::TAdjustment& a) {
                 ASSERT_EQ(a.mDescript.mRange.Count(), 1);
                 EXPECT_EQ(a.mDescript.mRange.Begin(0).Text(), n.key);
                 EXPECT_EQ(a.mDescript.mRange.End(0).Text(), n.key) << "the start only: that one norm";
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tab);
            // Switched before filling and saving, since button() searches the page shown.
            dock.PC->setCurrentIndex(c.tab);
            c.fill();
            button(dock, QStringLiteral("Сохранить"))->click();
            // A fresh object for each case, so no value can be left over from an earlier read.
            BasAdjust::TAdjustment back;
            e.Driver().ReadAdjustment(1, back);
            c.check(back);
        }
        // The frames' buttons save into the editor's working data, which the driver above reads.
        // The base waits for e.Save().
        EXPECT_FALSE(e.Saved());

        // "Отменить" shows the part as saved again.
        dock.PC->setCurrentIndex(0);
        dock.LESmet->setText(QStringLiteral("99"));
        button(dock, QStringLiteral("Отменить"))->click();
        // The field shows the number 12.5 with a decimal comma.
        EXPECT_EQ(dock.LESmet->text(), QStringLiteral("12,5"));

        // A refused formula: the box, the window stays open, the range saved.
        dock.show();
        dock.PC->setCurrentIndex(1);
        setCell(dock.SGResurs, 0, 3, QStringLiteral("=2*("));
        // The range tab is in front when the window closes, so the error has to be found on a tab
        // that is not shown.
        dock.PC->setCurrentIndex(3);
        setCell(dock.SGRange, 0, 1, n.code);
        ui.messages.expect(QStringLiteral("ошибка в формуле"));
        EXPECT_FALSE(dock.close());
        EXPECT_TRUE(dock.isVisible());
        EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Ошибка"));
        // With the formula mended the same close() goes through, and this "=2" is what the base
        // must hold afterwards.
        setCell(dock.SGResurs, 0, 3, QStringLiteral("=2"));
        EXPECT_TRUE(dock.close());
        EXPECT_TRUE(e.Save());
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
    EXPECT_EQ(ui.messages.pending(), 0);
    // A separate driver, opened after the editing session is over, reads the base itself and not
    // the editor's data. Bind comes before the read and Close after it.
    BasAdjust::TDataDriverAdjust driver(part<MainWindowState>().Base, BasAdjust::GetAdjustGlobalParametrs());
    driver.Bind();
    BasAdjust::TAdjustment stored;
    driver.ReadAdjustment(1, stored);
    driver.Close();
    ASSERT_EQ(stored.mBody.mResources.size(), 1u);
    // Without "=", which is kept in mSign.
    EXPECT_EQ(stored.mBody.mResources[0].mFormula, QStringLiteral("2"));
    EXPECT_EQ(stored.mBody.mGeneral.mNR, 0.0) << "in the base";
}

TEST_F(DockForm, ANumberFieldRefusesWhatIsNotANumberAndTheStoredAdjustmentStays)
{
    const QString cbp = storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::Cbp);
    // Taken before the session, for the comparison at the end.
    const QByteArray before = recordBytes(cbp);
    // An unreadable table gives empty bytes, and two empty results would compare as equal.
    ASSERT_FALSE(before.isEmpty());
    Script script;
    script.run = [&](TMainAdjust& e) {
        e.SetCurrentRow(0);
        ASSERT_TRUE(e.EditCurrent());
        TDockForm dock(e, *part<MainWindowState>().CommonDll, {}, nullptr);
        dock.Update();
        // Grid row 0 is price 2, which is entry 1 of Columns. The refusal names the field by this
        // caption.
        const QString price2 = BasAdjust::TFPrcValues::Columns('G').at(1).caption;
        struct Case {
            int tab;
            const char* typed;
            QString field; // as the refusal names it
            std::function<void(const QString&)> type;
        };
        // "1e3" is there because Qt's own conversion would read it as 1000, while the field must
        // refuse it. "1.a" begins as a number and fails later.
        const Case cases[] = {
            {0, "abc", price2, [&](const QString& t) { setCell(dock.SGPrc, 0, 1, t); }},
            {0, "1e3", price2, [&](const QString& t) { setCell(dock.SGPprv, 0, 1, t); }},
            {0, "abc", QStringLiteral("Прибыль"), [&](const QString& t) { dock.LESmet->setText(t); }},
            {1, "abc", QStringLiteral("С2"), [&](const QString& t) { setCell(dock.SGResurs, 0, 5, t); }},
            {2, "1.a", QStringLiteral("По позиции"), [&](const QString& t) { setCell(dock.SGNach, 0, 3, t); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.field.toStdString() + " " + c.typed);
            dock.PC->setCurrentIndex(c.tab);
            c.type(QString::fromLatin1(c.typed));
            // The message quotes the text as typed and names the field, so every case expects its
            // own wording.
            ui.messages.expect(QStringLiteral("Значение \"%1\" поля %2 не является числом").arg(c.typed, c.field));
            button(dock, QStringLiteral("Сохранить"))->click();
            EXPECT_EQ(ui.messages.pending(), 0);
            // Brings the stored value back. Otherwise the bad text would still be there for the
            // next case on this tab and for the close below.
            button(dock, QStringLiteral("Отменить"))->click();
        }
        EXPECT_TRUE(dock.close());
        // Saving runs although no typed value was accepted; the comparison below shows that it
        // leaves the records as they were.
        EXPECT_TRUE(e.Save());
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(recordBytes(cbp), before) << "the records of Popravki/Cbp.dbf as before";
}

TEST_F(DockForm, GridKeysAddAndRemoveRowsAndTheHeadersAreTeal)
{
    Script script;
    script.run = [&](TMainAdjust& e) {
        e.SetCurrentRow(0);
        ASSERT_TRUE(e.EditCurrent());
        TDockForm dock(e, *part<MainWindowState>().CommonDll, {}, nullptr);
        dock.Update();
        // A set size and a shown window give the columns and the header a real layout to measure
        // and grab.
        dock.resize(660, 470);
        dock.show();
        // Both grids follow the same key rules. Their tab is brought to the front first, 3 for the
        // ranges and 1 for the resources.
        for (QTableWidget* g : {dock.SGRange, dock.SGResurs}) {
            SCOPED_TRACE(g->accessibleName().toStdString());
            dock.PC->setCurrentIndex(g == dock.SGRange ? 3 : 1);
            // Cut to one row of blank cells, whatever the adjustment held, so that the row counts
            // below start from 1.
            g->setRowCount(1);
            for (int c = 0; c < g->columnCount(); ++c)
                setCell(g, 0, c, QString());
            // Up and Down act on the current row.
            g->setCurrentCell(0, 0);
            press(g, Qt::Key_Down);
            EXPECT_EQ(g->rowCount(), 1) << "Down on an empty last row adds nothing";
            setCell(g, 0, 0, plan.positions.front().code);
            press(g, Qt::Key_Down);
            EXPECT_EQ(g->rowCount(), 2) << "Down on a filled last row adds one";
            EXPECT_EQ(g->currentRow(), 1);
            // Row 1 is now the last and still blank, so a second Down must not add a third row.
            press(g, Qt::Key_Down);
            EXPECT_EQ(g->rowCount(), 2);
            press(g, Qt::Key_Up);
            EXPECT_EQ(g->rowCount(), 1) << "Up on the empty row removes it";
            EXPECT_EQ(g->currentRow(), 0);
            press(g, Qt::Key_Up);
            EXPECT_EQ(g->rowCount(), 1) << "Up on a filled row keeps it";
            EXPECT_EQ(g->item(0, 0)->text(), plan.positions.front().code);

            const QImage header = g->horizontalHeader()->grab().toImage();
            // More than half of the header area must be teal, which leaves room for the captions
            // and borders.
            EXPECT_GT(pixelsNear(header, QColor(0, 128, 128), 4), header.width() * header.height() / 2) << "teal";
            EXPECT_GT(pixelsNear(header, Qt::white, 10), 20) << "white text";
        }
        const int w = dock.SGRange->viewport()->width();
        // The tolerance takes in the rounding of an odd width.
        EXPECT_NEAR(dock.SGRange->columnWidth(0), w / 2, 2) << "two halves";
        const int r = dock.SGResurs->viewport()->width();
        // Integer division, then a fixed correction for the column: a viewport of 600 would give
        // 105, 95 and 94.
        EXPECT_EQ(dock.SGResurs->columnWidth(0), r / 6 + 5);
        EXPECT_EQ(dock.SGResurs->columnWidth(3), r / 6 - 5);
        EXPECT_EQ(dock.SGResurs->columnWidth(5), r / 6 - 6);

        // The codes: olive, the replacing one maroon.
        setCell(dock.SGResurs, 0, 0, QStringLiteral("ММММ"));
        setCell(dock.SGResurs, 0, 1, QStringLiteral("ММММ"));
        // Moves the current cell away from both code cells, so that a highlight does not hide
        // their colours.
        dock.SGResurs->setCurrentCell(0, 3);
        const QImage cells = dock.SGResurs->viewport()->grab().toImage();
        // visualItemRect is in viewport coordinates, as is the grabbed image, so the rectangle
        // cuts out exactly this cell.
        const QRect first = dock.SGResurs->visualItemRect(dock.SGResurs->item(0, 0));
        const QRect second = dock.SGResurs->visualItemRect(dock.SGResurs->item(0, 1));
        // Letters cover few pixels and their edges are blended, hence the wide tolerance and the
        // low count.
        EXPECT_GT(pixelsNear(cells.copy(first), QColor(128, 128, 0), 16), 5) << "olive";
        // Shows that the two code columns do not share a colour.
        EXPECT_EQ(pixelsNear(cells.copy(first), QColor(128, 0, 0), 16), 0);
        EXPECT_GT(pixelsNear(cells.copy(second), QColor(128, 0, 0), 16), 5) << "maroon";
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
}

TEST_F(DockForm, AResourceFromTheLineEditorOrTheListGoesIntoTheCurrentRow)
{
    const basegen::Position& a = plan.positions[size_t(plan.materials.at(0))];
    const basegen::Position& b = plan.positions[size_t(plan.materials.at(1))];
    Script script;
    script.run = [&](TMainAdjust& e) {
        e.SetCurrentRow(0);
        ASSERT_TRUE(e.EditCurrent());
        // Both fakes are declared before the window that gets their addresses, so they outlive it.
        LineEditor line;
        ListChooser list;
        TDockForm dock(e, *part<MainWindowState>().CommonDll, {&list, &line}, nullptr);
        dock.Update();
        dock.PC->setCurrentIndex(1);
        QTableWidget* g = dock.SGResurs;
        g->setRowCount(1);
        // Blanks the six cells of the single row, so that nothing of the generated adjustment is
        // offered.
        for (int c = 0; c < 6; ++c)
            setCell(g, 0, c, QString());

        // "Вставить ресурс" on the code to replace: the typed code and the formula offered.
        setCell(g, 0, 0, a.code.toUpper());
        setCell(g, 0, 3, QStringLiteral("*2"));
        // The column of the current cell decides where the resource goes: 0 is the code to
        // replace, 1 the replacing one.
        g->setCurrentCell(0, 0);
        // Differs from the typed "*2", so the cell shows which of the two won.
        line.answerRash = QStringLiteral("1,5");
        button(dock, QStringLiteral("Вставить ресурс"))->click();
        ASSERT_EQ(line.shown.size(), 1u);
        EXPECT_EQ(line.shown[0].Caption, QStringLiteral("Добавление ресурса"));
        EXPECT_EQ(line.shown[0].OkCaption, QStringLiteral("Добавить"));
        // The code is passed on as typed, in capitals; the cell afterwards holds it in the base's
        // own spelling.
        EXPECT_EQ(line.shown[0].Kod, a.code.toUpper());
        EXPECT_EQ(line.shown[0].Rash, QStringLiteral("*2"));
        // This button goes straight to the line editor without opening the list.
        EXPECT_TRUE(list.shown.empty());
        EXPECT_EQ(g->item(0, 0)->text(), a.code);
        EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("*2")) << "a formula typed is kept";

        // "Вставить ресурс из списка" on the replacing code: the list, then the line editor.
        list.chosen = QStringLiteral(" %1 ").arg(b.code);
        g->setCurrentCell(0, 1);
        button(dock, QStringLiteral("Вставить ресурс из списка"))->click();
        ASSERT_EQ(list.shown.size(), 1u);
        EXPECT_EQ(list.shown[0].Search, QString());
        EXPECT_EQ(list.shown[0].TipNB, QStringLiteral("G"));
        // The chosen resource still passes through the line editor, which makes this its second
        // call.
        ASSERT_EQ(line.shown.size(), 2u);
        EXPECT_EQ(line.shown[1].Caption, QStringLiteral("Добавление ресурса для замены"));
        // The list answered with a space on either side of the code; they must be gone by now.
        EXPECT_EQ(line.shown[1].Kod, b.code);
        EXPECT_EQ(line.shown[1].Rash, QString()) << "from the list the consumption is not offered";
        EXPECT_EQ(g->item(0, 1)->text(), b.code);
        // Putting in the replacing code leaves the code to replace alone.
        EXPECT_EQ(g->item(0, 0)->text(), a.code);

        button(dock, QStringLiteral("Сохранить"))->click();
        BasAdjust::TAdjustment back;
        e.Driver().ReadAdjustment(1, back);
        ASSERT_EQ(back.mBody.mResources.size(), 1u);
        EXPECT_EQ(back.mBody.mResources[0].mCodeOld.Text(), a.key);
        EXPECT_EQ(back.mBody.mResources[0].mCodeNew.Text(), b.key);
        // The sign and formula typed at the start have come through both insertions.
        EXPECT_EQ(back.mBody.mResources[0].mSign, '*');
        EXPECT_EQ(back.mBody.mResources[0].mFormula, QStringLiteral("2"));
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
}

// The main attributes: the captions of the frame, the name and note in memos
// whose line breaks a save keeps (stored CR LF), each with its own mode shown
// on the add and replace buttons, the price adjustments under "Поправки:".
TEST_F(DockForm, TheMainAttributesKeepTheTextsLinesAndModesAndThePriceAdjustments)
{
    Script script;
    script.run = [&](TMainAdjust& e) {
        e.SetCurrentRow(0);
        ASSERT_TRUE(e.EditCurrent());
        TDockForm dock(e, *part<MainWindowState>().CommonDll, {}, nullptr);
        dock.Update();
        // isVisible() is false for every label until the window is shown, so this must come before
        // the captions are gathered.
        dock.show();
        QStringList captions;
        // Hidden labels are left out, so the check that follows is about what the user sees for
        // this type of base.
        for (QLabel* l : dock.PC->widget(0)->findChildren<QLabel*>())
            if (l->isVisible())
                captions << l->text();
        for (const char* c : {"Единица измерения", "Определитель", "Поправки:", "Накладные:", "Прибыль:"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c << " in " << captions.join(u'|').toStdString();
        for (const char* c : {"Зимние труд", "Зимние матер", "Возврат"})
            EXPECT_FALSE(captions.contains(QString::fromUtf8(c))) << c << " is МТСН's";
        ASSERT_EQ(dock.PageControl1->count(), 2);
        EXPECT_EQ(dock.PageControl1->tabText(0), QStringLiteral("Наименование"));
        EXPECT_EQ(dock.PageControl1->tabText(1), QStringLiteral("Примечание к шифру"));

        dock.PageControl1->setCurrentIndex(0);
        dock.MName->setPlainText(QStringLiteral("Первая строка\nвторая строка"));
        // The add and replace buttons act on the text whose tab is in front, so the tab is chosen
        // before the button. The name gets add and the note gets replace.
        dock.SBAdd->click();
        dock.PageControl1->setCurrentIndex(1);
        dock.SBEgui->click();
        dock.MNote->setPlainText(QStringLiteral("Примечание\n\nпосле пустой"));
        // Going back and forth shows that the buttons follow the tab and do not keep the last
        // click.
        dock.PageControl1->setCurrentIndex(0);
        EXPECT_TRUE(dock.SBAdd->isChecked()) << "the name's own mode";
        dock.PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(dock.SBEgui->isChecked()) << "the note's own mode";
        dock.SGPprv->setItem(0, 1, new QTableWidgetItem(QStringLiteral("1,25"))); // adjustment of price 2
        dock.PC->setCurrentIndex(0);
        button(dock, QStringLiteral("Сохранить"))->click();

        BasAdjust::TAdjustment back;
        e.Driver().ReadAdjustment(1, back);
        const BasAdjust::TGeneral& g = back.mBody.mGeneral;
        // The memo's "\n" is stored as CR LF; the blank line in the note becomes two such pairs in
        // a row.
        EXPECT_EQ(QString(g.mAdjName), QStringLiteral("Первая строка\r\nвторая строка"));
        // Mode 0 is add, and 1, checked for the note, is replace.
        EXPECT_EQ(g.mAdjNameMode, 0);
        EXPECT_EQ(QString(g.mAdjNote), QStringLiteral("Примечание\r\n\r\nпосле пустой"));
        EXPECT_EQ(g.mAdjNoteMode, 1);
        ASSERT_EQ(g.mPoprav.count(2), 1u);
        // Price adjustments have a map of their own beside mPrice, keyed by the price number, with
        // the comma turned into a point.
        EXPECT_EQ(QString(g.mPoprav.at(2)), QStringLiteral("1.25"));

        // Shown again from the store: the lines and the modes.
        ASSERT_TRUE(e.Save());
        // Fills the controls again, so the checks below see stored values and not what was typed.
        dock.Update();
        EXPECT_EQ(dock.MName->toPlainText(), QStringLiteral("Первая строка\nвторая строка"));
        EXPECT_EQ(dock.MNote->toPlainText(), QStringLiteral("Примечание\n\nпосле пустой"));
        dock.PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(dock.SBEgui->isChecked());
        dock.PageControl1->setCurrentIndex(0);
        EXPECT_TRUE(dock.SBAdd->isChecked());
        // The grid shows the stored text, so the typed "1,25" comes back with a point.
        EXPECT_EQ(dock.SGPprv->item(0, 1)->text(), QStringLiteral("1.25"));
        dock.close();
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
    // Reads the base after the session with a driver of its own, so the editor's data cannot
    // answer for it.
    BasAdjust::TDataDriverAdjust driver(part<MainWindowState>().Base, BasAdjust::GetAdjustGlobalParametrs());
    driver.Bind();
    BasAdjust::TAdjustment stored;
    driver.ReadAdjustment(1, stored);
    driver.Close();
    EXPECT_EQ(QString(stored.mBody.mGeneral.mAdjName), QStringLiteral("Первая строка\r\nвторая строка"))
        << "in the base";
}

// The resources grid's menu: its rows, and the insert items named by the code
// column they put the resource in.
TEST_F(DockForm, TheResourcesMenuAddsAndDeletesRowsAndInsertsIntoItsCodeColumn)
{
    const basegen::Position& a = plan.positions[size_t(plan.materials.at(0))];
    const basegen::Position& b = plan.positions[size_t(plan.materials.at(1))];
    Script script;
    script.run = [&](TMainAdjust& e) {
        e.SetCurrentRow(0);
        ASSERT_TRUE(e.EditCurrent());
        LineEditor line;
        ListChooser list;
        TDockForm dock(e, *part<MainWindowState>().CommonDll, {&list, &line}, nullptr);
        dock.Update();
        dock.PC->setCurrentIndex(1);
        // Lists the visible items of the menu built for a column. The menu lives until the end of
        // the call.
        const auto items = [&](int column) {
            QStringList shown;
            const std::unique_ptr<QMenu> menu = dock.ResursPopupMenu(column);
            for (QAction* act : menu->actions())
                if (!act->isSeparator() && act->isVisible())
                    shown << act->text();
            return shown;
        };
        EXPECT_EQ(items(0),
                  (QStringList{"Добавить строку", "Удалить строку", "Вставить ресурс", "Вставить ресурс из списка"}));
        EXPECT_EQ(items(1), (QStringList{"Добавить строку", "Удалить строку", "Вставить ресурс для замены",
                                         "Вставить ресурс для замены из списка"}));
        // Column 3 holds the formula, so no insert item is offered there.
        EXPECT_EQ(items(3), (QStringList{"Добавить строку", "Удалить строку"}));
        // Triggers the item with this caption and returns at once; an unknown caption fails the
        // test.
        const auto run = [&](int column, const QString& text) {
            std::unique_ptr<QMenu> menu = dock.ResursPopupMenu(column);
            for (QAction* act : menu->actions())
                if (act->text() == text) {
                    act->trigger();
                    return;
                }
            ADD_FAILURE() << "no " << text.toStdString();
        };

        QTableWidget* g = dock.SGResurs;
        g->setRowCount(1);
        for (int c = 0; c < 6; ++c)
            setCell(g, 0, c, QString());
        run(0, QStringLiteral("Добавить строку"));
        EXPECT_EQ(g->rowCount(), 1) << "an empty last row is the row to fill";
        // With a code in it the last row counts as filled, so the same item now adds a row.
        setCell(g, 0, 0, a.code);
        run(0, QStringLiteral("Добавить строку"));
        EXPECT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->currentRow(), 1);
        setCell(g, 1, 0, a.code);
        list.chosen = b.code;
        // The row comes from the current cell and the column from the menu, so both are set to the
        // replacing code of row 1.
        g->setCurrentCell(1, 1);
        run(1, QStringLiteral("Вставить ресурс для замены из списка"));
        // Choosing from the list leads on to the line editor here too, once.
        ASSERT_EQ(line.shown.size(), 1u);
        EXPECT_EQ(line.shown[0].Caption, QStringLiteral("Добавление ресурса для замены"));
        EXPECT_EQ(g->item(1, 1)->text(), b.code);
        // The deletion works on the current row, so row 0 is made current first.
        g->setCurrentCell(0, 0);
        run(0, QStringLiteral("Удалить строку"));
        EXPECT_EQ(g->rowCount(), 1);
        // Row 0 had no replacing code, so finding b here proves that row 1 moved up.
        EXPECT_EQ(g->item(0, 1)->text(), b.code) << "the second row left";
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
}

} // namespace
