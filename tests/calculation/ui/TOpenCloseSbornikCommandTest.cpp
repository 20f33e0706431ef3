// "Закрыть сборник..." and "Открыть сборники..." on demo base G through the
// modal runner and the message-box service: a closing in a base-price
// region (with a material priced in two of the three base-price regions: the
// golden protocol, the marks, the card), closing again, the prompts of a
// current-price region, opening, Cancel half way, undo, and a failing write
// at every step; on demo base "4", the fast run against the serial order.

#include "calculation/TForm1CardPricing.h"
#include "calculation/TForm1OpenCloseSbornik.h"
#include "calculation/TForm1UchetResurs.h"
#include "calculation/ui/CalculationDialogs.h"
#include "calculation/ui/TParametersOpenCloseSbornikDialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"

#include "attributes/TTechPokazatel.h"
#include "basefiles/TForm1Normativ.h"
#include "core/OpenBase.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/CopyPasteState.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/ViewFixture.h"
#include "regions/model/RayonRecord.h"
#include "regions/model/TForm1Rayon.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace testing_support;

namespace {

using Outcome = TForm1OpenCloseSbornik::Outcome;

// The fields of a record: name and bytes, in file order.
using Record = std::vector<std::pair<QString, QByteArray>>;

class OpenCloseSbornikRun : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        modal.onUnexpected = [](const QString& d) { ADD_FAILURE() << d.toStdString(); };
        ui::installDialogs(&modal);
        make(baseKind());
        openCollection(collectionOfKind('e'));
        QDir().mkpath(QFileInfo(state.IniFileName).path());
        copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {navigation()});
        world->provide<Protocols>(protocols);
        ui.messages.onUnexpected = [](const QString&) {}; // the end is checked by end()
    }
    // The demo base the run is on.
    virtual char baseKind() const { return 'G'; }
    void TearDown() override
    {
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        PortTable& ports = PartOf<PortTable>(*form);
        EXPECT_EQ(modal.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        if (cardPricing)
            ports.Withdraw<PositionPricing>(*cardPricing);
        ViewFixture::TearDown();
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

    // The run both ways, the serial order's reference path and the fast
    // one, each undone: every file byte for byte and the protocol equal.
    // The protocol.
    QByteArray expectBothPathsAlike(const std::vector<PositionKey>& keys, TForm1OpenCloseSbornik::Params p,
                                    const std::vector<RegionState::sRayon>& chosen,
                                    const TForm1OpenCloseSbornik::Koefs& koefs, qint64 cancelAt = -1)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        const FileBytes before = files();
        FileBytes after[2];
        QByteArray protocol[2];
        for (const bool reference : {true, false}) {
            p.referencePath = reference;
            ui.progress.cancelNextAt(cancelAt);
            EXPECT_EQ(TForm1OpenCloseSbornik(*form, view).CalcZakrNormaForRayons(keys, p, chosen, koefs, protocols),
                      cancelAt < 0 ? Outcome::Done : Outcome::Canceled);
            after[reference] = files();
            protocol[reference] = readFile(state.ProtocolFile());
            undo->UndoItem1Click();
            EXPECT_TRUE(files() == before);
        }
        EXPECT_TRUE(after[0] == after[1]) << differ(after[1], after[0]);
        EXPECT_NE(after[0], before);
        EXPECT_EQ(protocol[0], protocol[1]);
        lastBefore = before;
        lastAfter = after[0];
        return protocol[0];
    }

    FileBytes files() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        FileBytes out;
        QDirIterator it(state.Base.BaseFolder().str(), {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }

    // Makes the region with the code current; the regions a run there is
    // given: every current-price region in a current-price one, else none.
    std::vector<RegionState::sRayon> setRayonChoosing(const QString& code)
    {
        setRayon(code);
        std::vector<RegionState::sRayon> chosen;
        if (!PartOf<RegionState>(*form).CurRayon.RAYON_BASE.trimmed().isEmpty())
            for (const RegionState::sRayon& r : TForm1Rayon(*form).GetRayonList())
                if (!r.RAYON_BASE.trimmed().isEmpty())
                    chosen.push_back(r);
        return chosen;
    }
    // Makes the region with the code current.
    void setRayon(const QString& code)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        RegionState& regions = PartOf<RegionState>(*form);
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, storedBaseTable(state.Install.PathNB, schema::TableId::Rayon), 0));
        bool found = false;
        for (t->First(); !t->Eof() && !found; t->Next()) {
            RegionState::sRayon r;
            prices::ReadRayonRecord(*t, r);
            if (r.RAYON.trimmed() == code) {
                r.Row = int(t->RecNo()) - 1;
                regions.CurRayon = r;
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
        CalculationDialogs port(*form, nullptr, dialogs);
        TForm1OpenCloseSbornik command(*form, view);
        return closing ? command.OpenCloseSbornik(true, port, protocols)
                       : command.OpenCloseSbornik(false, port, protocols);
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
        MainWindowState& state = PartOf<MainWindowState>(*form);
        TSelectRayonsDialog1 probe;
        probe.SetParams(state.Install.PathNB, true, QString(), true);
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

    // A rate's key as the maps below hold it.
    static QByteArray storedOf(const PositionKey& key) { return key.WithUpperTip().Stored(); }
    // The rate's records of a map below; none when it has none.
    static std::vector<Record> of(const std::map<QByteArray, std::vector<Record>>& map, const PositionKey& key)
    {
        const auto it = map.find(storedOf(key));
        return it == map.end() ? std::vector<Record>() : it->second;
    }

    // The records of a table of the open base by the rate they belong to.
    std::map<QByteArray, std::vector<Record>> records(schema::TableId id) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        std::map<QByteArray, std::vector<Record>> out;
        dbf::Table t;
        t.SetTableName(storedBaseTable(state.Install.PathNB, id));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const auto part = [&t](const char* name) { return t.FieldByName(name).AsString(); };
            Record& r = out[storedOf(PositionKey(part("TIP"), part("SBOR"), part("TABL"), part("POZ")))].emplace_back();
            for (int i = 0; i < t.FieldCount(); ++i)
                r.emplace_back(t.Fields(i)->FieldName(),
                               t.Fields(i)->AsString().leftJustified(t.Fields(i)->Size(), ' '));
        }
        return out;
    }

    // Each rate's price rows and resource part.
    std::map<QByteArray, std::vector<Record>> rates() const
    {
        auto out = records(schema::TableId::ZPozE);
        for (auto& [key, parts] : records(schema::TableId::RPozC))
            out[key].insert(out[key].end(), parts.begin(), parts.end());
        return out;
    }

    // The occupied slots of a rate's resource part, as stored.
    static std::vector<QByteArray> slotsOf(const std::vector<Record>& parts)
    {
        std::vector<QByteArray> out;
        for (const auto& [slot, rash] : linesOf(parts))
            out.push_back(slot);
        return out;
    }
    // The same with each slot's consumption as stored (six packed bytes).
    static std::vector<std::pair<QByteArray, QByteArray>> linesOf(const std::vector<Record>& parts)
    {
        std::vector<std::pair<QByteArray, QByteArray>> out;
        for (const Record& r : parts) {
            QByteArray kod, rash;
            for (const auto& [name, bytes] : r) {
                if (name == u"KOD")
                    kod = bytes;
                else if (name == u"RASH_6")
                    rash = bytes;
            }
            for (qsizetype at = 0, l = 0; at + 10 <= kod.size(); at += 10, ++l)
                if (kod.at(at) != ' ')
                    out.emplace_back(kod.mid(at, 10), rash.mid(l * 6, 6));
        }
        return out;
    }
    // A consumption as stored, read.
    long double rashOf(const QByteArray& packed) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        return WString::StrToFloat(CodePage::fromOem(state.CommonDll->Upacks_r(packed, 12)).trimmed());
    }

    static QChar letterOf(const QByteArray& slot) { return CodePage::fromOem(slot.left(1)).at(0); }

    // The card's calculated row and stored row of the rates asked: the rates
    // whose rows differ, with the panel.
    QStringList cardDisagrees(const std::vector<PositionKey>& keys)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        PortTable& ports = PartOf<PortTable>(*form);
        if (!cardPricing) {
            cardPricing = std::make_unique<TForm1CardPricing>(*form);
            ports.Provide<PositionPricing>(*cardPricing);
        }
        QStringList out;
        for (const PositionKey& key : keys) {
            goToPosition(key.Stored());
            state.O_POZ_Table->RunAfterScroll();
            for (int c = 2; c <= 5; ++c) {
                const QString base = QStringLiteral("C%1_Panel").arg(c), calc = QStringLiteral("C%1_CalcPanel").arg(c);
                if (view.texts.value(base) != view.texts.value(calc) ||
                    view.colors.value(calc) != qMakePair(TForm1CenaPanels::clBlack, TForm1CenaPanels::clCream))
                    out << QStringLiteral("%1 C%2: %3 / %4")
                               .arg(TForm1KodNormativa(*form).MakeKodNormativa(key))
                               .arg(c)
                               .arg(view.texts.value(base), view.texts.value(calc));
            }
        }
        return out;
    }

    // The first material of the rates of the keys (the current collection in
    // region 01), planted: its prices in region 02 cleared in this copy of
    // the base, which is opened again on the collection.
    void plantMaterial(const std::vector<PositionKey>& keys, QByteArray& planted)
    {
        RegionState& regions = PartOf<RegionState>(*form);
        {
            const auto parts = records(schema::TableId::RPozC);
            for (size_t i = 0; i < keys.size() && planted.isEmpty(); ++i)
                for (const QByteArray& slot : slotsOf(of(parts, keys[i])))
                    if (planted.isEmpty() && letterOf(slot) == u'С' && planned(slot))
                        planted = slot;
        }
        ASSERT_FALSE(planted.isEmpty());
        const PositionKey material(planted.left(1), planted.mid(1, 3), planted.mid(4, 3), planted.mid(7, 3));
        dbf::Table* priceTable = TForm1Normativ(*form).PriceTable(planned(planted)->priceKind);
        ASSERT_NE(priceTable, nullptr);
        const QString priceFile = priceTable->FilePath();
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        {
            dbf::Table t;
            t.SetTableName(priceFile);
            t.Open();
            bool found = false;
            for (t.First(); !t.Eof() && !found; t.Next()) {
                const auto part = [&t](const char* name) { return t.FieldByName(name).AsString(); };
                if (PositionKey(part("TIP"), part("SBOR"), part("TABL"), part("POZ")) != material)
                    continue;
                found = true;
                t.Edit();
                for (int i = 0; i < t.FieldCount(); ++i)
                    if (t.Fields(i)->FieldName().endsWith(u"_R02"))
                        t.Fields(i)->SetAsString(QByteArray(std::min(t.Fields(i)->Size(), 10), '\x11'));
                t.Post();
            }
            ASSERT_TRUE(found);
        }
        openCollection(collectionOfKind('e'));
        setRayon(QStringLiteral("01"));
        ASSERT_TRUE(TForm1OpenCloseSbornik(*form, view).ScopeKeys(0) == keys);
        int baseRegions = 0;
        for (const RegionState::sRayon& r : regions.RayonList)
            if (r.RAYON_BASE.trimmed().isEmpty()) {
                ++baseRegions;
                const long double c1 = TForm1UchetResurs::ReadC1(*form, material, r);
                EXPECT_EQ(c1 > 1e-7L, r.RAYON != u"02") << r.RAYON.toStdString();
            }
        ASSERT_EQ(baseRegions, 3);
    }

    // A free slot of a later rate's resource part given to an earlier rate
    // of the scope (accounted, consumption 2) in this copy of the base, which
    // is opened again on its collection; false when the user's resource part
    // has no free slot.
    bool plantedRateAsResource(const PositionKey& rate, const PositionKey& user)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        if (!state.R_POZ_C_Table.Active()) {
            ADD_FAILURE() << "no resource part";
            return false;
        }
        bool planted = false;
        const QString partsFile = state.R_POZ_C_Table->FilePath();
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        {
            dbf::Table t;
            t.SetTableName(partsFile);
            t.Open();
            for (t.First(); !t.Eof() && !planted; t.Next()) {
                const auto part = [&t](const char* name) { return t.FieldByName(name).AsString(); };
                if (PositionKey(part("TIP"), part("SBOR"), part("TABL"), part("POZ")) != user)
                    continue;
                QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(60, ' ');
                QByteArray rash = t.FieldByName("RASH_6").AsString().leftJustified(36, ' ');
                for (int l = 0; l < 6 && !planted; ++l) {
                    if (kod.at(l * 10) != ' ')
                        continue;
                    kod.replace(l * 10, 10, rate.WithUpperTip().Stored().leftJustified(10, ' '));
                    rash.replace(l * 6, 6, PackFieldText(*state.CommonDll, QStringLiteral("2"), 12));
                    t.Edit();
                    t.FieldByName("KOD").SetAsString(kod);
                    t.FieldByName("RASH_6").SetAsString(rash);
                    t.Post();
                    planted = true;
                }
            }
        }
        openCollection(collectionOfKind('e'));
        return planted;
    }

    // Region 52 put on the base region of 51, then every rate closed in the
    // three current-price regions both ways, with and without the
    // coefficients, on no and several threads.
    void expectSharedBaseRegionAlike()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        {
            dbf::Table t;
            t.SetTableName(storedBaseTable(state.Install.PathNB, schema::TableId::Rayon));
            t.Open();
            bool rebased = false;
            for (t.First(); !t.Eof(); t.Next())
                if (t.FieldByName("RAYON").AsString().trimmed() == "52") {
                    ASSERT_EQ(t.FieldByName("RAYON_BASE").AsString().trimmed(), "02");
                    t.Edit();
                    t.FieldByName("RAYON_BASE").SetAsString("01");
                    t.Post();
                    rebased = true;
                }
            ASSERT_TRUE(rebased);
        }
        ASSERT_GT(TForm1Rayon(*form).LoadRayonList(), 0);
        std::vector<RegionState::sRayon> chosen;
        for (const RegionState::sRayon& r : TForm1Rayon(*form).GetRayonList())
            if (!r.RAYON_BASE.trimmed().isEmpty())
                chosen.push_back(r);
        ASSERT_EQ(chosen.size(), 3u);
        EXPECT_EQ(chosen[0].RAYON_BASE.trimmed(), QStringLiteral("01"));
        EXPECT_EQ(chosen[1].RAYON_BASE.trimmed(), QStringLiteral("01"));
        EXPECT_EQ(chosen[2].RAYON_BASE.trimmed(), QStringLiteral("03"));
        setRayon(QStringLiteral("52"));
        const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
        if (baseKind() == 'G') {
            ASSERT_TRUE(std::any_of(keys.begin(), keys.end(),
                                    [](const PositionKey& k) { return CodePage::fromOem(k.tip).toUpper() == u"У"; }));
        }
        // Last, with NCS: the enlarged rates' indicators written too, with
        // the quantities their unit costs are divided by.
        const struct {
            long double koef;
            int threads;
            bool ncs;
        } cases[] = {{1.0L, -1, false}, {1.2L, 0, false}, {1.2L, 3, false}, {1.2L, 3, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE("threads " + std::to_string(c.threads) + " NCS " + std::to_string(c.ncs));
            QString indicators;
            if (c.ncs) {
                PartOf<CalcState>(*form).CalcParams.NCS = true;
                dbf::Table* t = TTechPokazatel(state.Base).OpenCenaTable();
                ASSERT_NE(t, nullptr);
                indicators = t->FilePath();
                for (const PositionKey& key : keys) {
                    if (CodePage::fromOem(key.tip).toUpper() != u"У")
                        continue;
                    for (const auto& [id, value] : {std::pair{"0006", ""}, {"0016", "250"}, {"0018", "40"}}) {
                        t->Append();
                        t->FieldByName("TIP").SetAsString(key.tip);
                        t->FieldByName("SBOR").SetAsString(key.sbor);
                        t->FieldByName("TABL").SetAsString(key.tabl);
                        t->FieldByName("POZ").SetAsString(key.poz);
                        t->FieldByName("ID").SetAsString(id);
                        t->FieldByName("VALUE").SetAsString(value);
                        t->Post();
                    }
                }
            }
            TForm1OpenCloseSbornik::Koefs koefs;
            koefs.fill(c.koef);
            TForm1OpenCloseSbornik::Params p;
            p.NumberSbornik = 1;
            p.threads = c.threads;
            expectBothPathsAlike(keys, p, chosen, koefs);
            if (c.ncs && baseKind() == 'G') {
                const auto find = [&](const FileBytes& in) {
                    for (const auto& [path, bytes] : in)
                        if (QFileInfo(path).fileName().compare(QFileInfo(indicators).fileName(), Qt::CaseInsensitive) ==
                            0)
                            return bytes;
                    return QByteArray();
                };
                EXPECT_FALSE(find(lastAfter).isEmpty());
                EXPECT_NE(find(lastAfter), find(lastBefore)) << "the run writes the indicators";
            }
        }
        PartOf<CalcState>(*form).CalcParams.NCS = false;
    }
    FileBytes lastBefore, lastAfter; // the last expectBothPathsAlike's

    ui::ScriptedDialogs modal;
    RecordingProtocols protocols;
    TForm1UndoSnapshots* undo = nullptr;
    std::unique_ptr<TForm1CardPricing> cardPricing;
};

