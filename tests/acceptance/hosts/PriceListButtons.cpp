// The price lists and requirement lists of the report forms host, run as the
// desktop will run them until the commands of the main window start them:
// - the base's regions are offered in the region chooser, and a small
//   materials tree with a price pair in each chosen region goes to
//   "Forma1_Gorizont", "Forma1_Vertical" or the workbook;
// - "Выпуск сборника ресурсов" shows the print options and prints the same
//   tree for the first region of the base with "Forma1";
// - "Выборка ресурсов" shows the resource selection and prints a small
//   resource calculation with "PotrebResurs" and "PotrebResursEh".
// Each form asks its parameters in the real dialog and shows the real
// progress window.

#include "PriceListButtons.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "platform/ui/QtServices.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "reportengine/COutFile.h"
#include "reportengine/RayonsFromFile.h"
#include "reportengine/ui/TPrmOutFrm.h"
#include "reportengine/ui/TProgressBarPlanPrForm.h"
#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutFrmVypusk.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutResPotreb.h"
#include "reports/pricelists/CtOutResPotrebEx.h"
#include "reports/pricelists/PrintSbornikSettings.h"
#include "reports/pricelists/ui/TPrintSbornikDialog1.h"
#include "reports/pricelists/ui/TVyborkaResursDialog1.h"

#include <QLabel>
#include <QMainWindow>

#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

using namespace LocalSmetaCalculation;

