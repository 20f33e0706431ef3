// "Закрыть сборник..." and "Открыть сборники..." on demo base G through the
// modal runner and the message-box service: a closing in a base-price
// region, closing again, the prompts of a current-price region, opening,
// Cancel half way, undo, and a failing write at every step.

#include "calculation/TForm1OpenCloseSbornik.h"
#include "calculation/ui/CalculationDialogs.h"
#include "calculation/ui/TParametersOpenCloseSbornikDialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"

#include "core/OpenBase.h"
#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/RayonRecord.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace testing_support;

namespace {

using Outcome = TForm1OpenCloseSbornik::Outcome;

class OpenCloseSbornikRun : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        modal.onUnexpected = [](const QString& d) { ADD_FAILURE() << d.toStdString(); };
        ui::installDialogs(&modal);
        make('G');
        openCollection(collectionOfKind('e'));
        QDir().mkpath(QFileInfo(form->IniFileName).path());
        form->UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world);
        world->provide<Protocols>(protocols);
        ui.messages.onUnexpected = [](const QString&) {}; // the end is checked by end()
    }
    void TearDown() override
    {
        EXPECT_EQ(modal.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        dbf::stopChangeLog();
        form->UndoState.Logs.clear();
        form->UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }

    // The files that differ, for the message of a failed comparison.
    static std::string differ(const FileBytes& a, const FileBytes& b)
    {
        std::string out;
        for (const auto& [path, bytes] : a)
            if (!b.count(path) || b.at(path) != bytes)
                out += QFileInfo(path).fileName().toStdString() + " ";
        return out;
    }

    FileBytes files() const
    {
        FileBytes out;
        QDirIterator it(form->Base.BaseFolder().str(), {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }

    // Makes the region with the code current.
    void setRayon(const QString& code)
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, storedBaseTable(form->Install.PathNB, schema::TableId::Rayon), 0));
        bool found = false;
        for (t->First(); !t->Eof() && !found; t->Next()) {
            TForm1::sRayon r;
            prices::ReadRayonRecord(*t, r);
            if (r.RAYON.trimmed() == code) {
                r.Row = int(t->RecNo()) - 1;
                form->CurRayon = r;
                found = true;
            }
        }
        WDbfFile().Close(t);
        ASSERT_TRUE(found) << code.toStdString();
    }

    // The parameters dialog answered: the scope's radio button, then
    // "Принять" (or "Отменить" when accept is false).
    void answerParams(int scope, bool accept = true)
    {
        modal.expect(QStringLiteral("ParametersOpenCloseSbornikDialog1"), [scope, accept](QDialog& dialog) {
            auto& d = static_cast<TParametersOpenCloseSbornikDialog1&>(dialog);
            QRadioButton* r = scope == 0   ? d.TekSbornikRadioButton1
                              : scope == 1 ? d.AllSbornikRadioButton1
                                           : d.TekPositionRadioButton1;
            r->click();
            (accept ? d.OkButton1 : d.CancelButton1)->click();
            return d.result();
        });
    }

    // The run; `then` queues what the command shows after the parameters.
    Outcome run(bool closing, int scope = 0, const std::function<void()>& then = {})
    {
        answerParams(scope);
        if (then)
            then();
        CalculationDialogs port(*form, nullptr);
        TForm1OpenCloseSbornik command(*form, view);
        return closing ? command.OpenCloseSbornik(true, port) : command.OpenCloseSbornik(false, port);
    }

    // The run ended with the text, or with its protocol when it has lines.
    void end(const QString& text)
    {
        if (protocols.shown.isEmpty()) {
            EXPECT_TRUE(ui.messages.texts().contains(text)) << ui.messages.texts().join(u'|').toStdString();
        } else {
            EXPECT_FALSE(ui.messages.texts().contains(text));
        }
    }

    // The chooser of current-price regions, when it lists more than one:
    // the first ticked, then OK (or closed without it).
    void answerChooser(bool accept)
    {
        TSelectRayonsDialog1 probe;
        probe.SetParams(form->Install.PathNB, true, QString(), true);
        if (probe.Listed().size() < 2)
            return;
        modal.expect(QStringLiteral("TSelectRayonsDialog1"), [accept](QDialog& dialog) {
            auto& d = static_cast<TSelectRayonsDialog1&>(dialog);
            d.CheckListBox1->item(0)->setCheckState(Qt::Checked);
            if (accept)
                d.OkButton1->click();
            else
                d.reject();
            return d.result();
        });
    }

    ui::ScriptedDialogs modal;
    RecordingProtocols protocols;
    TForm1UndoSnapshots* undo = nullptr;
};