TEST_F(OpenCloseSbornikRun, ClosingInABasePriceRegionAsksNothingAndUndoBringsEveryByteBack)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    SbornikState& sbornikState = PartOf<SbornikState>(*form);
    RegionState& regions = PartOf<RegionState>(*form);
    setRayon(QStringLiteral("01"));
    const FileBytes before = files();
    const RegionState::sRayon region = regions.CurRayon;
    const SbornikState::tSbornik sbornik = sbornikState.CurSbornik;
    const int32_t count = state.ChangeCount;
    ASSERT_EQ(run(true), Outcome::Done);
    EXPECT_TRUE(ui.inputs.asked().isEmpty()) << "no coefficient in base-price mode";
    end(QStringLiteral("Закрытие текущего сборника завершено."));
    const FileBytes closed = files();
    EXPECT_NE(closed, before);
    EXPECT_EQ(state.ChangeCount, count + 1);
    EXPECT_EQ(regions.CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(sbornikState.CurSbornik.TIP, sbornik.TIP);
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

TEST_F(OpenCloseSbornikRun, AMaterialUnpricedInOneBasePriceRegionGivesTheGoldenProtocolAndStaysOpen)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    RegionState& regionState = PartOf<RegionState>(*form);
    ChecksState& checks = PartOf<ChecksState>(*form);
    setRayon(QStringLiteral("01"));
    const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(0);
    ASSERT_FALSE(keys.empty());
    QByteArray planted;
    plantMaterial(keys, planted);
    ASSERT_FALSE(HasFatalFailure());

    const auto pricesBefore = records(schema::TableId::ZPozE);
    ASSERT_EQ(run(true), Outcome::Done);
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    end(QStringLiteral("Закрытие текущего сборника завершено."));
    EXPECT_EQ(readFile(state.ProtocolFile()),
              readFile(sourceDir() + QStringLiteral("/tests/calculation/ui/golden/close_collection_protocol.txt")));

    // Marks: the planted material not accounted wherever it is used, every
    // other material accounted where all three regions price it.
    TForm1UchetResurs marks(*form);
    std::vector<RegionState::sRayon> basePrice;
    for (const RegionState::sRayon& r : regionState.RayonList)
        if (r.RAYON_BASE.trimmed().isEmpty())
            basePrice.push_back(r);
    std::map<QByteArray, bool> pricedEverywhere;
    const auto priced = [&](const QByteArray& slot) {
        const QByteArray code = slot.mid(1);
        if (!pricedEverywhere.count(code)) {
            const PositionKey k(planted.left(1), slot.mid(1, 3), slot.mid(4, 3), slot.mid(7, 3));
            bool all = true;
            for (long double c1 : TForm1UchetResurs::ReadC1Rayons(*form, k, basePrice))
                all = all && c1 > 1e-7L;
            pricedEverywhere[code] = all;
        }
        return pricedEverywhere[code];
    };
    int accounted = 0;
    const auto parts = records(schema::TableId::RPozC);
    std::vector<PositionKey> without;
    int withPlanted = 0;
    for (const PositionKey& key : keys) {
        bool uses = false;
        for (const auto& [slot, rash] : linesOf(of(parts, key))) {
            const QString kod = marks.ResursKod(slot);
            const QChar letter = letterOf(slot);
            if (slot.mid(1) == planted.mid(1) && letter.toUpper() == u'С') {
                uses = true;
                EXPECT_TRUE(letter.isLower()) << kod.toStdString();
            } else if (letter.toUpper() == u'С' && !TForm1UchetResurs::KeepsMark(kod)) {
                EXPECT_EQ(letter.isUpper(), rashOf(rash) > 1e-9L && priced(slot))
                    << kod.toStdString() << " in " << TForm1KodNormativa(*form).MakeKodNormativa(key).toStdString();
                accounted += letter.isUpper();
            }
        }
        withPlanted += uses;
        if (!uses)
            without.push_back(key);
    }
    EXPECT_GT(withPlanted, 0);
    EXPECT_GT(accounted, withPlanted);
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(checks.FindLists[1].Items.size(), size_t(readFile(state.ProtocolFile()).count("\r\n")))
        << "a grid entry a line";

    // Base-price mode leaves the fields of the current-price regions.
    const auto pricesAfter = records(schema::TableId::ZPozE);
    int fields51 = 0;
    for (const PositionKey& key : keys) {
        const std::vector<Record> before = of(pricesBefore, key), after = of(pricesAfter, key);
        ASSERT_EQ(after.size(), before.size());
        for (size_t r = 0; r < before.size(); ++r)
            for (size_t i = 0; i < before[r].size(); ++i)
                if (before[r][i].first.endsWith(u"_R51")) {
                    ++fields51;
                    EXPECT_EQ(after[r][i].second, before[r][i].second) << before[r][i].first.toStdString();
                }
    }
    EXPECT_GT(fields51, 0);

    // The card of every rate without the material: the calculated row is the stored one.
    EXPECT_EQ(cardDisagrees(without), QStringList());
}

