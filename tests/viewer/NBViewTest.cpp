// The viewer of further bases over demo bases M and 4 while demo base G is
// open: the choosers on lent records, the card and resource part, the search
// by code with its history, the copy into G and the way to a code in G.
// Expected codes, names and kinds come from the generators' plans; prices from
// a reader of the viewed base of the test's own, summed here by hand.
#include "viewer/TNBView.h"

#include "basefiles/TForm1Texts.h"
#include "calculation/InstallCalculation.h"
#include "contents/TreeViewPort.h"
#include "copypaste/TForm1PasteNorma.h"
#include "core/FindKodHistory.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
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
        if (present)
            ASSERT_TRUE(QFile::copy(g, history));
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
        EXPECT_FALSE(card.C[0].isEmpty());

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
    TForm1UndoSnapshots& undo = InstallUndo(*world);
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
    TForm1PasteNorma paste(*form, view, *controls);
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
