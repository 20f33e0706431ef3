/*
 * Opens a norm base in a program without windows and prices its rates one code at a time. Open
 * builds the form and its silent helpers in Held, fills in the installation data, opens the base
 * and picks the region. Price and the name lookups then work on that held state, so Open has to
 * return true first. A box raised during the opening is answered by LastBox and its text becomes
 * the reason. A CcExc thrown while pricing ends that one rate and leaves its text for Failure.
 */
#include "reports/issue/b8/BasePricer.h"

#include "basefiles/TForm1Lookups.h"
#include "calculation/PricingCore.h"
#include "calculation/TForm1Pricing.h"
#include "core/AlwaysReadOnly.h"
#include "core/CcExc.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "ground/TForm1Controls.h"
#include "openbase/NormBaseList.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/MessageService.h"
#include "reports/issue/b8/SilentView.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace b8 {

namespace {

// Keeps the last box's text: the program has no window to show it in.
class LastBox final : public ui::MessageService {
public:
    // Questions with a No button get No, so nothing is agreed to on the user's behalf; other boxes
    // get Ok. Each box overwrites the text of the one before.
    ui::MsgResult show(const ui::MessageRequest& request) override
    {
        text = request.text;
        return request.buttons == ui::MsgButtons::YesNo || request.buttons == ui::MsgButtons::YesNoCancel
                   ? ui::MsgResult::No
                   : ui::MsgResult::Ok;
    }
    QString text;
};

// Brings two spellings of a folder to one form for comparing: links and a closing slash disappear,
// so "/b/gesn/" equals "/b/gesn". canonicalFilePath is empty for a folder that does not exist, and
// then the cleaned path is compared instead.
QString sameFolder(const QString& stored)
{
    const QString resolved = StoredPath::resolve(stored);
    const QString canonical = QFileInfo(resolved).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(resolved) : canonical;
}

} // namespace

// Everything that lives as long as the opened base. The order of the fields matters: form, view,
// navigator and bookViews stand before the members that are given references to them, so they are
// built earlier and destroyed later.
struct BasePricer::Held {
    explicit Held(const QString& programFolder)
        : form(MakeTForm1(programFolder)), controls(*form, view), world(*form, view, controls), kody(*form),
          lookups(*form)
    {
        world.provide<Navigator>(navigator);
        world.provide<BookViews>(bookViews);
    }
    // The body runs before the members are destroyed, so the message service is withdrawn while
    // boxes still exists.
    ~Held() { ui::installMessages(nullptr); }
    SilentView view;
    SilentNavigator navigator;
    SilentSbornikChooser sborniki;
    NoBookViews bookViews;
    TForm1Ptr form;
    TForm1Controls controls;
    Installation world;
    TForm1KodNormativa kody;
    TForm1Lookups lookups;
    // Shared by all Price calls, which hand its address to the pricing, so it must outlive each
    // single rate.
    PricingLookups pricing;
    QHash<QString, QString> names; // by resource code
    LastBox boxes;
};

BasePricer::BasePricer(const QString& smr) : m_smr(QDir(smr).absolutePath()) {}

// Defined here because unique_ptr needs the complete Held to delete it.
BasePricer::~BasePricer() = default;

QString BasePricer::ProgramFolder(const QString& smr)
{
    // A folder set in the environment is taken as it stands, without looking for the library in
    // it.
    const QString home = qEnvironmentVariable("KALMORA_HOME");
    if (!home.isEmpty())
        return home;
    // The search is made among the neighbours of SM_R: for /k/SM_R it looks in /k/bin, then in the
    // other folders of /k in name order, so the choice does not depend on the order of the disk.
    QDir root(QDir(smr).absolutePath());
    root.cdUp();
    const auto holds = [&root](const QString& name) {
        return QFileInfo::exists(root.filePath(name + QStringLiteral("/DLL/common.so")));
    };
    if (holds(QStringLiteral("bin")))
        return root.filePath(QStringLiteral("bin"));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (holds(name))
            return root.filePath(name);
    return {};
}