// The run that reads each resource's prices once equals the serial order's:
// every file byte for byte and the protocol, with and without the forced
// opening, whole and cancelled at the same position.
TEST_F(OpenCloseSbornikRun, PricesReadOnceARunWriteTheReferencePathsBytes)
{
    setRayon(QStringLiteral("01"));
    const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(0);
    ASSERT_GT(keys.size(), 3u);
    QByteArray planted;
    plantMaterial(keys, planted);
    ASSERT_FALSE(HasFatalFailure());
    TForm1OpenCloseSbornik::Koefs ones;
    ones.fill(1.0L);
    for (const bool prinudit : {true, false})
        for (const qint64 cancelAt : {qint64(-1), qint64(keys.size() / 2)}) {
            SCOPED_TRACE(std::to_string(prinudit) + " " + std::to_string(cancelAt));
            TForm1OpenCloseSbornik::Params p;
            p.PrinuditOtkrSbor = prinudit;
            EXPECT_FALSE(expectBothPathsAlike(keys, p, {}, ones, cancelAt).isEmpty());
        }
}

// Every unit rate of the base closed or opened in every region of each mode:
// the run that reads a rate once for all regions, prices it on worker
// threads and writes each price row once, and the opening that clears a
// row's regions with one post, write the bytes of the serial order's, the
// same protocol included; with and without the forced opening,
// on no, some and every thread, whole and cancelled at the same position.
// One rate of the scope prices another as a resource: it is read again in
// its turn, once the rates before it are written.
TEST_F(OpenCloseSbornikRun, AllRatesInEveryRegionWriteTheReferencePathsBytes)
{
    RegionState& regions = PartOf<RegionState>(*form);
    std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
    ASSERT_GT(keys.size(), 3u);
    // The first rate from the middle on with a free slot uses the first.
    size_t user = keys.size() / 2;
    while (user < keys.size() && !plantedRateAsResource(keys.front(), keys[user]))
        ++user;
    ASSERT_LT(user, keys.size()) << "a free slot in a later rate's resource part";
    keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
    struct Case {
        const char* rayon;
        bool closing;
        bool prinudit;
        bool invert;
        long double koef;
        int threads;
        bool cancel;
    };
    const Case cases[] = {
        {"01", true, true, false, 1.0L, -1, false},  {"01", true, false, false, 1.0L, 2, false},
        {"01", true, true, false, 1.0L, 0, true},    {"01", true, false, false, 1.0L, -1, true},
        {"51", true, true, false, 1.2L, -1, false},  {"51", true, false, false, 1.2L, 3, true},
        {"01", false, true, false, 1.0L, -1, false}, {"01", false, true, true, 1.0L, -1, true},
        {"51", false, true, false, 1.0L, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rayon) + (c.closing ? " closing" : " opening") + " forced " +
                     std::to_string(c.prinudit) + " inverted " + std::to_string(c.invert) + " threads " +
                     std::to_string(c.threads) + " cancel " + std::to_string(c.cancel));
        setRayon(QString::fromLatin1(c.rayon));
        std::vector<RegionState::sRayon> chosen;
        if (!regions.CurRayon.RAYON_BASE.trimmed().isEmpty())
            for (const RegionState::sRayon& r : TForm1Rayon(*form).GetRayonList())
                if (!r.RAYON_BASE.trimmed().isEmpty())
                    chosen.push_back(r);
        TForm1OpenCloseSbornik::Koefs koefs;
        koefs.fill(c.koef);
        TForm1OpenCloseSbornik::Params p;
        p.closing = c.closing;
        p.NumberSbornik = 1;
        p.PrinuditOtkrSbor = c.prinudit;
        p.InvertOtkrResurs = c.invert;
        p.threads = c.threads;
        expectBothPathsAlike(keys, p, chosen, koefs, c.cancel ? qint64(keys.size() / 2) : -1);
    }
    // An enlarged rate and an ordinary one alone, each priced in parts on
    // several threads.
    setRayon(QStringLiteral("01"));
    TForm1OpenCloseSbornik::Koefs ones;
    ones.fill(1.0L);
    TForm1OpenCloseSbornik::Params p;
    p.NumberSbornik = 2;
    p.threads = 4;
    const auto enlarged = std::find_if(keys.begin(), keys.end(),
                                       [](const PositionKey& k) { return CodePage::fromOem(k.tip).toUpper() == u"У"; });
    ASSERT_NE(enlarged, keys.end());
    for (const PositionKey& key : {keys.front(), *enlarged}) {
        SCOPED_TRACE(CodePage::fromOem(key.tip).toStdString());
        expectBothPathsAlike({key}, p, {}, ones);
    }
}

