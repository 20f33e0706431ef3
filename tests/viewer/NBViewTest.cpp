// The viewer of further bases over demo bases M and 4 while demo base G is
// open: the choosers on lent records, the card and resource part, the search
// by code with its history, the copy into G and the way to a code in G.
// Expected codes, names and kinds come from the generators' plans; prices from
// a reader of the viewed base of the test's own, summed here by hand.
#include "viewer/TNBView.h"

#include "basefiles/TForm1Texts.h"
#include "calculation/InstallCalculation.h"
#include "collections/SbornikDialogPort.h"
#include "contents/KnigaOglavlSettings.h"
#include "contents/TreeViewPort.h"
#include "contents/commands/OglavlDialogPort.h"
#include "copypaste/ClosedRates.h"
#include "copypaste/TForm1PasteNorma.h"
#include "core/FindKodHistory.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/PortTable.h"
#include "ground/SbornikState.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/ui/Feedback.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/RecordingNavigator.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using testing_support::DemoBaseFixture;

// Every member of the two records, as text.
QStringList recordTexts(const MainWindowState::stInstall& i, const RegionState::sRayon& r)
{
    return {i.InstalDbf,
            i.TipNB,
            i.PathNB,
            i.PathDop,
            i.NameNB,
            i.BAZ_,
            i.SubTypeNB,
            QString::number(i.RowBookmark),
            QString::number(i.Reserved),
            QString::number(i.KodRemontSbornik_GESN),
            QString::number(i.KodPerevozki2022),
            QString::number(i.KodAlter),
            QString::number(r.Row),
            r.RAYON,
            r.RAYON_X,
            r.POYAS,
            r.RAYON_BASE,
            r.Naim,
            r.KOD_RAYON,
            r.SRC_RAYON,
            r.PERIOD_W};
}

// Files below a folder with their bytes.
QMap<QString, QByteArray> bytesUnder(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            out.insert(f, file.readAll());
    }
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (auto [name, bytes] : bytesUnder(dir.filePath(d)).asKeyValueRange())
            out.insert(d + u'/' + name, bytes);
    return out;
}

class NBViewTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('4');
        plan4 = plan;
        make('M');
        planM = plan;
        make('G');
        openInRegion(u"01"_s, 'e');
        ASSERT_FALSE(HasFatalFailure());
        iniFile = part<MainWindowState>().GetIniFileName();
    }

    std::unique_ptr<TNBView> makeViewer(int number)
    {
        auto v = std::make_unique<TNBView>(*form, number);
        v->IniFile = iniFile;
        return v;
    }
    std::function<int()> baseChooser()
    {
        return [this] { return dialogs.runSelectNormBase(); };
    }
    // The viewer opened on a demo base in its region of a row.
    void openOn(TNBView& v, char kind, int rayonRow = 0)
    {
        chooseBase(u"DEMO_%1\\"_s.arg(QChar::fromLatin1(kind)));
        chooseRayon(rayonRow);
        ASSERT_TRUE(v.SelectNormBase(baseChooser(), dialogs));
        ASSERT_TRUE(v.IsNBOpen());
    }
    QStringList mainRecords() const
    {
        return recordTexts(part<MainWindowState>().Install, part<RegionState>().CurRayon);
    }
    // The first planned position the predicate takes.
    static const basegen::Position* first(const basegen::Plan& p,
                                          const std::function<bool(const basegen::Position&)>& takes)
    {
        for (const basegen::Position& pos : p.positions)
            if (takes(pos))
                return &pos;
        return nullptr;
    }
    static QString selectedCode(TNBView& v) { return v.SelectedKod(); }
    // The planned position of M of a code, whatever the case of its type letter.
    const basegen::Position* plannedM(const QString& code) const
    {
        return first(planM, [&](const auto& p) { return p.code.compare(code, Qt::CaseInsensitive) == 0; });
    }
    // The code with its last digit changed so that the plan has no such position.
    static QString absentIn(const basegen::Plan& p, const QString& code)
    {
        for (int n = 9; n >= 0; --n) {
            QString c = code;
            c.back() = QChar(u'0' + n);
            if (!first(p, [&](const auto& pos) { return pos.code.compare(c, Qt::CaseInsensitive) == 0; }))
                return c;
        }
        return {};
    }
    // Every table file of the open base, by path.
    testing_support::FileBytes files() const
    {
        testing_support::FileBytes out;
        QDirIterator it(part<MainWindowState>().Base.BaseFolder().str(), {u"*.dbf"_s, u"*.DBF"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                out[path] = f.readAll();
        }
        return out;
    }
    QString selectedNodeCode(TNBView& v) const { return v.KnigaID()->GetNodeKod(v.KnigaID()->Selected()); }

    basegen::Plan planM, plan4;
    QString iniFile;
};

TEST_F(NBViewTest, DeterminantNumbers)
{
    const std::pair<QString, int> cases[] = {{u"Б"_s, 0}, {u"В"_s, 1}, {u"К"_s, 9}, {u"Н"_s, 12}, {u"А"_s, -1}};
    for (const auto& [opred, number] : cases)
        EXPECT_EQ(TNBView::OpredNumber(opred), number) << opred.toStdString();
}

TEST_F(NBViewTest, EnteredCodes)
{
    const std::pair<QString, QString> cases[] = {
        {u"е1-1-1"_s, u"Е1-1-1"_s},
        {u"030101"_s, u"Х03-0101"_s},
        {u"030101-2"_s, u"Х03-0101-2"_s},
        {u"101-1234"_s, u"С101-1234"_s},
        {u"101-1234-5"_s, u"С101-1234-5"_s},
        {u"1-1 "_s, u"1-1"_s},
        {u""_s, u""_s},
    };
    for (const auto& [typed, entered] : cases)
        EXPECT_EQ(TNBView::EnteredKod(typed), entered) << typed.toStdString();
}

// Each outcome of the two choosers: G's records are as before in every case;
// the viewer's are the chosen ones after a confirmed region, else those of
// the base its reader holds.
TEST_F(NBViewTest, ChooserOutcomesLeaveTheOpenBaseRecords)
{
    const QStringList g = mainRecords();
    auto v = makeViewer(1);
    const QStringList empty = recordTexts(v->Install, v->Rayon);

    // Cancel in the base chooser.
    dialogs.normBaseAnswers.append([] { return -1; });
    EXPECT_FALSE(v->SelectNormBase(baseChooser(), dialogs));
    EXPECT_EQ(mainRecords(), g);
    EXPECT_EQ(recordTexts(v->Install, v->Rayon), empty);

    // M taken, then "Отменить" in the region chooser: nothing held, the record is empty again.
    chooseBase(u"DEMO_M\\"_s);
    dialogs.rayonAnswers.append(testing_support::ScriptedDialogs::ChooserAnswer{-1, {}});
    EXPECT_FALSE(v->SelectNormBase(baseChooser(), dialogs));
    EXPECT_EQ(mainRecords(), g);
    EXPECT_EQ(recordTexts(v->Install, v->Rayon), empty);
    EXPECT_FALSE(v->IsNBOpen());

    // M, "Назад", then the base chooser again, on M.
    QString secondStart;
    chooseBase(u"DEMO_M\\"_s);
    dialogs.rayonAnswers.append(testing_support::ScriptedDialogs::ChooserAnswer{0, {}});
    dialogs.normBaseAnswers.append([&] {
        secondStart = part<MainWindowState>().Install.PathNB;
        return -1;
    });
    EXPECT_FALSE(v->SelectNormBase(baseChooser(), dialogs));
    EXPECT_TRUE(secondStart.endsWith(u"DEMO_M\\"_s, Qt::CaseInsensitive)) << secondStart.toStdString();
    EXPECT_EQ(mainRecords(), g);

    // 4 and its second region.
    chooseBase(u"DEMO_4\\"_s);
    chooseRayon(1);
    ASSERT_TRUE(v->SelectNormBase(baseChooser(), dialogs));
    EXPECT_EQ(mainRecords(), g);
    EXPECT_TRUE(v->IsNBOpen());
    EXPECT_TRUE(v->Install.PathNB.endsWith(u"DEMO_4\\"_s, Qt::CaseInsensitive));
    EXPECT_EQ(v->Install.TipNB.left(1), u"4"_s);
    ASSERT_GT(plan4.regions.size(), 1);
    EXPECT_EQ(v->Rayon.RAYON, plan4.regions[1].rayon);
    EXPECT_EQ(v->Rayon.Row, 1);
    const QStringList on4 = recordTexts(v->Install, v->Rayon);

    // The choosers start on the viewer's records.
    QStringList lent;
    dialogs.normBaseAnswers.append([&] {
        lent = mainRecords();
        return -1;
    });
    EXPECT_FALSE(v->SelectNormBase(baseChooser(), dialogs));
    EXPECT_EQ(lent, on4);
    EXPECT_EQ(mainRecords(), g);

    // M taken and its region cancelled while 4 is open: the record names 4 again.
    chooseBase(u"DEMO_M\\"_s);
    dialogs.rayonAnswers.append(testing_support::ScriptedDialogs::ChooserAnswer{-1, {}});
    EXPECT_FALSE(v->SelectNormBase(baseChooser(), dialogs));
    EXPECT_EQ(recordTexts(v->Install, v->Rayon), on4);
    EXPECT_EQ(mainRecords(), g);
    EXPECT_TRUE(v->IsNBOpen());

    // An error thrown by a chooser.
    dialogs.normBaseAnswers.append([this]() -> int {
        part<MainWindowState>().Install.PathNB = u"X:\\"_s;
        part<RegionState>().CurRayon.RAYON = u"99"_s;
        throw std::runtime_error("chooser");
    });
    EXPECT_THROW(v->SelectNormBase(baseChooser(), dialogs), std::runtime_error);
    EXPECT_EQ(mainRecords(), g);

    // The region chooser alone: "Назад" and "Отменить" keep the region, "Далее" takes the chosen one.
    dialogs.rayonAnswers.append(testing_support::ScriptedDialogs::ChooserAnswer{0, {}});
    EXPECT_TRUE(v->SelectRayon(dialogs));
    EXPECT_EQ(recordTexts(v->Install, v->Rayon), on4);
    dialogs.rayonAnswers.append(
        testing_support::ScriptedDialogs::ChooserAnswer{-1, [this] { part<RegionState>().CurRayon.RAYON = u"77"_s; }});
    EXPECT_FALSE(v->SelectRayon(dialogs));
    EXPECT_EQ(recordTexts(v->Install, v->Rayon), on4);
    EXPECT_EQ(mainRecords(), g);
    chooseRayon(0);
    EXPECT_TRUE(v->SelectRayon(dialogs));
    EXPECT_EQ(v->Rayon.RAYON, plan4.regions[0].rayon);
    EXPECT_EQ(mainRecords(), g);
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join(u',').toStdString();
}

