// The resource-kind order dialog: the list of kind groups by place, moving a
// group, the controls that follow "Включить режим сортировки", and the run
// through the dialog port.

#include "positions/ui/TSortResursDialog1.h"
#include "ground/PositionRecords.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/PositionDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString kT = QStringLiteral("Затраты труда");
const QString kM = QStringLiteral("Материалы");
const QString kX = QStringLiteral("Машины и механизмы");
const QString kO = QStringLiteral("Коды ОКП");

QStringList lines(const TSortResursDialog1& d)
{
    QStringList out;
    for (int i = 0; i < d.ListBox1->count(); ++i)
        out << d.ListBox1->item(i)->text();
    return out;
}

// The arguments follow the order labour, materials, machines, OKP, and each gives the place of its
// group, 0 being the top line. Other fields keep their defaults.
PositionRecords::stResursOrder places(int t, int m, int x, int o)
{
    PositionRecords::stResursOrder v;
    v.PosZatratyTruda = t;
    v.PosMaterials = m;
    v.PosMashine = x;
    v.PosOKP = o;
    return v;
}

} // namespace

// Checks how four place numbers become a list. Places 0 to 3 are listed from the top down, and
// groups sharing a place come one after another.
TEST(TSortResursDialog1, listsTheGroupsByPlace)
{
    struct Case {
        const char* name;
        PositionRecords::stResursOrder order;
        QStringList shown;
    };
    // In the second case materials at place 7 drop out and three lines remain. In the third,
    // machines stand alone at place 0, then labour, materials and OKP share place 1 in that order.
    const Case cases[] = {
        {"defaults", PositionRecords::stResursOrder{}, {kT, kX, kM, kO}},
        {"a place outside 0 to 3", places(0, 7, 1, 2), {kT, kX, kO}},
        {"equal places in the testing order", places(1, 1, 0, 1), {kX, kT, kM, kO}},
        {"reversed", places(3, 2, 1, 0), {kO, kX, kM, kT}},
    };
    for (const Case& c : cases) {
        TSortResursDialog1 d;
        d.SetParams(c.order, "G");
        // The dialog is never shown here, so the activation handler is called directly; the list
        // is read after it.
        d.FormActivate();
        EXPECT_EQ(lines(d), c.shown) << c.name;
        EXPECT_EQ(d.ListBox1->currentRow(), 0) << c.name;
    }
    // A group not listed keeps its place after "Принять".
    TSortResursDialog1 d;
    // The list now has three lines, yet the hidden group must come back with its 7 while the
    // listed ones return their own places.
    d.SetParams(places(0, 7, 1, 2), "G");
    d.FormActivate();
    const PositionRecords::stResursOrder back = d.GetParams();
    EXPECT_EQ(back.PosMaterials, 7);
    EXPECT_EQ(back.PosZatratyTruda, 0);
    EXPECT_EQ(back.PosMashine, 1);
    EXPECT_EQ(back.PosOKP, 2);
}

TEST(TSortResursDialog1, movesTheSelectedGroup)
{
    TSortResursDialog1 d;
    PositionRecords::stResursOrder order;
    // Moving belongs to the sorting mode. With the mode off the controls are disabled, and click()
    // on a disabled button does nothing.
    order.Enabled = true;
    d.SetParams(order, "G");
    d.FormActivate();
    // The first line up and the last line down change nothing.
    d.UpDown1ChangingEx(true);
    EXPECT_EQ(lines(d), (QStringList{kT, kX, kM, kO}));
    d.ListBox1->setCurrentRow(3);
    d.UpDown1ChangingEx(false);
    EXPECT_EQ(lines(d), (QStringList{kT, kX, kM, kO}));
    EXPECT_EQ(d.ListBox1->currentRow(), 3);

    // Materials to the top: place 0, the groups above it one further down.
    d.ListBox1->setCurrentRow(2);
    // Two moves by two routes, the button and the handler. Row 2 goes to row 1, then to row 0: T X
    // M O, T M X O, M T X O. The second move takes the same group because the selection travels
    // with it.
    d.UpButton1->click();
    d.UpDown1ChangingEx(true);
    EXPECT_EQ(lines(d), (QStringList{kM, kT, kX, kO}));
    EXPECT_EQ(d.ListBox1->currentRow(), 0);
    // The places are read from the new rows: materials 0, labour 1, machines 2, OKP 3.
    const PositionRecords::stResursOrder back = d.GetParams();
    EXPECT_EQ(back.PosMaterials, 0);
    EXPECT_EQ(back.PosZatratyTruda, 1);
    EXPECT_EQ(back.PosMashine, 2);
    EXPECT_EQ(back.PosOKP, 3);
}