// Two current-price regions on one base region, each with prices of its
// own, and a third on another: the base region is read once for the two,
// and the run writes the serial order's bytes, the enlarged rates among
// them.
TEST_F(OpenCloseSbornikRun, CurrentPriceRegionsSharingABaseRegionWriteTheReferencePathsBytes)
{
    expectSharedBaseRegionAlike();
}

class OpenCloseSbornikOnBaseM : public OpenCloseSbornikRun {
protected:
    char baseKind() const override { return 'M'; }
};

// The same on base M, whose rates take their lines' prices in the base
// region too.
TEST_F(OpenCloseSbornikOnBaseM, CurrentPriceRegionsSharingABaseRegionWriteTheReferencePathsBytes)
{
    expectSharedBaseRegionAlike();
}

// A rate of the scope priced as a resource by rates before it and after
// it: those before read it as it was, those after once its closing wrote it,
// and the run writes the serial order's bytes on no, some and every thread.
TEST_F(OpenCloseSbornikRun, ARatePricedByRatesOnBothSidesWritesTheReferencePathsBytes)
{
    std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
    ASSERT_GT(keys.size(), 6u);
    const size_t mid = keys.size() / 2;
    const PositionKey rate = keys[mid];
    // Two users with a free slot on each side.
    int before = 0, after = 0;
    for (size_t user = 0; user < mid && before < 2; ++user)
        before += plantedRateAsResource(rate, keys[user]);
    for (size_t user = keys.size() - 1; user > mid && after < 2; --user)
        after += plantedRateAsResource(rate, keys[user]);
    ASSERT_EQ(before, 2);
    ASSERT_EQ(after, 2);
    keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
    ASSERT_EQ(keys[mid], rate);
    setRayon(QStringLiteral("01"));
    TForm1OpenCloseSbornik::Koefs koefs;
    koefs.fill(1.3L);
    for (const int threads : {-1, 0, 2}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        TForm1OpenCloseSbornik::Params p;
        p.NumberSbornik = 1;
        p.threads = threads;
        expectBothPathsAlike(keys, p, {}, koefs);
    }
}