// Two viewers at once on bases of two other kinds; G's window stays where it was.
TEST_F(NBViewTest, TwoViewersOnTwoKindsWhileGIsOpen)
{
    MainWindowState& state = part<MainWindowState>();
    const quint32 record = state.O_POZ_Table->RecNo();
    const QByteArray collection = part<SbornikState>().CurSbornik.TIP + part<SbornikState>().CurSbornik.SBOR;
    const QStringList g = mainRecords();
    auto one = makeViewer(1);
    auto two = makeViewer(2);
    openOn(*one, 'M');
    chooseBase(u"DEMO_4\\"_s);
    chooseRayon(0);
    ASSERT_TRUE(two->SelectNormBase(baseChooser(), dialogs));
    ASSERT_TRUE(two->IsNBOpen());
    EXPECT_EQ(TNBView::Caption(2), u"Просмотр нормативной базы №2"_s);
    EXPECT_TRUE(one->NBName().startsWith(u" НБ: Демонстрационная база МТСН. Район: "_s)) << one->NBName().toStdString();

    const basegen::Position* m = first(planM, [](const auto& p) { return p.role == basegen::Role::Norm; });
    const basegen::Position* f = first(plan4, [](const auto& p) { return p.role == basegen::Role::Norm; });
    ASSERT_TRUE(m && f);
    one->FindKod(m->code);
    two->FindKod(f->code);
    EXPECT_EQ(selectedCode(*one), m->code);
    EXPECT_EQ(selectedCode(*two), f->code);
    // Each tree names its own base's positions.
    EXPECT_TRUE(one->KnigaID()->GetSelectedNaim().contains(m->name)) << one->KnigaID()->GetSelectedNaim().toStdString();
    EXPECT_TRUE(two->KnigaID()->GetSelectedNaim().contains(f->name));

    EXPECT_EQ(mainRecords(), g);
    EXPECT_EQ(state.O_POZ_Table->RecNo(), record);
    EXPECT_EQ(part<SbornikState>().CurSbornik.TIP + part<SbornikState>().CurSbornik.SBOR, collection);
}

TEST_F(NBViewTest, ABaseWithoutContentsGivesItsWarningAndAnEmptyWindow)
{
    const QString copy = root + u"/NB/NOKNIGA"_s;
    ASSERT_TRUE(QDir().mkpath(copy + u"/ZEN"_s));
    const QString m = root + u"/NB/DEMO_M"_s;
    for (const QString& f : QDir(m).entryList(QDir::Files))
        QFile::copy(m + u'/' + f, copy + u'/' + f);
    for (const QString& f : QDir(m + u"/ZEN"_s).entryList(QDir::Files))
        if (!f.startsWith(u"n_tabl"_s, Qt::CaseInsensitive))
            QFile::copy(m + u"/ZEN/"_s + f, copy + u"/ZEN/"_s + f);
    auto v = makeViewer(1);
    chooseBase(u"DEMO_M\\"_s);
    dialogs.normBaseAnswers.last() = [this, chosen = dialogs.normBaseAnswers.last()] {
        const int result = chosen();
        part<MainWindowState>().Install.PathNB.replace(u"DEMO_M"_s, u"NOKNIGA"_s);
        return result;
    };
    chooseRayon(0);
    ui.messages.expect(u"В выбранной нормативной базе нет оглавления!"_s);
    EXPECT_TRUE(v->SelectNormBase(baseChooser(), dialogs));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, u"Просмотр нормативной базы №1"_s);
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);
    EXPECT_FALSE(v->IsNBOpen());
    EXPECT_EQ(v->KnigaID(), nullptr);
    EXPECT_EQ(v->ReadCard(), TNBView::Card());
    EXPECT_TRUE(v->ReadResursy({}).empty());
    EXPECT_TRUE(v->SelectedKod().isEmpty());
}

// The history page follows ZEN\r_zamena.dbf of the viewed base, which is never made there.
TEST_F(NBViewTest, TheHistoryPageOnlyWithTheBasesOwnHistory)
{
    const QString history = root + u"/NB/DEMO_M/ZEN/r_zamena.dbf"_s;
    const QString g = root + u"/NB/DEMO_G/ZEN/r_zamena.dbf"_s;
    ASSERT_TRUE(QFile::exists(g));
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        QFile::remove(history);
        if (present) {
            ASSERT_TRUE(QFile::copy(g, history));
        }
        auto v = makeViewer(1);
        openOn(*v, 'M');
        EXPECT_EQ(v->HasZamena, present);
        EXPECT_EQ(QFile::exists(history), present);
    }
}

// The card of five kinds of position of M in region 01, against a reader of
// the test's own and the plan.
TEST_F(NBViewTest, TheCardOfEachKindOfPosition)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    WNormBase reader(*form);
    reader.SetInstall(v->Install);
    reader.SetRayon(v->Rayon.RAYON, v->Rayon.RAYON_X, v->Rayon.POYAS, QString());
    ASSERT_TRUE(reader.Open());
    const auto money = [](long double x) { return x > 0 ? TForm1Texts::FloatToStr2(x) : QString(); };
    const auto plus = [](long double x) { return x > 0 ? x : 0; };

    using Take = std::function<bool(const basegen::Position&)>;
    const std::pair<const char*, Take> kinds[] = {
        {"unit rate", [](const auto& p) { return p.role == basegen::Role::Norm && !WResurs::IsKodU(p.code); }},
        {"у", [](const auto& p) { return WResurs::IsKodU(p.code); }},
        {"material", [](const auto& p) { return p.role == basegen::Role::Material; }},
        {"machine", [](const auto& p) { return p.role == basegen::Role::Machine; }},
        {"labour", [](const auto& p) { return p.role == basegen::Role::Worker; }},
    };
    for (const auto& [what, takes] : kinds) {
        SCOPED_TRACE(what);
        const basegen::Position* p = first(planM, takes);
        ASSERT_NE(p, nullptr);
        v->FindKod(p->code);
        ASSERT_EQ(selectedCode(*v), p->code);
        const TNBView::Card card = v->ReadCard();

        ASSERT_TRUE(reader.FindPoz(PositionKey::FromStored(p->key).value()));
        WNormBase::CenaArray c{};
        long double nr = 0, sp = 0;
        QString t1, t2, t3, t4;
        ASSERT_TRUE(reader.GetCenaPoz(c, nr, sp, t1, t2, t3, t4));
        const long double c1 =
            WResurs::IsKodU(p->code) ? plus(c[0]) : plus(c[1]) + plus(c[2]) + plus(c[4]) + plus(nr) + plus(sp);
        EXPECT_EQ(card.C[0], money(c1));
        for (size_t i = 1; i < 5; ++i)
            EXPECT_EQ(card.C[i], money(c[i])) << i;
        // An enlarged rate of an MTSN base has no direct cost of its own (its
        // closing leaves C1 blank); every other position has one.
        EXPECT_EQ(card.C[0].isEmpty(), QString::fromUtf8(what) == u"у");

        QString unit;
        for (const basegen::Unit& u : planM.units)
            if (u.code == p->kei)
                unit = u.name;
        EXPECT_EQ(card.EdIzm, u" Единица измерения: "_s + unit);
        const QChar opr = p->opr == ' ' ? QChar(u'Б') : QChar(CodePage::oemChar(uchar(p->opr)));
        EXPECT_EQ(card.Opred, u" Опред.: %1"_s.arg(TNBView::OpredNumber(QString(opr).toUpper())));
        EXPECT_TRUE(card.NumberInGroup.startsWith(u" № в гр.: "_s));
        EXPECT_EQ(card.NN.startsWith(u" № п/п: "_s), true);
        EXPECT_TRUE(card.AlterKod.startsWith(u"Альт. код: "_s));
        EXPECT_TRUE(card.UserName.startsWith(u"Редактор: "_s));
        EXPECT_TRUE(card.DateTime.startsWith(u"Дата: "_s));
    }
    // A table node has no card.
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    EXPECT_EQ(v->ReadCard(), TNBView::Card());
}