TEST(TSortResursDialog1, groupingFollowsTheSortingSwitch)
{
    TSortResursDialog1 d;
    PositionRecords::stResursOrder order;
    // One switch differs from the others, so that the values read back below cannot be mere
    // defaults. Enabled is left alone and is off.
    order.ShowMaterials = false;
    d.SetParams(order, "G");
    d.FormActivate();
    // The type is spelled out because the widgets are of different classes and have to meet in one
    // list as QWidget pointers.
    for (QWidget* w : std::initializer_list<QWidget*>{
             d.GroupBox1, d.ZatratyTrudaCheckBox1, d.MaterialsCheckBox1, d.MashineCheckBox1, d.NachislCheckBox1,
             d.OKPCheckBox1, d.GroupBox2, d.ListBox1, d.UpDown1, d.ShowFirstNeuchtenResursCheckBox1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.IconCheckBox1->isEnabled());
    EXPECT_TRUE(d.SmallFontCheckBox1->isEnabled());
    // Off: the switches come back as they were.
    EXPECT_FALSE(d.GetParams().ShowMaterials);
    EXPECT_TRUE(d.GetParams().ShowMashine);

    // A click and not setChecked, so the switch works as it does for a person and the dependent
    // controls must follow at once.
    d.SortEnabledCheckBox1->click();
    EXPECT_TRUE(d.SortEnabledCheckBox1->isChecked());
    EXPECT_TRUE(d.ListBox1->isEnabled());
    EXPECT_TRUE(d.MaterialsCheckBox1->isEnabled());
    EXPECT_TRUE(d.GetParams().Enabled);
}

TEST(TSortResursDialog1, runsThroughThePort)
{
    ui::ScriptedDialogs scripted;
    // The runner is given the address of a local object, so the test's last line takes it out
    // again before that object is destroyed.
    ui::installDialogs(&scripted);
    PositionDialogs port(nullptr);

    PositionRecords::stResursOrder order;
    order.Enabled = true;
    scripted.expect("TSortResursDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TSortResursDialog1&>(dialog);
        EXPECT_EQ(lines(d), (QStringList{kT, kX, kM, kO}));
        // The last line goes up by one: T X M O becomes T X O M, which gives the 2 for OKP and the
        // 3 for materials expected below.
        d.ListBox1->setCurrentRow(3);
        d.UpDown1ChangingEx(true);
        d.IconCheckBox1->setChecked(true);
        // Returned without pressing OK: the port goes by the runner's result and then fills the
        // order with the dialog's values.
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(port.runSortResursDialog(order, "G"));
    EXPECT_TRUE(order.ShowIcon);
    EXPECT_EQ(order.PosOKP, 2);
    EXPECT_EQ(order.PosMaterials, 3);

    const PositionRecords::stResursOrder before = order;
    scripted.expect("TSortResursDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TSortResursDialog1&>(dialog);
        d.SmallFontCheckBox1->setChecked(true);
        // The dialog is not shown by the step, so the key event is sent to it directly. QDialog
        // answers Esc by rejecting, and the change of font made just before must not reach the
        // order.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
        return d.result();
    });
    EXPECT_FALSE(port.runSortResursDialog(order, "G"));
    EXPECT_FALSE(order.SmallFont);
    EXPECT_EQ(order.PosOKP, before.PosOKP);
    ui::installDialogs(nullptr);
}