bool BasePricer::Open(const Info& info, QString& reason)
{
    const QString program = ProgramFolder(m_smr);
    if (program.isEmpty()) {
        reason = QStringLiteral("Не найдена библиотека программы DLL/common.so");
        return false;
    }
    // Set before the form is made and the base opened, so that both happen in this mode.
    OpenBaseMode::SetAlwaysReadOnly(true);
    m = std::make_unique<Held>(StoredPath::withSlash(program));
    // Installed only after the assignment above: on a second Open the old Held is destroyed there,
    // and its destructor clears the installed service.
    ui::installMessages(&m->boxes);
    m_colon = info.colon;
    TForm1& form = *m->form;
    MainWindowState& state = PartOf<MainWindowState>(form);
    QDir root(m_smr);
    root.cdUp();
    state.ProgramRoot = StoredPath::withSlash(root.absolutePath());
    StoredPath::setDefaultDriveRoot(state.ProgramRoot);
    installSchemaTagProvider();
    TCommonDLL::SetProgramDir(program);
    state.SmrDir = StoredPath::withSlash(m_smr);
    state.CommonDll = TCommonDLL::BindMainWindow();
    if (!state.CommonDll) {
        reason = QStringLiteral("Не удалось загрузить библиотеку: ") + TCommonDLL::LibraryPath();
        return false;
    }

    // The base's row of the installation table's copy, else what info.txt names.
    state.Install.TipNB = info.tipNB.trimmed();
    state.Install.PathNB = info.base.trimmed();
    state.Install.PathDop = info.smd.trimmed();
    // The first of the two files that exists is the only one tried. If it does not open or has no
    // row for the folder, the values taken from info stay and InstalDbf is not set here.
    for (const QString& name : {QStringLiteral("instal1.dbf"), QStringLiteral("instal.dbf")}) {
        const QString table = StoredPath::resolve(state.SmrDir + name);
        if (!QFileInfo(table).isFile())
            continue;
        NormBaseList list;
        if (list.Open(table, false)) {
            const QString wanted = sameFolder(info.base.trimmed());
            for (int row = 0; row < list.Rows().size(); ++row)
                if (sameFolder(list.Rows()[row].Dir) == wanted) {
                    state.Install.InstalDbf = table;
                    list.SetInstallParams(row, state.Install);
                    break;
                }
        }
        list.Close();
        break;
    }

    // The installation data must be complete by now, since the opening works on this form. The box
    // text belongs to this opening alone, because LastBox was made anew with Held.
    if (TForm1OpenBase(form, m->view, m->controls, {m->navigator, m->sborniki}).OpenNormBase(0) != 1) {
        reason = m->boxes.text.isEmpty() ? QStringLiteral("Не удалось открыть нормативную базу: ") + info.base
                                         : m->boxes.text;
        return false;
    }
    RegionState& regions = PartOf<RegionState>(form);
    // All three region codes have to match, compared without surrounding blanks. Without a match
    // Open fails although the base itself is already open.
    for (const RegionState::sRayon& r : regions.RayonList)
        if (r.RAYON.trimmed() == info.rayon.trimmed() && r.RAYON_X.trimmed() == info.rayonX.trimmed() &&
            r.POYAS.trimmed() == info.poyas.trimmed()) {
            regions.CurRayon = r;
            return true;
        }
    reason = QStringLiteral("В базе нет района: ") + info.rayon.trimmed();
    return false;
}

QString BasePricer::resourceName(const QString& kod) const
{
    // A resource stands in many rates: its name is looked up once.
    if (const auto it = m->names.constFind(kod); it != m->names.cend())
        return *it;
    // An empty name is stored as well, so a code that cannot be resolved is not looked up again.
    return *m->names.insert(kod, lookUpName(kod));
}

QString BasePricer::lookUpName(const QString& kod) const
{
    // An open resource's letter is lower case; its row is under the capital.
    const QString tip = PartOf<MainWindowState>(*m->form).Install.TipNB;
    ClGetKod::Parts parts;
    if (kod.isEmpty() || tip.isEmpty() ||
        !m->kody.ParseKod(kod.left(1).toUpper() + kod.mid(1), tip.at(0).toLatin1(), false, parts))
        return {};
    QByteArray kei;
    bool found = false;
    return m->lookups.GetPositionNaim(PositionKey(parts.tip, parts.sbor, parts.tabl, parts.poz), kei, found).trimmed();
}