// The resource part as the reader gives it, then through the main window's
// order: a hidden kind drops its rows, the rest keep the reader's order.
TEST_F(NBViewTest, TheResourcePartFollowsTheResourceSettings)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.role == basegen::Role::Norm && p.resources > 2 && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    v->FindKod(norm->code);
    ASSERT_EQ(selectedCode(*v), norm->code);

    PositionRecords::stResursOrder off;
    const std::vector<TNBView::ResursRow> all = v->ReadResursy(off);
    ASSERT_EQ(int(all.size()), norm->resources);
    bool material = false;
    for (const TNBView::ResursRow& r : all) {
        // Every code is a planned position of M, with its planned name.
        const basegen::Position* res = plannedM(r[0]);
        ASSERT_NE(res, nullptr) << r[0].toStdString();
        EXPECT_TRUE(r[1].contains(res->name)) << r[1].toStdString();
        material = material || res->role == basegen::Role::Material;
        for (int price : {4, 5})
            EXPECT_TRUE(r[price].isEmpty() || r[price].toDouble() > 0);
    }
    ASSERT_TRUE(material);

    PositionRecords::stResursOrder noMaterials;
    noMaterials.Enabled = true;
    noMaterials.ShowMaterials = false;
    const std::vector<TNBView::ResursRow> shown = v->ReadResursy(noMaterials);
    std::vector<TNBView::ResursRow> expected;
    for (const TNBView::ResursRow& r : all)
        if (plannedM(r[0])->role != basegen::Role::Material)
            expected.push_back(r);
    std::vector<TNBView::ResursRow> sortedShown = shown, sortedExpected = expected;
    std::sort(sortedShown.begin(), sortedShown.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedShown, sortedExpected);
}

// The search table: codes as typed, absent, untrimmed, and not splitting.
TEST_F(NBViewTest, FindByCode)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const basegen::Position* norm = first(planM, [](const auto& p) { return p.role == basegen::Role::Norm; });
    const basegen::Position* machine = first(planM, [](const auto& p) { return p.role == basegen::Role::Machine; });
    ASSERT_TRUE(norm && machine);

    const struct {
        QString typed;
        QString selected; // the position's code; empty: a table node
    } cases[] = {
        {norm->code, norm->code},
        {norm->code.toLower(), norm->code},
        {u"  "_s + norm->code + u"  "_s, norm->code},
        {machine->code, machine->code},
        {absentIn(planM, norm->code), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        v->FindKod(c.typed);
        EXPECT_EQ(selectedCode(*v), c.selected);
        if (c.selected.isEmpty()) {
            ASSERT_NE(v->KnigaID()->Selected(), nullptr);
            EXPECT_TRUE(v->KnigaID()->IsSelectedTable()) << selectedNodeCode(*v).toStdString();
        }
    }
    // A code that does not split leaves the tree where it stands.
    v->FindKod(norm->code);
    const WKnigaID::Node* before = v->KnigaID()->Selected();
    v->FindKod(u"???"_s);
    EXPECT_EQ(v->KnigaID()->Selected(), before);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(NBViewTest, TheCodeHistoryIsSharedPerBaseType)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const QString section = u"FindNorma_"_s + v->Install.TipNB;
    for (int i = 1; i <= 21; ++i)
        v->SaveFindKodHistory(u"Е1-1-%1 "_s.arg(i));
    v->SaveFindKodHistory(u"Е1-1-21"_s);
    ASSERT_EQ(v->FindKodHistory().size(), 20);
    EXPECT_EQ(v->FindKodHistory().front(), u"Е1-1-21"_s);
    EXPECT_EQ(v->FindKodHistory().back(), u"Е1-1-2"_s);
    EXPECT_EQ(FindKodHistory::LoadFindKodHistory(iniFile, section), v->FindKodHistory());
    // A second viewer on a base of the same type starts with that history.
    auto two = makeViewer(2);
    chooseBase(u"DEMO_M\\"_s);
    chooseRayon(0);
    ASSERT_TRUE(two->SelectNormBase(baseChooser(), dialogs));
    EXPECT_EQ(two->FindKodHistory(), v->FindKodHistory());
}

// Ctrl+A: the viewed position pasted into G equals the same paste done
// directly, undo takes it back byte for byte, and M is untouched.
TEST_F(NBViewTest, CopyIntoTheOpenBase)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    copyPaste.UndoState.UndoRoot = root + u"/SM_R/RAB/NULL/UNDO_NB"_s;
    view.checked[u"UseUndoItem1"_s] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    InstallClosedRates(*world);

    auto v = makeViewer(1);
    openOn(*v, 'M');
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : planM.positions)
        if (p.role == basegen::Role::Norm && p.resources >= 3 && !WResurs::IsKodU(p.code) && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    const basegen::Position* gNorm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && !WResurs::IsKodU(p.code) && !gNorm)
            gNorm = &p;
    ASSERT_NE(gNorm, nullptr);
    const QString code = freeCode(gNorm->code);
    ASSERT_FALSE(code.isEmpty());
    ClGetKod::Parts parts;
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(code, 'G', false, parts));
    QStringList proposals;
    const TForm1PasteNorma::AskCode ask = [&](const QString& proposal, QString& kod, TForm1PasteNorma::Key& key) {
        proposals << proposal;
        kod = code;
        key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
        return true;
    };
    TForm1PasteNorma paste(*form, view, *controls, {*navigator, part<PortTable>().Get<ClosedRates>()});
    const auto pasteAsked = [&](const CopyPasteState::stCopyNorma& b) {
        return paste.PasteNormativ(b, true, false, ask);
    };

    const QString g = root + u"/NB/DEMO_G"_s;
    const QMap<QString, QByteArray> mBefore = bytesUnder(root + u"/NB/DEMO_M"_s);
    const testing_support::FileBytes before = files();

    // A table node copies nothing.
    v->FindKod(norm->code);
    const WKnigaID::Node* position = v->KnigaID()->Selected();
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    EXPECT_FALSE(v->CopyToCurrent(pasteAsked));
    EXPECT_TRUE(proposals.isEmpty());
    v->KnigaID()->Select(const_cast<WKnigaID::Node*>(position));

    ASSERT_TRUE(v->CopyToCurrent(pasteAsked));
    EXPECT_EQ(proposals, QStringList{norm->code});
    const testing_support::BaseSnapshot viewed = testing_support::BaseSnapshot::Take(g);
    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    EXPECT_EQ(files(), before);

    WNormBase direct(*form);
    direct.SetInstall(v->Install);
    direct.SetRayon(v->Rayon.RAYON, v->Rayon.RAYON_X, v->Rayon.POYAS, QString());
    ASSERT_TRUE(direct.Open());
    ASSERT_TRUE(direct.FindPoz(PositionKey::FromStored(norm->key).value()));
    ASSERT_TRUE(paste.PasteNormativ(direct.GetCopyNorma(), true, false, ask));
    const auto differences = testing_support::CompareSnapshots(viewed, testing_support::BaseSnapshot::Take(g));
    // The two pastes stamp the position with the clock of their own moment.
    QStringList named;
    for (const auto& d : differences)
        if (d.field != "DATETIME")
            named << d.table + u' ' + QString::fromLatin1(d.field);
    EXPECT_TRUE(named.isEmpty()) << named.join(u", "_s).toStdString();
    EXPECT_EQ(bytesUnder(root + u"/NB/DEMO_M"_s), mBefore);
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

// Shift+F6: the main window goes to the code from whatever collection it was in.
TEST_F(NBViewTest, GoToTheCodeInTheOpenBase)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const basegen::Position* norm = first(planM, [](const auto& p) { return p.role == basegen::Role::Norm; });
    v->FindKod(norm->code);
    testing_support::RecordingNavigator navigator;
    ASSERT_FALSE(part<SbornikState>().CurSbornik.TIP.isEmpty());
    v->GotoInTekNB(v->SelectedKod(), navigator);
    EXPECT_EQ(navigator.calls, QStringList{u"GotoKodInKniga "_s + norm->code});
    EXPECT_TRUE(part<SbornikState>().CurSbornik.TIP.isEmpty());
    navigator.calls.clear();
    v->GotoInTekNB(u"  "_s, navigator);
    EXPECT_TRUE(navigator.calls.isEmpty());
}

} // namespace

// ---- the pages and the ways about the tree ----