// Every unit rate closed on the window thread alone, on one worker and on
// eight, in a base-price region and in the current-price regions: the three
// runs leave every file of the base byte for byte alike, the protocol too,
// and unlike the files before.
TEST_F(OpenCloseSbornikRun, ClosingOnNoOneAndEightThreadsWritesTheSameFiles)
{
    const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
    ASSERT_GT(keys.size(), 8u * 4u) << "more rates than eight threads read ahead";
    MainWindowState& state = PartOf<MainWindowState>(*form);
    TForm1OpenCloseSbornik::Koefs koefs;
    koefs.fill(1.0L);
    for (const char* rayon : {"01", "51"}) {
        SCOPED_TRACE(rayon);
        const std::vector<RegionState::sRayon> chosen = setRayonChoosing(QString::fromLatin1(rayon));
        const FileBytes before = files();
        std::vector<FileBytes> after;
        std::vector<QByteArray> protocol;
        for (const int threads : {0, 1, 8}) {
            TForm1OpenCloseSbornik::Params p;
            p.NumberSbornik = 1;
            p.threads = threads;
            EXPECT_EQ(TForm1OpenCloseSbornik(*form, view).CalcZakrNormaForRayons(keys, p, chosen, koefs, protocols),
                      Outcome::Done);
            after.push_back(files());
            protocol.push_back(readFile(state.ProtocolFile()));
            undo->UndoItem1Click();
            ASSERT_TRUE(files() == before) << differ(files(), before);
        }
        EXPECT_NE(after[0], before);
        for (size_t i = 1; i < after.size(); ++i) {
            EXPECT_TRUE(after[i] == after[0]) << "threads run " << i << ": " << differ(after[i], after[0]);
            EXPECT_EQ(protocol[i], protocol[0]) << "threads run " << i;
        }
    }
}

