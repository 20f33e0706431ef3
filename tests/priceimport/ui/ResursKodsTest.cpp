// Code proposals for lines of the converter: the mask dialog and the
// capacity ranges of a base, the real dialogs run through the modal runner
// and driven as a person drives them.

#include "ground/StateParts.h"
#include "priceimport/TForm1ResursKods.h"
#include "priceimport/ui/PriceImportDialogs.h"

#include "attributes/FreeKodsFixture.h"
#include "attributes/ui/TGetEmkostiDialog1.h"
#include "attributes/ui/TGetKodResursForDiapasonDialog1.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "support/ScriptedProtocols.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace testing_support;
using stTSTP = TGetEmkosti::stTSTP;

// Checks how free resource codes are proposed inside a capacity range, by running TForm1ResursKods
// against real dialogs. The fixture builds a form over a base with some codes already used and a
// PriceImportDialogs port on top of it. A test first queues what a person would do in the mask
// dialog and, where it should appear, in the range dialog, then calls GenerateResursKods, which
// opens them modally and triggers the queued steps. The outcome is read from the returned count,
// the start code handed back, the result list and the block size stored in the ini file.
const QString P = QStringLiteral("С12.3-45.67");

class ResursKods : public FreeKodsFixture {
protected:
    // The base fixture must be set up first, since the form is made from its program path and the
    // state takes its folder. The ini folder is created here because one test writes a setting
    // before any dialog has run.
    void SetUp() override
    {
        FreeKodsFixture::SetUp();
        form = MakeTForm1(program->path);
        MainWindowState& state = part<MainWindowState>();
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.PathNB = folder;
        state.Install.TipNB = QStringLiteral("G");
        QDir().mkpath(QFileInfo(state.GetIniFileName()).path());
        port = std::make_unique<PriceImportDialogs>(*form, view, protocols, nullptr);
        // Used: 0001 to 0003 and 0009, so the first run holds 0004 to 0008.
        positions('G', numbered(P, 1, 3) + numbered(P, 9, 9));
    }

    int blockSetting() const
    {
        // Starting from -1 means that a read which leaves n alone cannot pass for a real block
        // size such as 4.
        int n = -1;
        WIniFile().ReadInteger(part<MainWindowState>().GetIniFileName(),
                               QStringLiteral("GetKodResursForDiapasonDialog"), QStringLiteral("LastBlockSymbolCount"),
                               n);
        return n;
    }

    // The mask dialog shown: `steps` act on it.
    void expectMask(std::function<void(TGetKodResursForDiapasonDialog1&)> steps)
    {
        // The steps are copied into the queued handler because it runs later, when
        // GenerateResursKods opens the dialog. The dialog's own result is returned, so the steps
        // must close it by a button or a key.
        widgets.dialogs.expect(QStringLiteral("TGetKodResursForDiapasonDialog1"), [steps](QDialog& d) {
            showActive(d);
            steps(static_cast<TGetKodResursForDiapasonDialog1&>(d));
            QApplication::processEvents();
            return d.result();
        });
    }

    template <class Part> Part& part() const { return PartOf<Part>(*form); }

    // Members are destroyed in reverse order, so port goes before the form, view and protocols it
    // was built from. Keep it last.
    ScopedScriptedWidgets widgets;
    RecordingView view;
    testing_support::RecordingProtocols protocols;
    TForm1Ptr form;
    std::unique_ptr<PriceImportDialogs> port;
};