namespace {

// A number as the extra-parameters page shows it, worked independently: seven
// decimals, trailing zeros cut down to two.
QString sevenDecimals(long double x)
{
    QString t = QString::number(double(x), 'f', 7);
    while (t.endsWith(u'0') && t.size() - t.indexOf(u'.') - 1 > 2)
        t.chop(1);
    return t;
}
QString numberAbove0(long double x)
{
    return x > 0 ? sevenDecimals(x) : QString();
}
QString moneyAbove0(long double x)
{
    return x > 0 ? TForm1Texts::FloatToStr2(x) : QString();
}
QStringList labels(const std::vector<std::array<QString, 2>>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r[0];
    return out;
}

// The contents chooser: what the main window's records held while it ran, and its answer.
struct RecordingSbornikChooser : SbornikDialogPort {
    explicit RecordingSbornikChooser(TForm1& f) : form(f) {}
    int runSelectSbornik() override { return -1; }
    int runSelectSbornikID(bool&) override { return -1; }
    bool runSelectOglavlNode(QByteArray& id) override
    {
        ++runs;
        pathDuringRun = PartOf<MainWindowState>(form).Install.PathNB;
        startID = PartOf<SbornikState>(form).CurSbornik.ID;
        PartOf<SbornikState>(form).CurSbornik.ID = CodePage::fromOem(answer);
        id = answer;
        return !answer.isEmpty();
    }
    TForm1& form;
    QByteArray answer; // empty: cancelled
    int runs = 0;
    QString pathDuringRun, startID;
};

struct ScriptedFind : OglavlDialogPort {
    struct Call {
        QString text;
        char vid;
        bool continueAllowed;
    };
    std::vector<Call> calls;
    QList<std::tuple<int, QString, char>> answers; // result, text, scope
    bool runFilterSettings(const QString&, const QString&, bool&, KnigaFilterSettings&) override { return false; }
    int runFindInOglavlenie(QString& text, char& vid, bool continueAllowed) override
    {
        calls.push_back({text, vid, continueAllowed});
        if (answers.isEmpty())
            return 2;
        const auto [result, t, v] = answers.takeFirst();
        text = t;
        vid = v;
        return result;
    }
    bool runModifOglav(ModifOglavSettings&, const QString&) override { return false; }
    bool runSortNodeByCode(const QString&, bool&, bool&) override { return false; }
    int runSelectOglavlenie(bool, bool&) override { return -1; }
    bool runSelectEdIzm(const QString&, QByteArray&, QString&) override { return false; }
    bool editOglavlParameters(WKnigaID&) override { return false; }
    bool editTable(const QByteArray&, const QByteArray&, const QByteArray&, QString&, QString&) override
    {
        return false;
    }
};

// The bases made with a replacement history of a few records a norm.
class NBViewPagesTest : public NBViewTest {
protected:
    NBViewPagesTest() { options.zamenaHistory = -1; }

    std::unique_ptr<WNormBase> readerOf(const TNBView& v)
    {
        auto r = std::make_unique<WNormBase>(*form);
        r->SetInstall(v.Install);
        r->SetRayon(v.Rayon.RAYON, v.Rayon.RAYON_X, v.Rayon.POYAS, QString());
        EXPECT_TRUE(r->Open());
        return r;
    }
    QByteArray selectedID(TNBView& v) const { return v.KnigaID()->GetSelectedID().trimmed(); }
};

} // namespace