TEST_F(OpenCloseSbornikRun, ClosingInABasePriceRegionAsksNothingAndUndoBringsEveryByteBack)
{
    setRayon(QStringLiteral("01"));
    const FileBytes before = files();
    const TForm1::sRayon region = form->CurRayon;
    const TForm1::tSbornik sbornik = form->CurSbornik;
    const int32_t count = form->ChangeCount;
    ASSERT_EQ(run(true), Outcome::Done);
    EXPECT_TRUE(ui.inputs.asked().isEmpty()) << "no coefficient in base-price mode";
    end(QStringLiteral("Закрытие текущего сборника завершено."));
    const FileBytes closed = files();
    EXPECT_NE(closed, before);
    EXPECT_EQ(form->ChangeCount, count + 1);
    EXPECT_EQ(form->CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(form->CurSbornik.TIP, sbornik.TIP);
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Закрыть сборник"));

    // Closing again: the rates priced from their resource parts come out
    // the same.
    ASSERT_EQ(run(true), Outcome::Done);
    const auto withoutEnlarged = [](FileBytes bytes) {
        for (auto it = bytes.begin(); it != bytes.end();) {
            const QString name = QFileInfo(it->first).fileName().toLower();
            it = name == u"limit.dbf" || name == u"z_poz_u.dbf" ? bytes.erase(it) : std::next(it);
        }
        return bytes;
    };
    const FileBytes again = withoutEnlarged(files());
    const FileBytes closedPart = withoutEnlarged(closed);
    ASSERT_EQ(again.size() + 2, closed.size());
    EXPECT_TRUE(again == closedPart) << "closing again changes no byte: " << differ(closedPart, again);

    for (qsizetype steps = undo->ListUndoSnapshots().size(); steps > 0; --steps)
        undo->UndoItem1Click();
    const FileBytes undone = files();
    EXPECT_TRUE(undone == before) << "undo brings every byte back: " << differ(before, undone);
}

// The limits of enlarged rates are updated in their records: closing again
// appends and deletes none. The pricing reads the current-price amounts of
// the limits (LIMCAL_TEK) the closing before wrote, so those and C1, PR of
// z_poz_u.dbf move once more on the second closing and settle: a third
// closing changes no byte.
TEST_F(OpenCloseSbornikRun, EnlargedRatesClosedAgainSettleAndKeepTheirLimitRecords)
{
    setRayon(QStringLiteral("01"));
    const auto limits = [](const FileBytes& bytes) {
        for (const auto& [path, content] : bytes)
            if (QFileInfo(path).fileName().compare(u"Limit.dbf", Qt::CaseInsensitive) == 0)
                return content;
        return QByteArray();
    };
    ASSERT_EQ(run(true), Outcome::Done);
    const FileBytes closed = files();
    ASSERT_FALSE(limits(closed).isEmpty());
    ASSERT_EQ(run(true), Outcome::Done);
    const FileBytes again = files();
    EXPECT_EQ(limits(again).size(), limits(closed).size()) << "no record appended";
    ASSERT_EQ(run(true), Outcome::Done);
    const FileBytes third = files();
    EXPECT_TRUE(third == again) << differ(again, third);
}

TEST_F(OpenCloseSbornikRun, CurrentPriceRegionAsksTheCoefficientsAgainUntilANumber)
{
    setRayon(QStringLiteral("51"));
    ASSERT_FALSE(form->CurRayon.RAYON_BASE.trimmed().isEmpty());
    form->CalcParams.NCS = true;
    form->CalcParams.NotCalcC4 = false;
    ui.inputs.expect(QStringLiteral("1,2")); // limits
    ui.inputs.expect(QStringLiteral("x"));   // ПНР, not a number
    ui.inputs.expect(QStringLiteral(""));    // nor this
    ui.inputs.expect(QStringLiteral("1,5")); // ПНР
    ui.inputs.expect(QStringLiteral("0"));   // ЗПМ
    ASSERT_EQ(run(true, 0, [this] { answerChooser(true); }), Outcome::Done);
    EXPECT_EQ(ui.inputs.asked(), (QStringList{QStringLiteral("Ввод значения|Коэффициент к лимитированным затратам:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ПНР:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ПНР:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ПНР:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ЗПМ:")}));
    const auto stored = [this](const char* section, const char* key) {
        QString v;
        WIniFile().ReadString(form->IniFileName, QString::fromLatin1(section), QString::fromLatin1(key), v);
        return v;
    };
    EXPECT_EQ(stored("MTSN_Ukrup", "IndexLimitZTR"), QStringLiteral("1.2"));
    EXPECT_EQ(stored("GESN_Ukrup", "IndexPNR"), QStringLiteral("1.5"));
    EXPECT_EQ(stored("GESN_Ukrup", "IndexC4"), QStringLiteral("0")) << "0 typed stays 0";
    EXPECT_EQ(form->CurRayon.RAYON.trimmed(), QStringLiteral("51"));
}

TEST_F(OpenCloseSbornikRun, ACancelledPromptOrDialogWritesNoBaseFile)
{
    const FileBytes before = files();
    answerParams(0, false);
    CalculationDialogs port(*form, nullptr);
    EXPECT_EQ(TForm1OpenCloseSbornik(*form, view).OpenCloseSbornik(true, port), Outcome::NotRun);

    setRayon(QStringLiteral("51"));
    form->CalcParams.NCS = false;
    // A chooser closed without OK starts nothing (one listed region is
    // taken by itself).
    EXPECT_EQ(run(true, 0, [this] { answerChooser(false); }), Outcome::NotRun);
    ui.inputs.expect(std::nullopt); // limits cancelled
    EXPECT_EQ(run(true, 0, [this] { answerChooser(true); }), Outcome::NotRun);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

TEST_F(OpenCloseSbornikRun, OpeningAfterClosingChangesTheBaseAndUndoTakesItBack)
{
    setRayon(QStringLiteral("01"));
    ASSERT_EQ(run(true), Outcome::Done);
    const FileBytes closed = files();
    ASSERT_EQ(run(false), Outcome::Done);
    end(QStringLiteral("Открытие текущего сборника завершено."));
    EXPECT_NE(files(), closed);
    const FileBytes opened = files();
    ASSERT_EQ(run(false), Outcome::Done);
    EXPECT_EQ(files(), opened) << "opening again changes no byte";
    undo->UndoItem1Click();
    EXPECT_EQ(files(), closed);
}

TEST_F(OpenCloseSbornikRun, AllCollectionsAskNoCoefficientAndStoreTheRoundingVariant)
{
    const QString nbIni = form->Base.BaseFile(u"nb.ini").str();
    const auto variant = [&nbIni] {
        int v = -1;
        WIniFile().ReadInteger(nbIni, QStringLiteral("Calculation"), QStringLiteral("VariantOkruglZakrNorma"), v);
        return v;
    };
    setRayon(QStringLiteral("51"));
    form->CalcParams.NCS = true;
    form->CalcParams.VariantCalc_OkruglCenaResurs = 2;
    ASSERT_EQ(run(false, 1, [this] { answerChooser(true); }), Outcome::Done);
    EXPECT_TRUE(ui.inputs.asked().isEmpty());
    end(QStringLiteral("Открытие сборников завершено."));
    EXPECT_EQ(variant(), 1) << "opening stores 1";
    EXPECT_EQ(form->CurRayon.RAYON.trimmed(), QStringLiteral("51"));
}

TEST_F(OpenCloseSbornikRun, CancelHalfWayKeepsAPrefixAndSaysInterrupted)
{
    setRayon(QStringLiteral("01"));
    const FileBytes before = files();
    const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(0);
    ASSERT_GT(keys.size(), 3u);
    ASSERT_EQ(run(true), Outcome::Done);
    const FileBytes all = files();
    undo->UndoItem1Click();
    ASSERT_EQ(files(), before);

    ui.progress.cancelNextAt(qint64(keys.size() / 2));
    ASSERT_EQ(run(true), Outcome::Canceled);
    EXPECT_TRUE(ui.messages.texts().contains(QStringLiteral("Выполнение команды прервано.")));
    const FileBytes half = files();
    EXPECT_NE(half, before);
    EXPECT_NE(half, all);
    // Closing the rest finishes what the cancel left.
    ASSERT_EQ(run(true), Outcome::Done);
    EXPECT_EQ(files(), all);
}

TEST_F(OpenCloseSbornikRun, AFailingWriteAtEveryStepPutsEveryRecordBackWithOneBox)
{
    setRayon(QStringLiteral("01"));
    const PositionKey first = TForm1OpenCloseSbornik(*form, view).ScopeKeys(0).front();
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([this] { return files(); },
                  [&] {
                      if (!reopenOn(first.tip + first.sbor + first.tabl + first.poz))
                          return false;
                      setRayon(QStringLiteral("01"));
                      const qsizetype boxes = ui.messages.shown().size();
                      const Outcome outcome = run(true, 2);
                      if (outcome == Outcome::Failed) {
                          EXPECT_EQ(ui.messages.shown().size(), boxes + 1) << "one box";
                      }
                      return outcome == Outcome::Done;
                  });
}

} // namespace