// With the resource book naming the lines of only every second rate, the
// run makes the other rates' rows once a run and writes the serial order's
// bytes on no, one and eight threads, in a base-price region and in the
// current-price regions.
TEST_F(OpenCloseSbornikRun, RatesTheResourceBookNamesAndRatesItDoesNotWriteTheReferencePathsBytes)
{
    const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
    ASSERT_GT(keys.size(), 8u * 4u);
    ASSERT_GT(dropResourceBookRowsOfEverySecond(keys), 0);
    TForm1OpenCloseSbornik::Koefs koefs;
    koefs.fill(1.0L);
    for (const char* rayon : {"01", "51"}) {
        const std::vector<RegionState::sRayon> chosen = setRayonChoosing(QString::fromLatin1(rayon));
        for (const int threads : {0, 1, 8}) {
            SCOPED_TRACE(std::string(rayon) + " threads " + std::to_string(threads));
            TForm1OpenCloseSbornik::Params p;
            p.NumberSbornik = 1;
            p.threads = threads;
            expectBothPathsAlike(keys, p, chosen, koefs);
        }
    }
}

class OpenCloseSbornikOnBase4 : public OpenCloseSbornikRun {
protected:
    char baseKind() const override { return '4'; }
};

// Base "4" gathers each rate region by region (its resources take zone
// prices). In its current-price regions, once their closed prices are
// cleared, the fast run writes the serial order's bytes both ways, on no
// and several threads, whole and cancelled at the same position.
TEST_F(OpenCloseSbornikOnBase4, RatesGatheredRegionByRegionWriteTheReferencePathsBytes)
{
    const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(1);
    ASSERT_GT(keys.size(), 3u);
    std::vector<RegionState::sRayon> chosen;
    for (const RegionState::sRayon& r : TForm1Rayon(*form).GetRayonList())
        if (!r.RAYON_BASE.trimmed().isEmpty())
            chosen.push_back(r);
    ASSERT_GE(chosen.size(), 2u);
    setRayon(chosen.front().RAYON.trimmed());
    TForm1OpenCloseSbornik::Koefs ones;
    ones.fill(1.0L);
    TForm1OpenCloseSbornik::Params open;
    open.closing = false;
    open.NumberSbornik = 1;
    const FileBytes stored = files();
    ASSERT_EQ(TForm1OpenCloseSbornik(*form, view).CalcZakrNormaForRayons(keys, open, chosen, ones, protocols),
              Outcome::Done);
    ASSERT_NE(files(), stored) << "the closed prices cleared";
    const struct {
        bool closing;
        int threads;
        bool cancel;
    } cases[] = {{true, -1, false}, {true, 0, false}, {true, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.closing ? "closing" : "opening") + " threads " + std::to_string(c.threads) +
                     " cancel " + std::to_string(c.cancel));
        TForm1OpenCloseSbornik::Params p;
        p.closing = c.closing;
        p.NumberSbornik = 1;
        p.threads = c.threads;
        expectBothPathsAlike(keys, p, chosen, ones, c.cancel ? qint64(keys.size() / 2) : -1);
    }
}