TEST(NBViewFormats, MoneyAndNumberTexts)
{
    const struct {
        long double value;
        const char* number;
        const char* always;
    } cases[] = {
        {0, "", ""},
        {-1, "", "-1.00"},
        {2.5L, "2.50", "2.50"},
        {12.3456789L, "12.3456789", "12.3456789"},
        {0.12345678L, "0.1234568", "0.1234568"},
        {3, "3.00", "3.00"},
        {1.5L, "1.50", "1.50"},
        {-2.25L, "", "-2.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.value));
        EXPECT_EQ(TNBView::NumberText(c.value), QString::fromLatin1(c.number));
        EXPECT_EQ(TNBView::NumberAlwaysText(c.value), QString::fromLatin1(c.always));
    }
    // FloatToStr2 of a value above 0, else nothing.
    EXPECT_EQ(TNBView::MoneyText(0), QString());
    EXPECT_EQ(TNBView::MoneyText(-5), QString());
    EXPECT_EQ(TNBView::MoneyText(12.5L), u"12.50"_s);
}

// Each kind of position of M (and a machine of G) against a reader of the
// test's own and the plan, in the page's formats; a table node empties it.
TEST_F(NBViewPagesTest, TheExtraParametersOfEachKind)
{
    for (const char kind : {'M', 'G'}) {
        SCOPED_TRACE(kind);
        auto v = makeViewer(1);
        openOn(*v, kind);
        const basegen::Plan& p = kind == 'M' ? planM : plan;
        auto reader = readerOf(*v);
        const auto unit = [&](const QString& kei) { return reader->GetEdIzm(CodePage::toOem(kei)); };
        const auto read = [&](const basegen::Position& pos) {
            EXPECT_TRUE(reader->FindPoz(PositionKey::FromStored(pos.key).value()));
            return reader->GetNormativ();
        };
        const auto find = [&](basegen::Role role) {
            const basegen::Position* pos = first(p, [role](const auto& x) { return x.role == role; });
            EXPECT_NE(pos, nullptr);
            v->FindKod(pos->code);
            EXPECT_EQ(selectedCode(*v), pos->code);
            return pos;
        };
        EXPECT_EQ(v->FuelCostHeader(), u"Затраты, руб."_s);

        // A machine: ten rows, and the fuel grid.
        {
            const basegen::Position* pos = find(basegen::Role::Machine);
            const auto n = read(*pos);
            WNormBase::CenaArray c{};
            long double nr, sp;
            QString t1, t2, t3, t4;
            reader->GetCenaPoz(c, nr, sp, t1, t2, t3, t4);
            const TNBView::DopParams page = v->ReadDopParams();
            const auto& m = n.Mashine;
            const std::vector<std::array<QString, 2>> rows = {
                {u"Кол-во машинистов"_s, numberAbove0(c[WNormBase::kTrud4])},
                {u"Амортизация"_s, moneyAbove0(m.AMORT_X)},
                {u"Ремонт и ТО"_s, moneyAbove0(m.RTO_X)},
                {u"Замена БЧ"_s, moneyAbove0(m.ZAMENA_X)},
                {u"Смаз. материалы"_s, moneyAbove0(m.SMAZKA_X)},
                {u"Перебазировка"_s, moneyAbove0(m.ZPB_X)},
                {u"НР"_s, moneyAbove0(m.NR_X)},
                {u"СП"_s, moneyAbove0(m.SP_X)},
                {u"% НР"_s, moneyAbove0(m.NR_PRC_X)},
                {u"% СП"_s, moneyAbove0(m.SP_PRC_X)}};
            EXPECT_EQ(page.Rows, rows);
            EXPECT_TRUE(page.ShowFuel);
            ASSERT_EQ(page.Fuel.size(), 5u);
            const QString fuelLabels[] = {u"Бензин"_s, u"Диз. топливо"_s, u"Электроэнергия"_s, u"Сжатый воздух"_s,
                                          u"Гидр. жидкость"_s};
            const WNormBase::stNormativ::stMashine::stEnergy* e[] = {&m.BENZ, &m.DT, &m.ELECT, &m.AIR, &m.HYDRA};
            for (size_t i = 0; i < 5; ++i) {
                long double rash = e[i]->RASH;
                if (kind == 'M' && i == 2) {
                    // The energy text of the price row read as a number, a comma as the point.
                    QString energ = reader->GetMTSN().ENERG.trimmed().replace(u',', u'.');
                    qsizetype end = 0;
                    while (end < energ.size() && (energ[end].isDigit() || energ[end] == u'.' || energ[end] == u'-'))
                        ++end;
                    rash = energ.left(end).toDouble();
                }
                const std::array<QString, 5> row = {fuelLabels[i], e[i]->KOD,
                                                    rash == 0 ? QString() : sevenDecimals(rash), unit(e[i]->KEI),
                                                    moneyAbove0(e[i]->X)};
                EXPECT_EQ(page.Fuel[i], row) << i;
            }
        }
        if (kind == 'G')
            continue;

        // Labour: one row, the plan's tariff coefficient.
        {
            const basegen::Position* pos = find(basegen::Role::Worker);
            const TNBView::DopParams page = v->ReadDopParams();
            ASSERT_EQ(page.Rows.size(), 1u);
            EXPECT_EQ(page.Rows[0][0], u"Тарифный коэффициент"_s);
            EXPECT_EQ(page.Rows[0][1], numberAbove0(read(*pos).ZatratyTruda.K2_R));
            EXPECT_FALSE(page.ShowFuel);
            EXPECT_TRUE(page.Fuel.empty());
        }
        // A material: sixteen rows; class, percents, mass and its unit from the plan.
        {
            const basegen::Position* pos = nullptr;
            for (const basegen::Position& x : p.positions)
                if (!pos && x.role == basegen::Role::Material && x.transport > 0 && !x.massBrutto.isEmpty())
                    pos = &x;
            ASSERT_NE(pos, nullptr);
            v->FindKod(pos->code);
            ASSERT_EQ(selectedCode(*v), pos->code);
            const auto n = read(*pos);
            const TNBView::DopParams page = v->ReadDopParams();
            const QStringList material = {u"Класс груза"_s,
                                          u"Транспортные расходы"_s,
                                          u"% транспортных расходов"_s,
                                          u"Заготовительно-складские расходы"_s,
                                          u"% заготовительно-складских расходов"_s,
                                          u"Масса нетто"_s,
                                          u"Ед. изм. массы нетто"_s,
                                          u"Масса брутто"_s,
                                          u"Ед. изм. массы брутто"_s,
                                          u"Объем"_s,
                                          u"Ед. изм. объема"_s,
                                          u"Площадь"_s,
                                          u"Ед. изм. площади"_s,
                                          u"Длина"_s,
                                          u"Ед. изм. длины"_s,
                                          u"№ транспортной калькуляции"_s};
            ASSERT_EQ(labels(page.Rows), material);
            EXPECT_EQ(page.Rows[0][1], QString::fromLatin1(pos->cargoClass));
            EXPECT_EQ(page.Rows[1][1], moneyAbove0(n.Material.TR_R));
            EXPECT_FALSE(page.Rows[1][1].isEmpty());
            EXPECT_EQ(page.Rows[2][1], numberAbove0(pos->trPercent));
            EXPECT_EQ(page.Rows[3][1], moneyAbove0(n.Material.STORE_R));
            EXPECT_EQ(page.Rows[4][1], numberAbove0(pos->storePrc));
            EXPECT_EQ(page.Rows[5][1], pos->massNetto);
            EXPECT_EQ(page.Rows[7][1], pos->massBrutto.trimmed());
            QString massUnit;
            for (const basegen::Unit& u : p.units)
                if (u.code == pos->massKei)
                    massUnit = u.name;
            EXPECT_EQ(page.Rows[8][1], massUnit);
            EXPECT_EQ(page.Rows[15][1], pos->ktr);
            EXPECT_FALSE(page.ShowFuel);

            // The "п" rows are the material's from the net mass on.
            const basegen::Position* kodP = first(p, [](const auto& x) { return WResurs::IsKodP(x.code); });
            if (kodP) {
                v->FindKod(kodP->code);
                ASSERT_EQ(selectedCode(*v), kodP->code);
                EXPECT_EQ(labels(v->ReadDopParams().Rows), material.mid(5));
            }
        }
        // A unit rate: mass, its unit and name.
        {
            const basegen::Position* pos = find(basegen::Role::Norm);
            const auto n = read(*pos);
            const TNBView::DopParams page = v->ReadDopParams();
            const std::vector<std::array<QString, 2>> rows = {{u"Масса"_s, n.EdRaszenka.MAS},
                                                              {u"Ед. изм. массы"_s, unit(n.EdRaszenka.MAS_KEI)},
                                                              {u"Наим. массы"_s, n.EdRaszenka.MAS_NAIM}};
            EXPECT_EQ(page.Rows, rows);
            EXPECT_FALSE(page.ShowFuel);
        }
        // A table node: one empty row, no fuel grid.
        find(basegen::Role::Machine);
        v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
        const TNBView::DopParams empty = v->ReadDopParams();
        EXPECT_EQ(empty.Rows, (std::vector<std::array<QString, 2>>{{}}));
        EXPECT_FALSE(empty.ShowFuel);
        EXPECT_TRUE(empty.Fuel.empty());
    }
}

// The generated history of a norm of three resources R0, R1, R2: "З" R0 -> R1,
// "И" R1 1 -> 2 (chain 1), "У" R2 (2), "Д" R2 (3), one free status R0 -> R0
// (4), all stamped 2024-01-02 09:05:07 at a bias of -180 minutes.
TEST_F(NBViewPagesTest, TheHistoryOfAGeneratedNorm)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    ASSERT_TRUE(v->HasZamena);
    const basegen::Position* norm =
        first(planM, [](const auto& p) { return p.role == basegen::Role::Norm && p.resources > 2; });
    ASSERT_NE(norm, nullptr);
    v->FindKod(norm->code);
    ASSERT_EQ(selectedCode(*v), norm->code);
    auto reader = readerOf(*v);
    ASSERT_TRUE(reader->FindPoz(PositionKey::FromStored(norm->key).value()));
    std::vector<WNormBase::stRV> parts;
    reader->GetResursyPoz(parts, false, false);
    ASSERT_GE(parts.size(), 3u);
    const QString r0 = parts[0].Kod.trimmed(), r1 = parts[1].Kod.trimmed(), r2 = parts[2].Kod.trimmed();

    const std::vector<TNBView::ZamenaRow> rows = v->ReadZamena();
    const QString when = u"02-01-2024 09:05:07 +03:00"_s;
    const auto caption = [](const char16_t* s) { return WZamenaResurs::GetStatusCaption(QString::fromUtf16(s)); };
    ASSERT_EQ(rows.size(), 5u);
    const std::array<QString, 5> old = {r0, r1, r2, u""_s, r0}, added = {r1, r1, u""_s, r2, r0};
    const std::array<QString, 5> rashOld = {u"1"_s, u"1"_s, u"1"_s, u""_s, u"1"_s};
    const std::array<QString, 5> rashNew = {u"1"_s, u"2"_s, u""_s, u"1"_s, u"1"_s};
    const std::array<const char16_t*, 4> statuses = {u"З", u"И", u"У", u"Д"};
    const std::array<QString, 5> groups = {u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i][0], old[i]);
        EXPECT_EQ(rows[i][1], rashOld[i]);
        if (i < 4)
            EXPECT_EQ(rows[i][2], caption(statuses[i]));
        else
            EXPECT_FALSE(rows[i][2].isEmpty());
        EXPECT_EQ(rows[i][3], added[i]);
        EXPECT_EQ(rows[i][4], rashNew[i]);
        EXPECT_EQ(rows[i][5], when);
        EXPECT_EQ(rows[i][6].trimmed(), u"Генератор"_s);
        EXPECT_EQ(rows[i][7].trimmed(), u"gen@example.org"_s);
        EXPECT_EQ(rows[i][8], groups[i]);
    }

    // The name of a clicked code, its type letter typed in lower case; the
    // selected position stays current for the other pages.
    const basegen::Position* res = plannedM(r1);
    ASSERT_NE(res, nullptr);
    QString lower = r1;
    lower[0] = lower[0].toLower();
    const PositionKey at = v->NormBase().CurrentKey();
    EXPECT_TRUE(v->ZamenaResursName(1, 3, u" "_s + lower).contains(res->name));
    EXPECT_TRUE(v->ZamenaResursName(2, 0, rows[1][0]).contains(res->name));
    EXPECT_EQ(v->NormBase().CurrentKey(), at);
    // The header, the status and consumption columns, and an empty cell say nothing.
    EXPECT_EQ(v->ZamenaResursName(0, 0, rows[0][0]), QString());
    EXPECT_EQ(v->ZamenaResursName(1, 2, rows[0][2]), QString());
    EXPECT_EQ(v->ZamenaResursName(1, 1, rows[0][0]), QString());
    EXPECT_EQ(v->ZamenaResursName(4, 0, rows[3][0]), QString());

    // A table node has no history.
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    EXPECT_TRUE(v->ReadZamena().empty());
}

TEST_F(NBViewPagesTest, BookmarksOfANodeAndOfAPosition)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    EXPECT_FALSE(v->HasBookmark());
    EXPECT_EQ(v->BookmarkCaption(), u"Перейти на закладку"_s);

    const basegen::Position* norm =
        first(planM, [](const auto& p) { return p.role == basegen::Role::Norm && p.resources > 2; });
    ASSERT_NE(norm, nullptr);
    v->FindKod(norm->code);
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    const QByteArray table = selectedID(*v);
    ASSERT_FALSE(table.isEmpty());

    // Captions of 81 and 80 characters.
    for (const int length : {81, 80}) {
        SCOPED_TRACE(length);
        const QString caption = QString(length, u'Ж');
        v->KnigaID()->SetSelectedText(caption);
        v->MakeBookmark(u"ignored"_s);
        const QString naim = length > 80 ? QString(80, u'Ж') + u"..."_s : caption;
        EXPECT_EQ(v->Zakladka, (TNBView::stZakladkaID{QString(), naim, v->KnigaID()->GetSelectedID(), QString()}));
        EXPECT_EQ(v->BookmarkCaption(), u"Перейти на закладку: "_s + naim);
    }
    v->FindKod(norm->code);
    EXPECT_EQ(v->GotoBookmark(), -1);
    EXPECT_EQ(selectedID(*v), table);

    // A position bookmark: the resource row found again whatever its case and blanks.
    v->FindKod(norm->code);
    const std::vector<TNBView::ResursRow> resursy = v->ReadResursy({});
    ASSERT_GE(resursy.size(), 3u);
    QString typed = u"  "_s + resursy[2][0].toLower() + u" "_s;
    v->MakeBookmark(typed);
    EXPECT_TRUE(v->Zakladka.ID.isEmpty());
    EXPECT_EQ(v->Zakladka.Kod, norm->code);
    const auto codes = [&] {
        QStringList out;
        for (const auto& r : v->ReadResursy({}))
            out << r[0];
        return out;
    };
    const basegen::Position* elsewhere = first(planM, [](const auto& p) { return p.role == basegen::Role::Machine; });
    v->FindKod(elsewhere->code);
    EXPECT_EQ(v->GotoBookmark(codes), 2);
    EXPECT_EQ(selectedCode(*v), norm->code);
    // A code no longer in the grid moves no row.
    v->Zakladka.KodResurs = u"Я99-9999"_s;
    EXPECT_EQ(v->GotoBookmark(codes), -1);

    // The go-to of a code leaves a bookmark at the place it left.
    v->Zakladka = {};
    v->GotoPoz(elsewhere->code, QString());
    EXPECT_EQ(selectedCode(*v), elsewhere->code);
    EXPECT_EQ(v->Zakladka.Kod, norm->code);
    v->GotoBookmark(codes);
    EXPECT_EQ(selectedCode(*v), norm->code);
    EXPECT_EQ(v->Zakladka.Kod, norm->code) << "going to the bookmark keeps it";
}