namespace {

// Adds five buttons that build small sample data in memory and send it to the report forms. Three
// of them share one path: choose regions, fill a materials tree, run a form on it and show the
// resulting file. The other two ask for their options in a dialog of their own and print either
// the same tree for one region or a resource calculation. Data is built anew on each click; the
// region list is loaded once and shared by the handlers, as are the progress window and the result
// label.
struct Material {
    const char* kod;
    const char* name;
    const char* unit;
    long double estimate, release;
};

// Three materials under a section; region i adds i to the prices, the first
// material's release price is 0 in the second region.
void fillTree(CcSbornik& tree, const QStringList& regions)
{
    tree.SetLetter(kLetterMaterials);
    // The count equals the size of regions, so the indexes 0 to size - 1 used for the prices below
    // stay within it.
    tree.SetRayonCount(int(regions.size()));
    CcSbornikRazdel razdel(&tree);
    razdel.SetNaim(QStringLiteral("Раздел 1. Материалы для общестроительных работ"));
    razdel.SetLevel(1);
    tree.AddElement(&razdel);
    const Material materials[] = {{"С101-0001", "Бетон тяжелый, класс B15", "м3", 1234.5L, 1000.0L},
                                  {"С101-0002", "Раствор цементный М100", "м3", 560.25L, 480.0L},
                                  {"С101-0003", "Щебень гранитный", "т", 120.0L, 100.0L}};
    int n = 0;
    for (const Material& m : materials) {
        CcSbornikResource res(&tree);
        res.SetKod(QString::fromUtf8(m.kod));
        res.SetNaim(QString::fromUtf8(m.name));
        res.SetEdIzm(QString::fromUtf8(m.unit));
        // The number is raised before use, so it starts at 1, and the test on n further down sees
        // 1 for the first material.
        res.SetNomerPP(QString::number(++n));
        res.SetMassa(QStringLiteral("2400"));
        for (int i = 0; i < regions.size(); ++i) {
            CcRayon rayon;
            rayon.GetPrices().SetValue(1, m.estimate + i);
            // Price 1 is the estimate and price 2 the release price. With two regions the first
            // material gets 1234.5 and 1000 in region 0, then 1235.5 and 0 in region 1; the second
            // gets 561.25 and 481 in region 1. With a single region i never reaches 1, so no price
            // is zeroed.
            rayon.GetPrices().SetValue(2, n == 1 && i == 1 ? 0.0L : m.release + i);
            rayon.SetKod(regions[i]);
            res.GetRayons().Set(i, rayon);
        }
        tree.AddElement(&res);
    }
}

// The price types of a base of kind "G" by code ranges, and the default type of each kind.
void setPriceTypes(CcResCalc& calc)
{
    const unsigned char g = 0xC3, zh = 0xC6, i = 0xC8, m = 0xCC, t = 0xD2;
    CcResourcePriceTypes types;
    // The sbor bounds are right-aligned in six places. A blank sorts before a digit, so in
    // character order "   999" comes before "  1000", as the numbers do. The labour lines of
    // fillCalc have sbor "000", padded to "   000", which lies between the bounds of the first "З"
    // range.
    const struct {
        const char *tip, *sbor, *sborDo;
        unsigned char type;
    } ranges[] = {{"Х", "      ", "999999", i},
                  {"З", "      ", "   999", g},
                  {"З", "  1000", "  9999", zh},
                  {"С", "      ", "999999", m},
                  {"Т", "      ", "999999", t}};
    for (const auto& r : ranges) {
        CcResourcePriceType range;
        // The third part runs from five blanks to five "я", which sort after digits and blanks, so
        // a range is limited only by tip and sbor.
        range.SetLowerBound(QString::fromUtf8(r.tip), QString::fromUtf8(r.sbor), QStringLiteral("     "));
        range.SetUpperBound(QString::fromUtf8(r.tip), QString::fromUtf8(r.sborDo), QStringLiteral("яяяяя"));
        range.SetPriceType(r.type);
        types.Insert(range);
    }
    // The widths match the bounds above: six characters for sbor and five for the last part. Keys
    // built in fillCalc are padded to the same widths, so change them together.
    types.SetWidths(6, 5);
    // The table is not in code order ("Х" stands before "З"), so the ranges are sorted before the
    // calculation receives them.
    types.Sort();
    calc.SetResourcePriceTypes(types);
    const unsigned char kinds[] = {g, zh, i, m, t};
    // Kinds count from 1 and the array from 0: kind 1 takes g and kind 5 takes t.
    for (int kind = 1; kind <= 5; ++kind)
        calc.GetDefPriceTypes().Set(kind, kinds[kind - 1]);
}

// The second code of the base's first region, "01" without regions.
QString first(const RayonsFromFile& rayons)
{
    // The emptiness test has to come first, because Front needs at least one region.
    return rayons.IsEmpty() ? QStringLiteral("01") : QString(rayons.Front().KodRayon);
}

// Workers' labour of two grades, a machine and a material.
void fillCalc(CcResCalc& calc)
{
    setPriceTypes(calc);
    const struct {
        const char *code, *tip, *sbor, *tabl, *poz, *name;
        long double c1, c2, c6;
    } lines[] = {{"З000-1001-0", "З", "000", "1001", "0", "Рабочий-строитель среднего разряда 1", 100.0L, 0, 0},
                 {"З000-1002-6", "З", "000", "1002", "6", "Рабочий-строитель среднего разряда 2,6", 150.5L, 0, 0},
                 {"Х02-1101", "Х", "02", "1101", "", "Краны башенные", 150.5L, 40.0L, 0},
                 {"С101-0001", "С", "101", "1", "", "Бетон тяжелый, класс B15", 1234.5L, 1000.0L, 1100.0L}};
    for (const auto& l : lines) {
        // Gives a five-character key part: the text right-aligned in four places, then a blank.
        // "1001" becomes "1001 ", "1" becomes "   1 ", and an empty text becomes five blanks. A
        // text longer than four characters is not cut and would break the width.
        const auto field = [](const char* text) {
            return *text ? Str::CStr(QString::fromUtf8(text).rightJustified(4, u' ') + u' ') : Str::CStr("     ");
        };
        const CcKodSplit key(QString::fromUtf8(l.tip), QString::fromUtf8(l.sbor).rightJustified(6, u' '), field(l.tabl),
                             field(l.poz));
        CcResource r;
        r.SetResCalc(&calc);
        r.Set(QString::fromUtf8(l.code), key, QStringLiteral("т"), "", 1, false, 0);
        r.SetNaim(QString::fromUtf8(l.name));
        CcResource& stored = calc.SetResource(key, r);
        // The prices are set through the reference SetResource returns, not on r, which ends with
        // this pass of the loop. The columns c1, c2 and c6 go to price numbers 1, 2 and 6.
        stored.EditCalcPrices(1).SetValue(1, l.c1);
        stored.EditCalcPrices(1).SetValue(2, l.c2);
        stored.EditCalcPrices(1).SetValue(6, l.c6);
    }
}

} // namespace