// Every unit rate, enlarged ones included, closed again: the limits are
// updated in their records and no byte changes. The overhead amounts the
// closing writes are not read back by its pricing.
TEST_F(OpenCloseSbornikRun, RatesClosedAgainChangeNoByteAndKeepTheirLimitRecords)
{
    setRayon(QStringLiteral("01"));
    const auto limits = [](const FileBytes& bytes) {
        for (const auto& [path, content] : bytes)
            if (QFileInfo(path).fileName().compare(u"Limit.dbf", Qt::CaseInsensitive) == 0)
                return content;
        return QByteArray();
    };
    const auto enlarged = records(schema::TableId::ZPozU);
    ASSERT_FALSE(enlarged.empty());
    const FileBytes before = files();
    ASSERT_EQ(run(true, 1), Outcome::Done);
    const FileBytes closed = files();
    ASSERT_FALSE(limits(closed).isEmpty());
    EXPECT_NE(limits(closed), limits(before));
    EXPECT_NE(records(schema::TableId::ZPozU), enlarged);
    // The price rows keep their bytes: none is written again.
    std::map<QString, QDateTime> written;
    for (const auto& [path, content] : closed)
        if (QFileInfo(path).fileName().startsWith(u"z_poz_", Qt::CaseInsensitive))
            written[path] = QFileInfo(path).lastModified();
    ASSERT_EQ(run(true, 1), Outcome::Done);
    const FileBytes again = files();
    EXPECT_EQ(limits(again).size(), limits(closed).size()) << "no record appended";
    EXPECT_TRUE(again == closed) << differ(closed, again);
    for (const auto& [path, time] : written)
        EXPECT_EQ(QFileInfo(path).lastModified(), time) << path.toStdString();
}

TEST_F(OpenCloseSbornikRun, CurrentPriceRegionAsksTheCoefficientsAgainUntilANumber)
{
    CalcState& calc = PartOf<CalcState>(*form);
    RegionState& regions = PartOf<RegionState>(*form);
    setRayon(QStringLiteral("51"));
    ASSERT_FALSE(regions.CurRayon.RAYON_BASE.trimmed().isEmpty());
    calc.CalcParams.NCS = true;
    calc.CalcParams.NotCalcC4 = false;
    ui.inputs.expect(QStringLiteral("1,2")); // limits
    ui.inputs.expect(QStringLiteral("x"));   // ПНР, not a number
    ui.inputs.expect(QStringLiteral(""));    // nor this
    ui.inputs.expect(QStringLiteral("1e3")); // nor this
    ui.inputs.expect(QStringLiteral("1,5")); // ПНР
    ui.inputs.expect(QStringLiteral("0"));   // ЗПМ
    ui.messages.expect(QStringLiteral("Значение \"x\" поля Коэффициент к ПНР не является числом"));
    ui.messages.expect(QStringLiteral("Не задано значение поля Коэффициент к ПНР"));
    ui.messages.expect(QStringLiteral("Значение \"1e3\" поля Коэффициент к ПНР не является числом"));
    ASSERT_EQ(run(true, 0, [this] { answerChooser(true); }), Outcome::Done);
    EXPECT_EQ(ui.inputs.asked(), (QStringList{QStringLiteral("Ввод значения|Коэффициент к лимитированным затратам:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ПНР:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ПНР:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ПНР:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ПНР:"),
                                              QStringLiteral("Ввод значения|Коэффициент к ЗПМ:")}));
    const auto stored = [this](const char* section, const char* key) {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        QString v;
        WIniFile().ReadString(state.IniFileName, QString::fromLatin1(section), QString::fromLatin1(key), v);
        return v;
    };
    EXPECT_EQ(stored("MTSN_Ukrup", "IndexLimitZTR"), QStringLiteral("1.2"));
    EXPECT_EQ(stored("GESN_Ukrup", "IndexPNR"), QStringLiteral("1.5"));
    EXPECT_EQ(stored("GESN_Ukrup", "IndexC4"), QStringLiteral("0")) << "0 typed stays 0";
    EXPECT_EQ(regions.CurRayon.RAYON.trimmed(), QStringLiteral("51"));
}

