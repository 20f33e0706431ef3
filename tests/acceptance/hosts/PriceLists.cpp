// The price lists of several regions run as the desktop will run them, for
// the acceptance suite, until the commands of the main window start them:
// the base's regions (rayon.dbf) are offered in a check list, and a small
// materials tree with a price pair in each chosen region goes to
// "Forma1_Gorizont", "Forma1_Vertical" or the workbook, each asking its
// parameters in the real dialog and showing the real progress window.
//
//   kalmora-price-lists SETTINGS-FILE DOCUMENTS-FOLDER BASE-FOLDER

#include "platform/ui/Desktop.h"
#include "platform/ui/QtServices.h"
#include "positions/ui/TCheckListBoxDialog1.h"
#include "reportengine/COutFile.h"
#include "reportengine/RayonsFromFile.h"
#include "reportengine/ui/TPrmOutFrm.h"
#include "reportengine/ui/TProgressBarPlanPrForm.h"
#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LocalSmetaCalculation;

namespace {

// The desktop of the suite has no spreadsheet program: the workbook stays in its folder.
class KeepDesktop final : public ui::DesktopService {
public:
    bool openUrl(const QUrl&) override { return true; }
};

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
        res.SetNomerPP(QString::number(++n));
        res.SetMassa(QStringLiteral("2400"));
        for (int i = 0; i < regions.size(); ++i) {
            CcRayon rayon;
            rayon.GetPrices().SetValue(1, m.estimate + i);
            rayon.GetPrices().SetValue(2, n == 1 && i == 1 ? 0.0L : m.release + i);
            rayon.SetKod(regions[i]);
            res.GetRayons().Set(i, rayon);
        }
        tree.AddElement(&res);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtServices();
    ui::installQtTranslations();
    installFormParamsDialog();
    KeepDesktop desktop;
    ui::installDesktop(&desktop);
    if (argc < 4)
        return 2;
    const QString settings = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    RayonsFromFile rayons;
    rayons.Load(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/rayon.dbf"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Прейскуранты по районам"));
    auto* panel = new QWidget(&window);
    window.setCentralWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    auto* shown = new QLabel(panel);
    TProgressBarPlanPrForm progress(&window);

    // The regions ticked in "Выбор районов"; empty after a cancel.
    const auto chooseRegions = [&]() -> QStringList {
        TCheckListBoxDialog1 list(&window);
        list.setWindowTitle(QStringLiteral("Выбор районов"));
        for (const SRayons& r : rayons.List())
            list.AddItem(QString(r.Rayon).trimmed() + QStringLiteral(" ") + QString(r.KodRayon), false);
        if (list.Execute() != QDialog::Accepted)
            return {};
        QStringList chosen;
        for (int i = 0; i < int(rayons.List().size()); ++i)
            if (list.Checked(i))
                chosen << QString(rayons.List()[size_t(i)].Rayon).trimmed();
        return chosen;
    };
    const auto button = [&](const QString& caption, const std::function<QString(const CcSbornik&)>& run) {
        auto* b = new QPushButton(caption, panel);
        layout->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, &window, [&, run] {
            const QStringList regions = chooseRegions();
            if (regions.isEmpty()) {
                shown->setText(QStringLiteral("Районы не выбраны"));
                return;
            }
            CcSbornik tree;
            fillTree(tree, regions);
            const QString document = run(tree);
            progress.hide();
            shown->setText(document.isEmpty() ? QStringLiteral("Документ не выпущен")
                                              : QStringLiteral("Документ: ") + document);
        });
    };
    const auto rtf = [&](auto&& make) {
        return [&, make](const CcSbornik& tree) -> QString {
            const QString path = MakeUniqueOutFileName(folder, QStringLiteral("forma"), QStringLiteral("rtf"));
            auto form = make(path, tree);
            form->SetParamFiles(settings, settings);
            return form->Run() ? path : QString();
        };
    };
    button(QStringLiteral("Районы по горизонтали"), rtf([&](const QString& path, const CcSbornik& tree) {
               return std::make_unique<CtOutFrmVypuskWithRayonHoriz>(progress, path, tree, &rayons);
           }));
    button(QStringLiteral("Районы по вертикали"), rtf([&](const QString& path, const CcSbornik& tree) {
               return std::make_unique<CtOutFrmVypuskWithRayon>(progress, path, tree, &rayons);
           }));
    button(QStringLiteral("Районы в Excel"), [&](const CcSbornik& tree) -> QString {
        CtExcelOutFrmVypuskWithRayonHoriz form(progress, folder + QStringLiteral("/forma.rtf"), tree, &rayons, true);
        form.SetParamFiles(settings, settings);
        return form.Run() ? QString(form.WrittenFile) : QString();
    });
    layout->addWidget(shown);
    window.resize(360, 200);
    window.move(600, 40);
    window.show();
    return app.exec();
}