// The handlers copy the three path strings but keep only the address of shown and a reference to
// progress, so both must outlive the connections. The window is the context object of each
// connection, so its destruction disconnects them.
void AddPriceListButtons(QMainWindow& window, QWidget* panel, QVBoxLayout* layout, QLabel* shown,
                         TProgressBarPlanPrForm& progress, const QString& settings, const QString& folder,
                         const QString& base)
{
    // What the buttons share lives as long as the window.
    struct State {
        RayonsFromFile rayons;
    };
    // The handlers hold copies of this pointer, which keeps the list alive after the function
    // returns. The forms get just the plain address of the list, valid while the handler runs.
    auto state = std::make_shared<State>();
    // Read once here, so later changes to the file do not reach the buttons. When the list is
    // empty, the last two buttons use region "01".
    state->rayons.Load(base + QStringLiteral("/rayon.dbf"));

    // The regions ticked in the region chooser; empty after a cancel.
    const auto chooseRegions = [&window, base]() -> QStringList {
        TSelectRayonsDialog1 chooser(&window);
        chooser.SetParams(base, false, QString(), true);
        if (!chooser.Execute())
            return {};
        QStringList chosen;
        // The order of this list fixes the region indexes in the tree, and the trimmed text
        // becomes the region code there.
        for (const RegionState::sRayon& r : chooser.Chosen())
            chosen << r.RAYON.trimmed();
        return chosen;
    };
    // The click handler copies run and chooseRegions, because the arguments and locals of this
    // function are gone by the time a button is clicked.
    const auto button = [&](const QString& caption, const std::function<QString(const CcSbornik&)>& run) {
        auto* b = new QPushButton(caption, panel);
        layout->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, &window, [chooseRegions, shown, &progress, run] {
            const QStringList regions = chooseRegions();
            // A cancelled chooser and one confirmed with nothing ticked both end here.
            if (regions.isEmpty()) {
                shown->setText(QStringLiteral("Районы не выбраны"));
                return;
            }
            CcSbornik tree;
            fillTree(tree, regions);
            // An empty result stands for a document that was not written. The tree is local to the
            // click, so run must be finished with it when it returns.
            const QString document = run(tree);
            progress.hide();
            shown->setText(document.isEmpty() ? QStringLiteral("Документ не выпущен")
                                              : QStringLiteral("Документ: ") + document);
        });
    };
    // Turns a maker of one form type into the function that button expects. The file name is
    // requested at the click, not when the button is created, and the path is returned only if Run
    // succeeds.
    const auto rtf = [&](auto&& make) {
        return [folder, settings, make](const CcSbornik& tree) -> QString {
            const QString path = MakeUniqueOutFileName(folder, QStringLiteral("forma"), QStringLiteral("rtf"));
            auto form = make(path, tree);
            form->SetParamFiles(settings, settings);
            return form->Run() ? path : QString();
        };
    };
    button(QStringLiteral("Районы по горизонтали"), rtf([&progress, state](const QString& path, const CcSbornik& tree) {
               return std::make_unique<CtOutFrmVypuskWithRayonHoriz>(progress, path, tree, &state->rayons);
           }));
    button(QStringLiteral("Районы по вертикали"), rtf([&progress, state](const QString& path, const CcSbornik& tree) {
               return std::make_unique<CtOutFrmVypuskWithRayon>(progress, path, tree, &state->rayons);
           }));
    // Does not go through rtf, because the path to show is the form's own WrittenFile, known after
    // Run, and not the name passed in.
    button(QStringLiteral("Районы в Excel"), [&progress, state, folder, settings](const CcSbornik& tree) -> QString {
        CtExcelOutFrmVypuskWithRayonHoriz form(progress, folder + QStringLiteral("/forma.rtf"), tree, &state->rayons,
                                               true);
        form.SetParamFiles(settings, settings);
        return form.Run() ? QString(form.WrittenFile) : QString();
    });

    auto* release = new QPushButton(QStringLiteral("Выпуск сборника ресурсов"), panel);
    layout->addWidget(release);
    QObject::connect(
        release, &QPushButton::clicked, &window, [&window, &progress, shown, state, settings, folder, base] {
            const RayonsFromFile& rayons = state->rayons;
            TPrintSbornikDialog1 options(&window);
            options.SetParams(QStringLiteral("С-1 \"Материалы\""), settings, base, QStringLiteral("G"));
            if (options.Execute() != QDialog::Accepted) {
                shown->setText(QStringLiteral("Документ не выпущен"));
                return;
            }
            // Uses Rayon, trimmed like the chooser's regions, whereas first() takes KodRayon.
            const QString region = rayons.IsEmpty() ? QStringLiteral("01") : QString(rayons.Front().Rayon).trimmed();
            CcSbornik tree;
            fillTree(tree, {region});
            const QString path = MakeUniqueOutFileName(folder, QStringLiteral("forma1"), QStringLiteral("rtf"));
            CtOutFrmVypusk form(progress, path, tree, settings);
            form.SetParamFiles(settings, settings);
            const bool written = form.Run();
            progress.hide();
            shown->setText(written ? QStringLiteral("Документ: ") + path : QStringLiteral("Документ не выпущен"));
        });

    auto* selection = new QPushButton(QStringLiteral("Выборка ресурсов"), panel);
    layout->addWidget(selection);
    QObject::connect(
        selection, &QPushButton::clicked, &window, [&window, &progress, shown, state, settings, folder, base] {
            const RayonsFromFile& rayons = state->rayons;
            TVyborkaResursDialog1 dialog(&window);
            dialog.SetParams(settings, QStringLiteral("Е01-01-001-01"), base, true, false);
            if (dialog.Execute() != QDialog::Accepted) {
                shown->setText(QStringLiteral("Документ не выпущен"));
                return;
            }
            // The calculation and the estimate are declared before the two forms that receive
            // their addresses, so they outlive both.
            CcResCalc calc;
            fillCalc(calc);
            CcSmeta smeta;
            smeta.GetSmetaInfo().SetRayon(first(rayons));
            QStringList documents;
            // Serves both forms through their common base. A path is recorded only when its form
            // was written, and the progress window is hidden either way.
            const auto print = [&](CtBaseFormWord& form, const QString& path) {
                form.SetParamFiles(settings, settings);
                if (form.Run())
                    documents << path;
                progress.hide();
            };
            const QString shortPath = MakeUniqueOutFileName(folder, QStringLiteral("potreb"), QStringLiteral("rtf"));
            CtOutResPotreb list(progress, shortPath, &calc, &smeta);
            print(list, shortPath);
            // Requested after the first form has run, since both names share the stem "potreb" and
            // the first file should be in the folder by then.
            const QString longPath = MakeUniqueOutFileName(folder, QStringLiteral("potreb"), QStringLiteral("rtf"));
            CtOutResPotrebEx extended(progress, longPath, &calc, &smeta);
            print(extended, longPath);
            // The paths are listed only if both forms were written.
            shown->setText(documents.size() == 2 ? QStringLiteral("Документы: ") + documents.join(QStringLiteral("; "))
                                                 : QStringLiteral("Документ не выпущен"));
        });
}