// An empty result has two meanings: with Failure empty the code is no rate of this base, with a
// text there the pricing broke off. That is why the failure is cleared first.
std::optional<Rate> BasePricer::Price(const QString& kod)
{
    m_failure.clear();
    if (!m)
        return std::nullopt;
    TForm1& form = *m->form;
    const MainWindowState& state = PartOf<MainWindowState>(form);
    const QString tip = state.Install.TipNB;
    ClGetKod::Parts parts;
    if (tip.isEmpty() || !m->kody.ParseKod(kod, tip.at(0).toLatin1(), false, parts))
        return std::nullopt;
    const PositionKey key(parts.tip, parts.sbor, parts.tabl, parts.poz);
    // Printing the key back rejects a code the parser accepts in another spelling, so one rate
    // cannot be reached under two codes.
    if (m->kody.MakeKodNormativa(key) != kod)
        return std::nullopt;
    QByteArray kei;
    bool found = false;
    TForm1Lookups::NaimParts naim;
    QString name = m->lookups.GetPositionNaim(key, kei, found, &naim);
    if (!found)
        return std::nullopt;
    const QString head = naim.Common.trimmed();
    // With the colon option, the common part "Кладка стен" and the own part "кирпичных" give
    // "Кладка стен: кирпичных". If the common part is empty or already ends in a colon, the name
    // stays as the lookup returned it.
    if (m_colon && !head.isEmpty() && !head.endsWith(u':'))
        name = head + QStringLiteral(": ") + naim.Own;

    Rate rate;
    rate.kod = kod;
    rate.name = name.trimmed();
    rate.unit = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei).trimmed();
    TForm1Pricing::Request request;
    request.key = key;
    request.kod = kod;
    try {
        const TForm1Pricing::KeepReads keep(form);
        const PricingInput in = TForm1Pricing(form, &m->pricing).Gather(request);
        // The set the position card shows.
        const bool closedLines = !WResurs::IsKodU(kod) && !in.rows.empty();
        // The calculation and the index of the set read below depend on the same flag and have to
        // change together: 1 after CalcNormaCost, 0 after CalcFirstSet.
        const PricingResult r = closedLines ? PricingCore::CalcNormaCost(in) : PricingCore::CalcFirstSet(in);
        const auto& set = r.prices[closedLines ? 1 : 0];
        rate.direct = double(set.GetValue(1));
        rate.wages = double(set.GetValue(2));
        rate.machines = double(set.GetValue(3));
        rate.machinistWages = double(set.GetValue(4));
        rate.materials = double(set.GetValue(5));
        rate.labour = double(set.GetValue(8));
        rate.machinistLabour = double(set.GetValue(10));
        for (const PricingRow& row : in.rows) {
            const PositionRecords::RV& rv = row.rv;
            // The consumption of this row replaces the machinist labour taken from the set above.
            // Case is ignored so that the open spelling with a small letter counts too; the row is
            // still listed as a resource.
            if (rv.Kod.compare(u"З1000-0001", Qt::CaseInsensitive) == 0)
                rate.machinistLabour = double(rv.Rashod);
            Resource res;
            res.kod = rv.Kod.trimmed();
            res.name = rv.Naim.trimmed();
            if (res.name.isEmpty())
                res.name = resourceName(res.kod);
            res.unit = rv.EdIzm.trimmed();
            res.consumption = double(rv.Rashod);
            // A zero or negative price is not copied, so the field keeps the value a new Resource
            // starts with.
            if (rv.Cena1 > 0)
                res.price = double(rv.Cena1);
            rate.resources.push_back(std::move(res));
        }
    } catch (const CcExc& e) {
        m_failure = kod + QStringLiteral(": ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
    return rate;
}

} // namespace b8