TEST_F(OpenCloseSbornikRun, ACancelledPromptOrDialogWritesNoBaseFile)
{
    CalcState& calc = PartOf<CalcState>(*form);
    const FileBytes before = files();
    answerParams(0, false);
    CalculationDialogs port(*form, nullptr, dialogs);
    EXPECT_EQ(TForm1OpenCloseSbornik(*form, view).OpenCloseSbornik(true, port, protocols), Outcome::NotRun);

    setRayon(QStringLiteral("51"));
    calc.CalcParams.NCS = false;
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
    const auto closedPrices = records(schema::TableId::ZPozE);
    ASSERT_EQ(run(false), Outcome::Done);
    end(QStringLiteral("Открытие текущего сборника завершено."));
    EXPECT_NE(files(), closed);
    const FileBytes opened = files();

    // Every region's closed prices emptied, nothing else of the row changed;
    // the resources not accounted.
    static const QRegularExpression kCleared(QStringLiteral("^((C[2-5]|C5PR)(_R.+)?|(NR|SP)_R.+)$"));
    const auto openedPrices = records(schema::TableId::ZPozE);
    const auto parts = records(schema::TableId::RPozC);
    TForm1UchetResurs marks(*form);
    int cleared = 0;
    for (const PositionKey& key : TForm1OpenCloseSbornik(*form, view).ScopeKeys(0)) {
        SCOPED_TRACE(TForm1KodNormativa(*form).MakeKodNormativa(key).toStdString());
        const std::vector<Record> before = of(closedPrices, key), after = of(openedPrices, key);
        ASSERT_EQ(after.size(), before.size());
        for (size_t r = 0; r < after.size(); ++r)
            for (size_t i = 0; i < after[r].size(); ++i) {
                const QByteArray& bytes = after[r][i].second;
                if (kCleared.match(after[r][i].first).hasMatch()) {
                    const QByteArray set = bytes.trimmed();
                    EXPECT_TRUE(!set.isEmpty() && set.count('\x11') == set.size()) << after[r][i].first.toStdString();
                    cleared += before[r][i].second != bytes;
                } else {
                    EXPECT_EQ(bytes, before[r][i].second) << after[r][i].first.toStdString();
                }
            }
        for (const QByteArray& slot : slotsOf(of(parts, key))) {
            const QString kod = marks.ResursKod(slot);
            if (QStringLiteral("зсхнп").contains(letterOf(slot).toLower()) && !TForm1UchetResurs::KeepsMark(kod)) {
                EXPECT_TRUE(letterOf(slot).isLower()) << kod.toStdString();
            }
        }
    }
    EXPECT_GT(cleared, 0);
    ASSERT_EQ(run(false), Outcome::Done);
    EXPECT_EQ(files(), opened) << "opening again changes no byte";
    undo->UndoItem1Click();
    EXPECT_EQ(files(), closed);
}

TEST_F(OpenCloseSbornikRun, AllCollectionsAskNoCoefficientAndStoreTheRoundingVariant)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    RegionState& regions = PartOf<RegionState>(*form);
    const QString nbIni = state.Base.BaseFile(u"nb.ini").str();
    const auto variant = [&nbIni] {
        int v = -1;
        WIniFile().ReadInteger(nbIni, QStringLiteral("Calculation"), QStringLiteral("VariantOkruglZakrNorma"), v);
        return v;
    };
    setRayon(QStringLiteral("51"));
    calc.CalcParams.NCS = true;
    calc.CalcParams.VariantCalc_OkruglCenaResurs = 2;
    ASSERT_EQ(run(false, 1, [this] { answerChooser(true); }), Outcome::Done);
    EXPECT_TRUE(ui.inputs.asked().isEmpty());
    end(QStringLiteral("Открытие сборников завершено."));
    EXPECT_EQ(variant(), 1) << "opening stores 1";
    EXPECT_EQ(regions.CurRayon.RAYON.trimmed(), QStringLiteral("51"));
}

TEST_F(OpenCloseSbornikRun, CancelHalfWayKeepsAPrefixAndSaysInterrupted)
{
    setRayon(QStringLiteral("01"));
    const FileBytes before = files();
    const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(*form, view).ScopeKeys(0);
    ASSERT_GT(keys.size(), 3u);
    const auto ratesBefore = rates();
    ASSERT_EQ(run(true), Outcome::Done);
    const FileBytes all = files();
    const auto ratesAll = rates();
    undo->UndoItem1Click();
    ASSERT_EQ(files(), before);

    ui.progress.cancelNextAt(qint64(keys.size() / 2));
    ASSERT_EQ(run(true), Outcome::Canceled);
    EXPECT_TRUE(ui.messages.texts().contains(QStringLiteral("Выполнение команды прервано.")));
    const FileBytes half = files();
    EXPECT_NE(half, before);
    EXPECT_NE(half, all);
    // The positions before the cancel closed, the rest untouched.
    const auto rowsNow = rates();
    size_t closedPrefix = 0;
    while (closedPrefix < keys.size() && of(rowsNow, keys[closedPrefix]) == of(ratesAll, keys[closedPrefix]))
        ++closedPrefix;
    EXPECT_GT(closedPrefix, keys.size() / 2);
    EXPECT_LT(closedPrefix, keys.size());
    for (size_t i = closedPrefix; i < keys.size(); ++i)
        EXPECT_TRUE(of(rowsNow, keys[i]) == of(ratesBefore, keys[i]))
            << TForm1KodNormativa(*form).MakeKodNormativa(keys[i]).toStdString();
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