// "В таблицах" over a word of two or more table names of the plan, in tree
// order; continued after the last hit it misses, goes back there and bars
// continuing; a miss goes back to the place before; the user's bookmark stays.
TEST_F(NBViewPagesTest, FindInContentsByTextAndKind)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    // The word, lower case, of the fewest (at least two) table names.
    QMap<QString, QSet<QByteArray>> byWord;
    for (const basegen::Node& n : planM.nodes)
        if (n.vid == 'T')
            for (const QString& w : n.name.toLower().split(u' ', Qt::SkipEmptyParts))
                if (w.size() > 3)
                    byWord[w].insert(n.id.trimmed());
    QString word;
    for (auto it = byWord.begin(); it != byWord.end(); ++it)
        if (it.value().size() >= 2 && (word.isEmpty() || it.value().size() < byWord[word].size()))
            word = it.key();
    ASSERT_FALSE(word.isEmpty());
    // Every table whose name holds the word anywhere, not only as a word.
    QSet<QByteArray> hits;
    for (const basegen::Node& n : planM.nodes)
        if (n.vid == 'T' && n.name.toLower().contains(word))
            hits.insert(n.id.trimmed());

    const basegen::Position* start = first(planM, [](const auto& p) { return p.role == basegen::Role::Material; });
    v->FindKod(start->code);
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    v->MakeBookmark(QString());
    const TNBView::stZakladkaID user = v->Zakladka;
    v->FindKod(start->code);

    ScriptedFind find;
    find.answers.append({1, word.toUpper(), 'T'});
    for (int i = 1; i < hits.size(); ++i)
        find.answers.append({6, word.toUpper(), 'T'});
    // Each hit a planned table of the word, once, further down the tree than the one before.
    QSet<QByteArray> found;
    QByteArray last;
    int index = -1;
    for (int i = 0; i < hits.size(); ++i) {
        EXPECT_TRUE(v->FindInOglavlenie(find, QString()));
        last = selectedID(*v);
        EXPECT_TRUE(hits.contains(last)) << last.toStdString();
        found.insert(last);
        EXPECT_GT(v->FindInOglavlenieIndex, index);
        index = v->FindInOglavlenieIndex;
        EXPECT_EQ(v->Zakladka, user);
    }
    EXPECT_EQ(found, hits);
    ASSERT_EQ(find.calls.size(), size_t(hits.size()));
    EXPECT_FALSE(find.calls[0].continueAllowed);
    EXPECT_TRUE(find.calls[1].continueAllowed);
    // The settings of the viewer's own section.
    const FindInOglavlenieSettings saved = FindInOglavlenieSettings::Read(iniFile, u"FindInOglavlenieDialog2_1"_s);
    EXPECT_EQ(saved.Context, word.toUpper());
    EXPECT_EQ(saved.VidNode, 'T');

    // Continued after the last hit.
    ui.messages.expect(u"Поиск закончен. Указанный текст не найден."_s);
    find.answers.append({6, word, 'T'});
    EXPECT_FALSE(v->FindInOglavlenie(find, QString()));
    EXPECT_EQ(selectedID(*v), last);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, u"Поиск"_s);
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);
    EXPECT_EQ(v->FindInOglavlenieIndex, -1);
    EXPECT_EQ(v->Zakladka, user);

    // A miss from a position goes back to it; continuing is barred.
    v->FindKod(start->code);
    ui.messages.expect(u"Поиск закончен."_s);
    find.answers.append({1, u"щщжжыы"_s, ' '});
    EXPECT_FALSE(v->FindInOglavlenie(find, QString()));
    EXPECT_FALSE(find.calls.back().continueAllowed);
    EXPECT_EQ(selectedCode(*v), start->code);
    EXPECT_EQ(v->Zakladka, user);
    // A cancel changes nothing.
    EXPECT_FALSE(v->FindInOglavlenie(find, QString()));
    EXPECT_EQ(selectedCode(*v), start->code);
    EXPECT_EQ(ui.messages.shown().size(), 2);
}

TEST_F(NBViewPagesTest, RefreshKeepsThePlaceAndTheBookmark)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const basegen::Position* norm =
        first(planM, [](const auto& p) { return p.role == basegen::Role::Norm && p.resources > 2; });
    const basegen::Position* other = first(planM, [](const auto& p) { return p.role == basegen::Role::Machine; });
    v->FindKod(other->code);
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    v->MakeBookmark(QString());
    const TNBView::stZakladkaID user = v->Zakladka;
    v->FindKod(norm->code);
    const std::vector<TNBView::ResursRow> resursy = v->ReadResursy({});
    ASSERT_GE(resursy.size(), 2u);
    const auto codes = [&] {
        QStringList out;
        for (const auto& r : v->ReadResursy({}))
            out << r[0];
        return out;
    };
    EXPECT_EQ(v->Refresh(resursy[1][0], codes), 1);
    EXPECT_EQ(selectedCode(*v), norm->code);
    EXPECT_EQ(v->Zakladka, user);
    // A table node is kept too.
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    const QByteArray table = selectedID(*v);
    v->Refresh(QString());
    EXPECT_EQ(selectedID(*v), table);
    EXPECT_EQ(v->Zakladka, user);
}

// The chooser runs on the viewed base lent to the main window, from the
// selected position's contents node; cancelled it changes nothing, accepted
// it selects the node; the main window's records are as before either way.
TEST_F(NBViewPagesTest, TheContentsChooserOnTheViewedBase)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const QStringList g = mainRecords();
    const SbornikState::tSbornik collection = part<SbornikState>().CurSbornik;
    const basegen::Position* norm = first(planM, [](const auto& p) { return p.role == basegen::Role::Norm; });
    v->FindKod(norm->code);
    RecordingSbornikChooser chooser(*form);

    EXPECT_FALSE(v->OpenSbornik(chooser));
    EXPECT_EQ(chooser.runs, 1);
    EXPECT_EQ(chooser.pathDuringRun, v->Install.PathNB);
    EXPECT_EQ(chooser.startID.trimmed(), CodePage::fromOem(planM.nodes[size_t(norm->node)].id.trimmed()));
    EXPECT_EQ(selectedCode(*v), norm->code);
    EXPECT_EQ(mainRecords(), g);
    EXPECT_EQ(part<SbornikState>().CurSbornik.ID, collection.ID);
    EXPECT_EQ(part<SbornikState>().CurSbornik.TIP + part<SbornikState>().CurSbornik.SBOR,
              collection.TIP + collection.SBOR);

    // Accepted: the top node of the plan, from a table node's own identifier.
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    const QByteArray table = selectedID(*v);
    const basegen::Node* top = &planM.nodes.front();
    chooser.answer = top->id;
    EXPECT_TRUE(v->OpenSbornik(chooser));
    EXPECT_EQ(chooser.startID.trimmed(), CodePage::fromOem(table));
    EXPECT_EQ(selectedID(*v), top->id.trimmed());
    EXPECT_EQ(mainRecords(), g);
    EXPECT_EQ(part<SbornikState>().CurSbornik.ID, collection.ID);
}

// The statistic of a table node counts its planned positions; the path page
// lists the plan's ancestors of a position in the kind colours.
TEST_F(NBViewPagesTest, StatisticAndContentsPath)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const basegen::Position* norm = first(planM, [](const auto& p) { return p.role == basegen::Role::Norm; });
    v->FindKod(norm->code);
    EXPECT_EQ(v->StatisticText(), QString()) << "a position has none";

    // The plan's ancestors of the norm's node, from the top.
    std::vector<const basegen::Node*> up;
    for (int at = norm->node; at >= 0;) {
        const basegen::Node& n = planM.nodes[size_t(at)];
        up.insert(up.begin(), &n);
        at = -1;
        for (size_t i = 0; i < planM.nodes.size(); ++i)
            if (!n.ded.trimmed().isEmpty() && planM.nodes[i].id.trimmed() == n.ded.trimmed())
                at = int(i);
    }
    // Under the category the collections stand in.
    const std::vector<TNBView::OglavlLine> path = v->OglavlPath();
    ASSERT_EQ(path.size(), up.size() + 1);
    EXPECT_TRUE(path[0].Text.startsWith(u"> "_s));
    for (size_t i = 0; i < up.size(); ++i) {
        const TNBView::OglavlLine& line = path[i + 1];
        EXPECT_TRUE(line.Text.startsWith(u"> "_s));
        EXPECT_TRUE(line.Text.contains(up[i]->name)) << line.Text.toStdString();
        EXPECT_EQ(line.Color, v->KnigaID()->GetKindColor(up[i]->vid));
    }

    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    int bound = 0;
    for (const basegen::Position& p : planM.positions)
        bound += p.node == norm->node;
    EXPECT_EQ(v->StatisticText(),
              u"Содержит позиций в оглавлении: 0\nСодержит позиций в номенклатуре: %1"_s.arg(bound));
}