TEST_F(ResursKods, ThreeCodesOfARunOfFive)
{
    expectMask([](TGetKodResursForDiapasonDialog1& d) {
        EXPECT_EQ(d.Kod_Edit1->text(), QStringLiteral("С"));
        // The list index is one less than the number of digits: index 3 is four digits, and the
        // stored 2 in the next test selects index 1.
        EXPECT_EQ(d.ComboBox1->currentIndex(), 3) << "four digits by default";
        clickOn(d.Kod_Edit1);
        // Selecting the whole text first makes the typed code replace the initial letter instead
        // of being appended to it. The spaces typed around the code are there for the trimming
        // check below.
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral(" ") + P + QStringLiteral(" "));
        clickOn(d.OkButton1);
    });
    widgets.dialogs.expect(QStringLiteral("TGetEmkostiDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<TGetEmkostiDialog1&>(d);
        showActive(d);
        QApplication::processEvents();
        EXPECT_EQ(dialog.StringGrid1->item(0, 1)->text(), P + QStringLiteral("-0004"));
        // Column 1 holds the first free code of the run and column 3 its length: 0004 to 0008
        // gives 5.
        EXPECT_EQ(dialog.StringGrid1->item(0, 3)->text(), QStringLiteral("5"));
        // A table receives mouse clicks on its viewport, so the cell is found by its visual
        // rectangle there.
        clickOn(dialog.StringGrid1->viewport(),
                dialog.StringGrid1->visualRect(dialog.StringGrid1->model()->index(0, 1)).center());
        clickOn(dialog.OkButton1);
        return d.result();
    });
    QString kod = QStringLiteral("С");
    std::vector<stTSTP> result;
    // Three codes are asked for out of a run of five, so the result stops at 0006 and 0007 and
    // 0008 stay unused. kod is both the start offered and the start handed back.
    EXPECT_EQ(TForm1ResursKods(*form, *port).GenerateResursKods(kod, 3, {}, result), 3);
    EXPECT_EQ(widgets.dialogs.pending(), 0);
    EXPECT_EQ(kod, P) << "the start typed, trimmed, goes back to the caller";
    ASSERT_EQ(result.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(result[size_t(i)].showKod, P + QStringLiteral("-000%1").arg(i + 4));
        // The position is compared with the one the fixture derives from the same code, so the
        // shown text and the stored parts must agree.
        EXPECT_EQ(result[size_t(i)].POZ, parts(P + QStringLiteral("-000%1").arg(i + 4), 'G').POZ);
    }
    // Accepting the mask dialog stores the block size used, here the default four.
    EXPECT_EQ(blockSetting(), 4);
}

TEST_F(ResursKods, ACancelledMaskLeavesTheStartAndAsksNothingMore)
{
    // The setting has to be in the ini file before the mask dialog opens, because the preselected
    // block size comes from there.
    WIniFile().WriteInteger(part<MainWindowState>().GetIniFileName(), QStringLiteral("GetKodResursForDiapasonDialog"),
                            QStringLiteral("LastBlockSymbolCount"), 2);
    expectMask([](TGetKodResursForDiapasonDialog1& d) {
        EXPECT_EQ(d.ComboBox1->currentIndex(), 1) << "the stored block size";
        clickOn(d.Kod_Edit1);
        // The text is really changed before Esc, so an unchanged kod shows that the edit was
        // dropped and not merely that nothing was typed.
        typeText(QStringLiteral("-99"));
        pressKey(Qt::Key_Escape);
    });
    QString kod = P;
    std::vector<stTSTP> result;
    EXPECT_EQ(TForm1ResursKods(*form, *port).GenerateResursKods(kod, 3, {}, result), 0);
    EXPECT_EQ(kod, P);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(widgets.dialogs.pending(), 0);
    // The list of shown dialogs proves that the range dialog was not opened after the cancel; an
    // empty queue alone would not tell that.
    EXPECT_EQ(widgets.dialogs.shown(), QStringList({QStringLiteral("TGetKodResursForDiapasonDialog1")}));
}

TEST_F(ResursKods, AnEmptyStartOrACancelledRangeGivesNoCode)
{
    // An accepted but empty start differs from a cancel: kod is overwritten with the empty text,
    // while the count is still 0. No range dialog is queued, as none is expected.
    expectMask([](TGetKodResursForDiapasonDialog1& d) {
        clickOn(d.Kod_Edit1);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        pressKey(Qt::Key_Delete);
        clickOn(d.OkButton1);
    });
    QString kod = P;
    std::vector<stTSTP> result;
    EXPECT_EQ(TForm1ResursKods(*form, *port).GenerateResursKods(kod, 1, {}, result), 0);
    EXPECT_EQ(kod, QString());

    // Nothing is typed this time, so the start passed in goes on to the range dialog, which Esc
    // then closes.
    expectMask([](TGetKodResursForDiapasonDialog1& d) { clickOn(d.OkButton1); });
    widgets.dialogs.expect(QStringLiteral("TGetEmkostiDialog1"), [](QDialog& d) {
        showActive(d);
        pressKey(Qt::Key_Escape);
        return d.result();
    });
    kod = P;
    EXPECT_EQ(TForm1ResursKods(*form, *port).GenerateResursKods(kod, 1, {parts(P + "-0004", 'G')}, result), 0);
    // The same vector served both calls, so being empty here covers the empty start as well as the
    // cancelled range.
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(widgets.dialogs.pending(), 0);
}

} // namespace