// In a base of type "M" the electricity consumption is the price row's energy
// text read as a number: "1,5" planted for a machine of M shows 1.50.
TEST_F(NBViewPagesTest, AnMBaseTakesTheElectricityFromTheEnergyText)
{
    const basegen::Position* machine = first(planM, [](const auto& p) { return p.role == basegen::Role::Machine; });
    ASSERT_NE(machine, nullptr);
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(
            WDbfFile().Open(t, root + u"/NB/DEMO_M/ZEN/z_poz_%1.dbf"_s.arg(QChar::fromLatin1(machine->priceKind)), 0));
        bool planted = false;
        for (t->First(); !t->Eof() && !planted; t->Next())
            if (PositionKey(t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                            t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString())
                    .Stored() == machine->key) {
                t->Edit();
                t->FieldByName("ENERG").SetAsString("1,5");
                t->Post();
                planted = true;
            }
        WDbfFile().Close(t);
        ASSERT_TRUE(planted) << machine->priceKind << " " << machine->key.toHex().toStdString();
    }
    auto v = makeViewer(1);
    openOn(*v, 'M');
    v->FindKod(machine->code);
    ASSERT_EQ(selectedCode(*v), machine->code);
    const TNBView::DopParams page = v->ReadDopParams();
    ASSERT_EQ(page.Fuel.size(), 5u);
    EXPECT_EQ(page.Fuel[2][0], u"Электроэнергия"_s);
    EXPECT_EQ(page.Fuel[2][2], u"1.50"_s);
}

// The information text names the base's kind by its type code, as the table
// of the command gives it, and quotes the base's name.
TEST_F(NBViewTest, TheInformationTextByBaseKind)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const struct {
        const char* tip;
        const char16_t* text;
    } cases[] = {
        {"9", u" СНИР 1991: \"Демонстрационная база МТСН\""}, {"1", u" СНИР 1991: \"Демонстрационная база МТСН\""},
        {"4", u" ЕРЕР 1984: \"Демонстрационная база МТСН\""}, {"M", u" МТСН 1998: \"Демонстрационная база МТСН\""},
        {"G", u" ГЭСН 2001: \"Демонстрационная база МТСН\""},
    };
    ASSERT_EQ(v->Install.NameNB.trimmed(), u"Демонстрационная база МТСН"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        v->Install.TipNB = QString::fromLatin1(c.tip);
        EXPECT_EQ(v->InfoText(), QString::fromUtf16(c.text));
    }
}

// The technical part's codes: the collection code of the position and its
// caption's code; with KodAlter in the viewed base's nb.ini its alternative
// code, read from the selected position even after the reader was moved
// elsewhere (a code looked up on the history page does that).
TEST_F(NBViewTest, TheTechnicalPartOfTheSelectedPosition)
{
    const basegen::Position* norm = first(planM, [](const auto& p) { return p.role == basegen::Role::Norm; });
    const basegen::Position* other =
        first(planM, [&](const auto& p) { return p.role == basegen::Role::Material && p.key != norm->key; });
    ASSERT_NE(norm, nullptr);
    ASSERT_NE(other, nullptr);
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, root + u"/NB/DEMO_M/ZEN/o_poz.dbf"_s, 0));
        ASSERT_NE(t->FindField("ALT_NORM"), nullptr);
        bool planted = false;
        for (t->First(); !t->Eof(); t->Next())
            if (PositionKey(t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                            t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString())
                    .Stored() == norm->key) {
                t->Edit();
                t->FieldByName("ALT_NORM").SetAsString(CodePage::toOem(u"ФЕР01-01-001-01"_s));
                t->Post();
                planted = true;
            }
        WDbfFile().Close(t);
        ASSERT_TRUE(planted);
    }
    auto v = makeViewer(1);
    openOn(*v, 'M');
    v->FindKod(norm->code);
    ASSERT_EQ(selectedCode(*v), norm->code);
    CalculationDialogPort::TechTParams p = v->TechTParams();
    EXPECT_EQ(p.sTipNB, u"M"_s);
    EXPECT_EQ(p.sPathNB, v->Install.PathNB);
    EXPECT_FALSE(p.bKodAlter);
    EXPECT_EQ(p.sKodNorma, norm->code);
    // The collection's code: the code's type letter and collection number, as the contents shows them.
    ASSERT_FALSE(p.sKodSbornik.isEmpty());
    EXPECT_TRUE(norm->code.startsWith(p.sKodSbornik)) << p.sKodSbornik.toStdString();
    EXPECT_LT(p.sKodSbornik.size(), norm->code.size());

    ASSERT_TRUE(WIniFile().WriteBool(v->Install.PathNB + u"nb.ini"_s, u"Version"_s, u"KodAlter"_s, true));
    ASSERT_TRUE(v->NormBase().FindPoz(PositionKey::FromStored(other->key).value()));
    p = v->TechTParams();
    EXPECT_TRUE(p.bKodAlter);
    EXPECT_EQ(p.sKodNorma, u"ФЕР01-01-001-01"_s);
    EXPECT_TRUE(norm->code.startsWith(p.sKodSbornik));

    // A table node: no codes.
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    p = v->TechTParams();
    EXPECT_TRUE(p.sKodSbornik.isEmpty());
    EXPECT_TRUE(p.sKodNorma.isEmpty());
}

// The price panels' hints by the selected position's kind; a table node has none.
TEST_F(NBViewTest, ThePricePanelHintsOfAMaterialANormAndATableNode)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    const QString c1 = u"С1 - прямые затраты"_s;
    const QString c2 = u"С2 - основная заработная плата (оплата труда основных рабочих)"_s;
    const QString c3 = u"С3 - стоимость эксплуатации машин"_s;
    const QString c4 = u"С4 - в том числе оплата труда механизаторов"_s;
    using Hints = std::array<QString, 5>;
    const std::pair<basegen::Role, Hints> cases[] = {
        {basegen::Role::Material, {c1, {}, {}, u"С4 - отпускная цена"_s, u"С5 - сметная цена"_s}},
        {basegen::Role::Machine, {c1, {}, c3, c4, {}}},
        {basegen::Role::Worker, {c1, c2, {}, {}, {}}},
        {basegen::Role::Norm, {c1, c2, c3, c4, u"С5 - стоимость материалов"_s}},
    };
    for (const auto& [role, hints] : cases) {
        SCOPED_TRACE(int(role));
        const basegen::Position* p = first(planM, [role](const auto& pos) { return pos.role == role; });
        ASSERT_NE(p, nullptr);
        v->FindKod(p->code);
        ASSERT_EQ(selectedCode(*v), p->code);
        EXPECT_EQ(v->CenaPanelHints(), hints);
    }
    v->KnigaID()->Select(v->KnigaID()->GetSelectedParent());
    EXPECT_EQ(v->CenaPanelHints(), Hints());
}

// The find in contents also reads the positions of tables nobody opened: a
// word only position names hold (no node or common name has it) is found in
// every planned position of it, each once, down the fully opened tree.
TEST_F(NBViewPagesTest, FindInContentsReachesThePositionsOfUnopenedTables)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    QSet<QString> elsewhere;
    for (const basegen::Node& n : planM.nodes)
        for (const QString& w : n.name.toLower().split(u' ', Qt::SkipEmptyParts))
            elsewhere.insert(w);
    for (const QString& c : planM.commonNames)
        for (const QString& w : c.toLower().split(u' ', Qt::SkipEmptyParts))
            elsewhere.insert(w);
    QMap<QString, QSet<QString>> byWord; // word: codes of the bound positions whose name holds it
    for (const basegen::Position& p : planM.positions)
        if (p.node >= 0)
            for (const QString& w : p.name.toLower().split(u' ', Qt::SkipEmptyParts))
                if (w.size() > 4 && !elsewhere.contains(w))
                    byWord[w].insert(p.code);
    QString word;
    for (auto it = byWord.begin(); it != byWord.end(); ++it)
        if (it.value().size() >= 2 && (word.isEmpty() || it.value().size() < byWord[word].size()))
            word = it.key();
    ASSERT_FALSE(word.isEmpty());
    QSet<QString> expected;
    for (const basegen::Position& p : planM.positions)
        if (p.node >= 0 && p.name.toLower().contains(word))
            expected.insert(p.code);

    // From the collapsed tree of a fresh opening.
    ScriptedFind find;
    find.answers.append({1, word.toUpper(), ' '});
    for (int i = 1; i < expected.size(); ++i)
        find.answers.append({6, word, ' '});
    QSet<QString> found;
    int index = -1;
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(v->FindInOglavlenie(find, QString()));
        ASSERT_TRUE(v->KnigaID()->IsSelectedNorma());
        const QString code = selectedCode(*v);
        EXPECT_TRUE(expected.contains(code)) << code.toStdString();
        EXPECT_FALSE(found.contains(code)) << code.toStdString();
        found.insert(code);
        EXPECT_GT(v->FindInOglavlenieIndex, index);
        index = v->FindInOglavlenieIndex;
    }
    EXPECT_EQ(found, expected);
    // One more: the end.
    ui.messages.expect(u"Поиск закончен. Указанный текст не найден."_s);
    find.answers.append({6, word, ' '});
    EXPECT_FALSE(v->FindInOglavlenie(find, QString()));
    EXPECT_EQ(v->FindInOglavlenieIndex, -1);
}

// "Найдено позиций: " counts the protocol's rows, one empty row being none.
TEST(NBViewProtocol, TheCountOfTheList)
{
    EXPECT_EQ(TNBView::InfoFindText(1, QString()), u"Найдено позиций: 0"_s);
    EXPECT_EQ(TNBView::InfoFindText(1, u"  "_s), u"Найдено позиций: 0"_s);
    EXPECT_EQ(TNBView::InfoFindText(1, u"Е01-01-001-01"_s), u"Найдено позиций: 1"_s);
    EXPECT_EQ(TNBView::InfoFindText(5, u"Е01-01-001-01"_s), u"Найдено позиций: 5"_s);
}

// The viewed positions of a name: every planned position of M whose name (read
// by a reader of the test's own) is that name, also when it is typed in
// another case; a name nobody has gives none. The reader's current position stays.
TEST_F(NBViewPagesTest, ThePositionsOfTheSameName)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    auto reader = readerOf(*v);
    QMap<QString, QSet<QString>> byName;
    for (const basegen::Position& p : planM.positions) {
        QByteArray kei;
        bool found = false;
        const QString name = reader->GetPositionNaim(PositionKey::FromStored(p.key).value(), kei, found);
        if (found && !name.trimmed().isEmpty())
            byName[name].insert(p.code);
    }
    QString name;
    for (auto it = byName.begin(); it != byName.end() && name.isEmpty(); ++it)
        if (it.value().size() >= 2)
            name = it.key();
    if (name.isEmpty())
        name = byName.firstKey();
    ASSERT_FALSE(name.isEmpty());
    const basegen::Position* at = first(planM, [](const auto& p) { return p.role == basegen::Role::Material; });
    v->FindKod(at->code);
    ASSERT_TRUE(v->FindSelectedPoz());
    const PositionKey current = v->NormBase().CurrentKey();

    for (const QString& typed : {name, name.toLower()}) {
        SCOPED_TRACE(typed.toStdString());
        const std::vector<TNBView::ProtocolRow> rows = v->FindSameName(typed);
        QSet<QString> codes;
        for (const TNBView::ProtocolRow& r : rows) {
            codes.insert(r[0]);
            EXPECT_EQ(r[1], name);
            EXPECT_FALSE(r[2].isEmpty());
        }
        EXPECT_EQ(codes, byName[name]);
        EXPECT_EQ(rows.size(), size_t(byName[name].size()));
    }
    EXPECT_TRUE(v->FindSameName(u"щщжжыы нет такого"_s).empty());
    EXPECT_EQ(v->NormBase().CurrentKey(), current);
}

// The word search over the viewed M while G is open: the lists of M's own
// contents book, the scope of one of M's collections, words typed with
// blanks around them, prices read for the viewer's region; the viewer's and
// the main window's current positions stay; the dictionary follows the
// viewed folder.
TEST_F(NBViewPagesTest, TheWordSearchOverTheViewedBase)
{
    auto v = makeViewer(1);
    openOn(*v, 'M');
    auto reader = readerOf(*v);
    const basegen::Position* at = first(planM, [](const auto& p) { return p.role == basegen::Role::Norm; });
    ASSERT_NE(at, nullptr);
    const PositionKey atKey = PositionKey::FromStored(at->key).value();
    QByteArray kei;
    bool found = false;
    const QString atName = reader->GetPositionNaim(atKey, kei, found);
    QString word;
    for (const QString& w : atName.split(u' ', Qt::SkipEmptyParts))
        if (w.size() >= 4 && word.isEmpty())
            word = w;
    ASSERT_FALSE(word.isEmpty()) << atName.toStdString();
    // Expected: M's planned positions of at's collection whose name holds the word.
    QSet<QString> expected;
    int outside = 0;
    for (const basegen::Position& p : planM.positions) {
        const PositionKey key = PositionKey::FromStored(p.key).value();
        const QString name = reader->GetPositionNaim(key, kei, found);
        if (!name.toLower().contains(word.toLower()))
            continue;
        if (key.tip == atKey.tip && key.sbor == atKey.sbor)
            expected.insert(p.code);
        else
            ++outside;
    }
    ASSERT_FALSE(expected.isEmpty());

    v->FindKod(at->code);
    ASSERT_TRUE(v->FindSelectedPoz());
    const PositionKey viewerKey = v->NormBase().CurrentKey();
    const QString mainKey = part<MainWindowState>().Install.PathNB;
    const QByteArray mainRow = part<MainWindowState>().O_POZ_Table.Active()
                                   ? QByteArray::number(part<MainWindowState>().O_POZ_Table->RecNo())
                                   : QByteArray();
    auto source = v->SearchSource();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Folder(), v->Install.PathNB);

    // The lists come from M's contents book, not from G's.
    const QString kod = v->SearchKodSbornika();
    ASSERT_FALSE(kod.isEmpty());
    const TFindWordsSearch::SbornikLists lists = TFindWordsSearch::FillSbornikLists(*source, kod, {});
    ASSERT_TRUE(lists.read);
    ASSERT_LT(lists.collection, lists.collections.size());
    EXPECT_TRUE(lists.collections[lists.collection].startsWith(kod + u": \""_s));
    const TFindWordsSearch::SbornikLists listsG = TFindWordsSearch::FillSbornikLists(*form, kod, {});
    EXPECT_NE(lists.collections, listsG.collections);

    TFindWordsSearch search;
    int asked = 0;
    const auto ask = [&asked] {
        ++asked;
        return TFindWordsSearch::Answer::Yes;
    };
    ui::Feedback quiet;
    ASSERT_EQ(search.LoadDict(*source, ask, quiet), TFindWordsSearch::DictResult::Ready);
    EXPECT_EQ(search.Dict().size(), planM.positions.size());
    EXPECT_EQ(asked, 0) << "an empty dictionary is built without asking";

    TFindWordsSearch::Conditions c;
    c.words.must[0] = u"  "_s + word.toUpper() + u"  "_s;
    c.scope = 1;
    c.collectionEntry = lists.collections[lists.collection];
    const std::vector<TFindWordsSearch::Row> rows = search.SearchNames(*source, c, 0, 0, 0);
    QSet<QString> codes;
    for (const TFindWordsSearch::Row& r : rows) {
        codes.insert(r.code);
        EXPECT_TRUE(r.name.toLower().contains(word.toLower()));
    }
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(rows.size(), size_t(expected.size()));
    c.scope = 0;
    EXPECT_EQ(search.SearchNames(*source, c, 0, 0, 0).size(), size_t(expected.size() + outside));

    // Each row's price: C2 + C3 + C5 above 0 as the test's reader gives them, for the viewer's region.
    for (const TFindWordsSearch::Row& r : rows) {
        const basegen::Position* p = plannedM(r.code);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(reader->FindPoz(PositionKey::FromStored(p->key).value()));
        WNormBase::CenaArray values{};
        long double nr = 0, sp = 0;
        QString t1, t2, t3, t4;
        reader->GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
        long double price = 0;
        for (const size_t i : {size_t(1), size_t(2), size_t(4)})
            if (values[i] > 0)
                price += values[i];
        EXPECT_EQ(r.price, price > 0 ? QString::asprintf("%.2f", double(price)) : QString()) << r.code.toStdString();
        EXPECT_EQ(r.unit, reader->GetEdIzmPoz()) << r.code.toStdString();
    }
    EXPECT_EQ(v->NormBase().CurrentKey(), viewerKey);
    EXPECT_EQ(part<MainWindowState>().Install.PathNB, mainKey);
    if (!mainRow.isEmpty()) {
        EXPECT_EQ(QByteArray::number(part<MainWindowState>().O_POZ_Table->RecNo()), mainRow);
    }

    // The same folder again: kept without a question, whatever the open base's names did.
    search.NamesChanged = true;
    EXPECT_EQ(search.LoadDict(*source, ask, quiet), TFindWordsSearch::DictResult::Ready);
    EXPECT_EQ(asked, 0);
    // The viewer on another base: asked first; No keeps M's dictionary.
    openOn(*v, '4');
    auto other = v->SearchSource();
    EXPECT_EQ(search.LoadDict(
                  *other,
                  [&asked] {
                      ++asked;
                      return TFindWordsSearch::Answer::No;
                  },
                  quiet),
              TFindWordsSearch::DictResult::Ready);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(search.Dict().size(), planM.positions.size());
    EXPECT_EQ(search.LoadDict(*other, ask, quiet), TFindWordsSearch::DictResult::Ready);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(search.Dict().size(), plan4.positions.size());
}
