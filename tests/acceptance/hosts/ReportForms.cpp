// Report forms run as the desktop will run them, for the acceptance suite:
// a button starts a test form that asks its parameters in the real dialog,
// shows the real progress window and writes a table of two columns (code and
// name, a width parameter for each page format) into the documents folder.
// Given a base folder, the price lists and requirement lists of that base's
// regions have their buttons too (PriceListButtons.cpp), and "Сборник по районам"
// writes the unit-rate workbook by regions of the base's first collection of
// unit rates (DemoCollection below) with its real width dialog; the desktop is
// scripted, and the file it was asked to open is shown ("Открыт: <path>").
// "Параметры модуля выпуска" shows the parameters of the collection release
// program for that collection, with the support library's printable table
// codes and its version chooser, and names the values taken ("Параметры: ..."
// or "Параметры не приняты").
// "Сборник без программы выпуска" prints that collection as the RTF form
// "SbornikWRazdWithoutB8" (sbornik.rtf) after its parameter dialog.
// Given an exchange folder of the collection release program (866 files),
// "Сборник из файлов выпуска" prints its first region file T*.txt as the form
// "Sbornik" (sbornik_files.rtf), and "Сборник по разделам с зонами" unites its region
// files into T.txt (regions named by the files' numbers) and prints it with
// its contents as "SbornikWRazdMultiZon" (sbornik_zones.rtf), each after its
// parameter dialog.
//
//   kalmora-report-forms SETTINGS-FILE DOCUMENTS-FOLDER [BASE-FOLDER [RELEASE-FOLDER]]

#include "PriceListButtons.h"

#include "reportengine/CRTFFile.h"
#include "reportengine/CtBaseFormMain.h"
#include "reportengine/ui/TPrmOutFrm.h"
#include "reportengine/ui/TProgressBarPlanPrForm.h"

#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"
#include "reports/collections/CtOutFrmSbor.h"
#include "reports/collections/CtOutFrmSborWithRazd.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/collections/TUnionRegion.h"
#include "reports/collections/ui/TParametersForModuleB8Dialog1.h"
#include "reports/collections/ui/TfExcelVypuskWorkHorizParam.h"

#include "contents/ui/TSelectVersionDialog1.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"

#include "basefiles/RecordNumbers.h"
#include "core/KodOfKey.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/QtServices.h"
#include "reportengine/RayonsFromFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// Its rows: the (code, name) pairs it was given.
class TestForm final : public CtBaseFormMain {
public:
    // Both lists are taken by value and moved in, so the form keeps its own rows and folder and
    // does not depend on the caller's variables while it runs.
    TestForm(ui::Feedback& feedback, QList<QPair<QString, QString>> rows, QString folder)
        : CtBaseFormMain(feedback), m_rows(std::move(rows)), m_folder(std::move(folder))
    {
    }
    // Run calls this first, because RegisterParams reads Section when it names the place of the
    // parameters. An empty Section there would leave the widths without the name set here.
    void InitFormInfo() override
    {
        Section = "TestReportForm";
        Title = QStringLiteral("Проверочная форма");
        bAskParams = true;
        bShowProgress = true;
    }
    void RegisterParams() override
    {
        // The base's registration goes first, so the orientation values and widths written below
        // are the last word of this method.
        CtBaseFormMain::RegisterParams();
        Params.Params().Get(OrientPortrait).SetBool(true);
        Params.Params().Get(OrientLandScape).SetBool(false);
        // The suffix is the page size followed by the orientation, and Run builds the same suffix
        // from PageSizeCode and OrientCode. A format that is missing here has no width for Run to
        // look up. For "A3LS" the loop registers "ColCodeA3LS" and "ColNameA3LS", 3 and 8 cm wide
        // by default, 11 cm for the whole table.
        for (const char* f : {"A4PT", "A4LS", "A3PT", "A3LS"}) {
            const Str::CStr format = QString::fromLatin1(f);
            Params.Widths().Set("ColCode" + format,
                                CtFrmParamRow_Width("ColCode" + format, QStringLiteral("Код"), 3.0L));
            Params.Widths().Set("ColName" + format,
                                CtFrmParamRow_Width("ColName" + format, QStringLiteral("Наименование"), 8.0L));
        }
        // The section is set last, after all eight widths are registered.
        SetParamsSection(Section);
    }
    // The order matters: the form data, then the parameters, then the progress window, then the
    // page built from the parameters, and only then the output. False comes back when the
    // parameters are not prepared, when no file name is found, or when RunOutput fails.
    bool Run() override
    {
        InitFormInfo();
        // Stopping here leaves document empty and the progress window not yet shown, so there is
        // nothing to undo.
        if (!PrepareFrameParams())
            return false;
        ShowProgress();
        CtPage page;
        ApplyPageParams(page, 1.0L);
        // The page size and orientation are read only after PrepareFrameParams, since the choice
        // of format decides which pair of widths applies. With "A4" and "PT" the lookups below use
        // "ColCodeA4PT" and "ColNameA4PT".
        const Str::CStr format = PageSizeCode + OrientCode;
        // Widths are kept in centimetres and the page counts in twips, 1440 to an inch: 3 cm is
        // about 1701 twips and 8 cm about 4535.
        page.SetColumnWidth(0, TwipsFromCm(Params.Widths().Get("ColCode" + format).GetWidth()));
        page.SetColumnWidth(1, TwipsFromCm(Params.Widths().Get("ColName" + format).GetWidth()));
        // The maximum equals the number of rows because the output loop makes one step for each
        // row written.
        SetProgressMax(int(m_rows.size()));
        // The name is made anew on each run, so the caller must read document after Run and not
        // assume a fixed file name.
        document = MakeUniqueOutFileName(m_folder, QStringLiteral("test"), QStringLiteral("rtf"));
        if (document.isEmpty())
            return false;
        CRTFFile rtf;
        // The page works as a buffer of one row: row 0 is filled, written and removed before the
        // next pair, so the row index stays 0 for the whole list. The lambda holds page and rtf by
        // reference, and both live until RunOutput returns.
        return RunOutput(rtf, document, page, [&] {
            for (const auto& [code, name] : m_rows) {
                page.Cell(0, 0).Text() = code;
                // The width is set on the cell again for each pair, because the row that carried
                // it is removed after writing.
                page.Cell(0, 0).SetWidth(page.GetColumnWidth(0));
                page.Cell(0, 1).Text() = name;
                page.Cell(0, 1).SetWidth(page.GetColumnWidth(1));
                rtf.WritePage(page);
                page.RemoveRows(-1, 0);
                StepProgress(false);
            }
        });
    }
    // The path the form writes to, set before the output starts. It can therefore be filled
    // although Run returned false, and only the result of Run tells whether the document was
    // produced.
    QString document;

private:
    QList<QPair<QString, QString>> m_rows;
    QString m_folder;
};

// The collection of unit rates "Е01" of a demo base of kind "G" as a print
// model, standing in for the collection release command: the contents nodes
// of ZEN/n_tabl.dbf under the collection in PORYADOK order (a table node "T"
// becomes a table coded "Е" + TABL_KOD with the measure ED_IZ of Ei1.dbf for
// its KEI, any other node a heading of its VID letter), the first rows of
// ZEN/o_poz.dbf of each table in file order as its norms, and their prices in
// every region of rayon.dbf with a print code from ZEN/z_poz_e.dbf: workers'
// wages C2_R, machines C3_R, machinists' wages C4_R, materials C5_R, direct
// costs C2 + C3 + C5. A name is its rows trimmed and joined by a blank.
class DemoCollection {
public:
    // Only the folder is remembered here; the tables are read in Build, which is where a missing
    // one is reported.
    explicit DemoCollection(const QString& base) : m_base(base) {}

    // False with the reason in error when a table is missing.
    bool Build(PrintSbor::CSbornik& sbornik, QString& error)
    {
        // The first reader that fails stops the chain, so error names that table. Regions must be
        // read before prices, because readPrices builds its column names from m_regionFields. The
        // readers append to the members without clearing them, so one object serves one Build; the
        // buttons make a new object for each click.
        if (!readContents(error) || !readMeasures(error) || !readRegions(sbornik, error) || !readNorms(error) ||
            !readPrices(error))
            return false;
        // The first match in file order wins. The pointer leads into m_nodes, which must not grow
        // from here on; all reading is finished by now.
        const Node* root = nullptr;
        for (const Node& n : m_nodes)
            if (n.vid == "S" && n.tip == kNormLetter) {
                root = &n;
                break;
            }
        if (!root) {
            error = QStringLiteral("В базе нет сборника единичных расценок");
            return false;
        }
        // The root's TIP and SBOR go down through the whole recursion, so the norms of every table
        // below are looked up under the root's collection and not under the fields of the table's
        // own node.
        add(sbornik, *root, root->tip, root->sbor);
        return true;
    }

private:
    // One contents entry. The tree is held by ids: ded carries the id of the parent node. The byte
    // fields stay undecoded because they are compared with bytes of other tables; only name and
    // kod are text for print.
    struct Node {
        QByteArray id, ded, order, vid, tip, sbor, tabl, kei;
        QString name, kod;
    };
    // One norm. The key is TIP, SBOR, TABL and POZ put end to end as raw bytes, the same form
    // readPrices uses, so the two tables meet by plain equality of keys.
    struct Norm {
        QByteArray key;
        QString name;
    };
    static constexpr char kNormLetter[] = "\x85"; // "Е" in 866
    static constexpr char kFirstRow = char(0x80); // "А" in 866

    // Blank rows add nothing, so no double blanks appear. The rows "Кладка ", "" and " стен" give
    // "Кладка стен".
    static void join(QString& name, const QString& row)
    {
        const QString text = row.trimmed();
        if (text.isEmpty())
            return;
        name = name.isEmpty() ? text : name + u' ' + text;
    }
    // The error holds the path relative to the base, which is what the window then shows. On
    // success error is left as it was.
    bool open(WDbfFile& dbf, WDbfFile::TablePtr& table, const QString& relative, QString& error) const
    {
        if (dbf.Open(table, m_base + u'/' + relative, 0))
            return true;
        error = QStringLiteral("Не открыта таблица ") + relative;
        return false;
    }
    bool readContents(QString& error)
    {
        WDbfFile dbf;
        WDbfFile::TablePtr t;
        if (!open(dbf, t, QStringLiteral("ZEN/n_tabl.dbf"), error))
            return false;
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray id = t->FieldByName("ID").AsString();
            const QString name = t->FieldByName("NAIM").AsText(dbf::TextCodec::Oem);
            // A long name takes several rows, and only the first carries the letter in ROST. A
            // later row is joined if its ID equals that of the node read last; otherwise it is
            // dropped. The rows of one node must therefore stand together in the file, first row
            // in front.
            if (t->FieldByName("ROST").AsString() != QByteArray(1, kFirstRow)) {
                if (!m_nodes.empty() && m_nodes.back().id == id)
                    join(m_nodes.back().name, name);
                continue;
            }
            Node n;
            n.id = id;
            n.ded = t->FieldByName("DED").AsString();
            n.order = t->FieldByName("PORYADOK").AsString();
            // VID is trimmed because it is compared with "S" and "T". TIP, SBOR and TABL are not,
            // since they become parts of a byte key, where a lost byte would shift all that
            // follow.
            n.vid = t->FieldByName("VID").AsString().trimmed();
            n.tip = t->FieldByName("TIP").AsString();
            n.sbor = t->FieldByName("SBOR").AsString();
            n.tabl = t->FieldByName("TABL").AsString();
            n.kei = t->FieldByName("KEI").AsString();
            n.kod = t->FieldByName("TABL_KOD").AsText(dbf::TextCodec::Oem).trimmed();
            join(n.name, name);
            m_nodes.push_back(n);
        }
        dbf.Close(t);
        return true;
    }
    bool readMeasures(QString& error)
    {
        WDbfFile dbf;
        WDbfFile::TablePtr t;
        if (!open(dbf, t, QStringLiteral("Ei1.dbf"), error))
            return false;
        // The first row of a repeated KEI stays, because emplace does not replace an existing
        // entry.
        for (t->First(); !t->Eof(); t->Next())
            m_measures.emplace(t->FieldByName("KEI").AsString(),
                               t->FieldByName("ED_IZ").AsText(dbf::TextCodec::Oem).trimmed());
        dbf.Close(t);
        return true;
    }
    bool readRegions(PrintSbor::CSbornik& sbornik, QString& error)
    {
        WDbfFile dbf;
        WDbfFile::TablePtr t;
        if (!open(dbf, t, QStringLiteral("rayon.dbf"), error))
            return false;
        for (t->First(); !t->Eof(); t->Next()) {
            const QString kod = t->FieldByName("KOD_RAYON").AsText(dbf::TextCodec::Oem).trimmed();
            // A region without a print code takes no index, so the indexes have no gaps: of three
            // rows where the second has no code, the first gets 0 and the third gets 1.
            if (kod.isEmpty())
                continue;
            // This index ties three things together: the region in the print model, its entry in
            // m_regionFields and the key of its prices in readPrices. The two lines below must
            // stay in step, or prices would land under another region.
            const int at = int(m_regionFields.size());
            sbornik.GetRayons()[at] = {t->FieldByName("NAIM").AsText(dbf::TextCodec::Oem).trimmed(), kod};
            m_regionFields.push_back(t->FieldByName("RAYON").AsString().trimmed());
        }
        dbf.Close(t);
        return true;
    }
    bool readNorms(QString& error)
    {
        WDbfFile dbf;
        WDbfFile::TablePtr t;
        if (!open(dbf, t, QStringLiteral("ZEN/o_poz.dbf"), error))
            return false;
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray key = t->FieldByName("TIP").AsString() + t->FieldByName("SBOR").AsString() +
                                   t->FieldByName("TABL").AsString() + t->FieldByName("POZ").AsString();
            const QString name = t->FieldByName("NAIM").AsText(dbf::TextCodec::Oem);
            // A first row opens a norm with an empty name, and the join below fills it. A later
            // row is used only if its key equals that of the last norm, so a stray row cannot add
            // its text to a different norm.
            if (t->FieldByName("ROST").AsString() == QByteArray(1, kFirstRow))
                m_norms.push_back({key, {}});
            else if (m_norms.empty() || m_norms.back().key != key)
                continue;
            join(m_norms.back().name, name);
        }
        dbf.Close(t);
        return true;
    }
    bool readPrices(QString& error)
    {
        WDbfFile dbf;
        WDbfFile::TablePtr t;
        if (!open(dbf, t, QStringLiteral("ZEN/z_poz_e.dbf"), error))
            return false;
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray key = t->FieldByName("TIP").AsString() + t->FieldByName("SBOR").AsString() +
                                   t->FieldByName("TABL").AsString() + t->FieldByName("POZ").AsString();
            // The entry is made on first use of the key. If a key comes again, the later row
            // replaces the prices of each region, unlike the measures, where the first row stays.
            std::map<int, PrintSbor::CPrice>& prices = m_prices[key];
            for (size_t i = 0; i < m_regionFields.size(); ++i) {
                // The column name is the price name, "_R" and the region's RAYON value: "C2" and
                // "01" give "C2_R01". A region without such a column gets 0 rather than an error.
                // The field's bytes are decoded as a packed number, not read as text.
                const auto value = [&](const char* name) -> long double {
                    const dbf::Field* f = t->FindField(QLatin1String(name + ("_R" + m_regionFields[i])));
                    return f ? RecordNumbers::Packed(f->Bytes(), f->Size()) : 0;
                };
                const long double zpr = value("C2"), em = value("C3"), zpm = value("C4"), mat = value("C5");
                // C4 is stored as a price of its own but left out of the sum. With C2 = 10, C3 =
                // 20, C4 = 4 and C5 = 30 the direct costs are 60, not 64.
                prices[int(i)] = {{PrintSbor::EPriceType::PrPZ, zpr + em + mat},
                                  {PrintSbor::EPriceType::PrZPR, zpr},
                                  {PrintSbor::EPriceType::PrEMVsego, em},
                                  {PrintSbor::EPriceType::PrEMVTCHZPM, zpm},
                                  {PrintSbor::EPriceType::PrNeuchtMat, mat}};
            }
        }
        dbf.Close(t);
        return true;
    }
    // Puts the node into the model first and its children after it, depth first, so the model
    // receives headings and tables in reading order. Children are visited for a table node as
    // well. The DED links must form a tree, because the recursion ends only at nodes without
    // children.
    void add(PrintSbor::CSbornik& sbornik, const Node& node, const QByteArray& tip, const QByteArray& sbor)
    {
        if (node.vid == "T") {
            PrintSbor::CTable* table = sbornik.AddTable();
            table->SetKod(QStringLiteral("Е") + node.kod);
            table->SetName(node.name);
            const auto measure = m_measures.find(node.kei);
            // An unknown KEI leaves the measure empty, and the table is still printed.
            table->SetIzmeritel(measure == m_measures.end() ? QString() : measure->second);
            for (const Norm& n : m_norms) {
                // The prefix holds everything but POZ, so it picks all norms of this table. The
                // whole list is passed through for each table, which keeps the norms in file
                // order.
                if (!n.key.startsWith(tip + sbor + node.tabl))
                    continue;
                PrintSbor::CNorma* norm = table->AddNorma();
                const std::optional<KodOfKey> kod = KodOfKeyBytes(n.key, 'G', false, false);
                // A key that gives no code leaves the norm in place with an empty one. The code
                // comes in code page 866 and is converted for the model.
                norm->SetKod(kod ? CodePage::fromOem(kod->Kod()) : QString());
                norm->SetName(n.name);
                const auto prices = m_prices.find(n.key);
                // A norm without a row in the price table is kept, with no region prices set.
                if (prices != m_prices.end())
                    for (const auto& [at, p] : prices->second)
                        norm->SetRegionPrices(at, p);
            }
        } else {
            // VID must not be blank here, as its first byte is read. The step through unsigned
            // char keeps a letter above 0x7F from turning negative when it is widened.
            auto* heading =
                static_cast<PrintSbor::COglav*>(sbornik.AddOglav(static_cast<unsigned char>(node.vid.at(0))));
            heading->SetName(node.name);
        }
        std::vector<const Node*> children;
        for (const Node& n : m_nodes)
            if (n.ded == node.id)
                children.push_back(&n);
        // Equal PORYADOK values keep their file order, which a plain sort would not promise. The
        // values are compared as bytes and not as numbers: "02" comes before "10", but "9" would
        // come after it.
        std::stable_sort(children.begin(), children.end(),
                         [](const Node* a, const Node* b) { return a->order < b->order; });
        for (const Node* child : children)
            add(sbornik, *child, tip, sbor);
    }

    QString m_base;
    // Kept in file order, which both the choice of the root and the order among equal children
    // rely on.
    std::vector<Node> m_nodes;
    std::map<QByteArray, QString> m_measures;
    // The RAYON value of each kept region, at the region's index in the model; it is the ending of
    // that region's price columns.
    std::vector<QByteArray> m_regionFields;
    std::vector<Norm> m_norms;
    // Norm key, then region index, then the prices of that norm in that region.
    std::map<QByteArray, std::map<int, PrintSbor::CPrice>> m_prices;
};

} // namespace

// Sets up the services, builds the buttons the arguments allow, and waits in the event loop. The
// click handlers hold many locals of this function by reference, which works because they run only
// inside app.exec(), while those locals are alive.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtServices();
    ui::installQtTranslations();
    installFormParamsDialog();
    // The installed desktop is used through this pointer, so the object stays in main until the
    // end. The workbook button also reads its list of opened files.
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    // argc counts the program name too, so 3 means that both the settings file and the documents
    // folder are given.
    if (argc < 3)
        return 2;
    const QString settings = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString base = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QList<QPair<QString, QString>> rows{{QStringLiteral("01"), QStringLiteral("Первый район")},
                                              {QStringLiteral("02"), QStringLiteral("Второй район")}};

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Формы отчетов"));
    auto* panel = new QWidget(&window);
    window.setCentralWidget(panel);
    auto* start = new QPushButton(QStringLiteral("Проверочная форма"), panel);
    auto* shown = new QLabel(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(start);
    layout->addWidget(shown);
    // Declared after the window it belongs to, so it is destroyed first and leaves the window's
    // children; in the opposite order the window would try to delete an object on the stack.
    TProgressBarPlanPrForm progress(&window);
    QObject::connect(start, &QPushButton::clicked, &window, [&] {
        // A new form for each click starts with an empty document and freshly registered
        // parameters.
        TestForm form(progress, rows, folder);
        form.SetParamFiles(settings, settings);
        const bool written = form.Run();
        // Hidden whether or not the document was written, since the one progress window serves all
        // the buttons.
        progress.hide();
        shown->setText(written ? QStringLiteral("Документ: ") + form.document : QStringLiteral("Документ не выпущен"));
    });
    if (argc > 3) {
        // The label is taken out of the layout and put back after the new buttons, so it stays
        // below them. Removing it from the layout does not delete it.
        layout->removeWidget(shown);
        AddPriceListButtons(window, panel, layout, shown, progress, settings, folder, QString::fromLocal8Bit(argv[3]));
        layout->addWidget(shown);
    }
    if (!base.isEmpty()) {
        auto* collection = new QPushButton(QStringLiteral("Сборник по районам"), panel);
        auto* opened = new QLabel(panel);
        layout->addWidget(collection);
        layout->addWidget(opened);
        // opened is a local of this block, so the handler must copy the pointer; a reference would
        // be dead by the time of the click.
        QObject::connect(collection, &QPushButton::clicked, &window, [&, shown, opened] {
            // Without this the front of the list could be a file from an earlier click.
            desktop.opened.clear();
            PrintSbor::CSbornik sbornik;
            QString error;
            // The base is read again for each click, and a missing table is reported before any
            // dialog appears.
            if (!DemoCollection(base).Build(sbornik, error)) {
                shown->setText(QStringLiteral("Документ не выпущен: ") + error);
                return;
            }
            RayonsFromFile rayons;
            rayons.Load(base + QStringLiteral("/rayon.dbf"));
            // Declared before the form that receives its address, so it outlives the form.
            TfExcelVypuskWorkHorizParamEditor editor(&window);
            // Exceptions are caught inside the handler because Qt does not support throwing
            // through its event loop. The catch also hides the progress window, which may still be
            // open at that point.
            try {
                CtExcelOutFrmVypuskWorkHoriz form(progress, folder + QStringLiteral("/sbornik.xml"), sbornik, &rayons,
                                                  false, &editor);
                form.SetParamFiles(settings, settings);
                const bool written = form.Run();
                progress.hide();
                // The name comes from the form after the run, not from the path passed to it.
                shown->setText(written ? QStringLiteral("Документ: ") + QString(form.WrittenFile())
                                       : QStringLiteral("Документ не выпущен"));
            } catch (const std::exception& e) {
                progress.hide();
                shown->setText(QStringLiteral("Документ не выпущен: ") + QString::fromUtf8(e.what()));
            }
            opened->setText(desktop.opened.isEmpty()
                                ? QString()
                                : QStringLiteral("Открыт: ") + desktop.opened.front().toLocalFile());
        });
        auto* printed = new QPushButton(QStringLiteral("Сборник без программы выпуска"), panel);
        layout->addWidget(printed);
        QObject::connect(printed, &QPushButton::clicked, &window, [&, shown] {
            PrintSbor::CSbornik sbornik;
            QString error;
            if (!DemoCollection(base).Build(sbornik, error)) {
                shown->setText(QStringLiteral("Документ не выпущен: ") + error);
                return;
            }
            try {
                // The path is fixed, so each run aims at the same file, unlike the test form with
                // its unique names.
                const QString file = folder + QStringLiteral("/sbornik.rtf");
                CtOutFrmSborWithRazdWithoutB8 form(progress, file, sbornik);
                form.SetParamFiles(settings, settings);
                const bool written = form.Run();
                progress.hide();
                shown->setText(written ? QStringLiteral("Документ: ") + file : QStringLiteral("Документ не выпущен"));
            } catch (const std::exception& e) {
                progress.hide();
                shown->setText(QStringLiteral("Документ не выпущен: ") + QString::fromUtf8(e.what()));
            }
        });
    }
    const QString release = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (!release.isEmpty()) {
        auto* single = new QPushButton(QStringLiteral("Сборник из файлов выпуска"), panel);
        layout->addWidget(single);
        QObject::connect(single, &QPushButton::clicked, &window, [&, shown, release] {
            // Sorted by name, so front() is the lowest one: of "T02.txt" and "T01.txt" it is
            // "T01.txt". The question mark asks for at least one character after the "T".
            QStringList files = QDir(release).entryList({QStringLiteral("T?*.txt")}, QDir::Files, QDir::Name);
            // T.txt is the union made by the zones button, not the file of a region.
            files.removeAll(QStringLiteral("T.txt"));
            if (files.isEmpty()) {
                shown->setText(QStringLiteral("Документ не выпущен: нет файлов выпуска"));
                return;
            }
            // The reader owns the collection the form prints, so it must live until Run has
            // returned.
            nsPrintSbor::TMakeSbor reader(release + u'/' + files.front(), false);
            if (!reader.Ok()) {
                shown->setText(QStringLiteral("Документ не выпущен"));
                return;
            }
            const QString file = folder + QStringLiteral("/sbornik_files.rtf");
            CtOutFrmSbor form(progress, file, reader.GetSbornik());
            form.SetParamFiles(settings, settings);
            const bool written = form.Run();
            progress.hide();
            shown->setText(written ? QStringLiteral("Документ: ") + file : QStringLiteral("Документ не выпущен"));
        });
        auto* zones = new QPushButton(QStringLiteral("Сборник по разделам с зонами"), panel);
        layout->addWidget(zones);
        // Three steps, each checked before the next: unite the region files, read the united file,
        // print it. The objects are locals of the handler, so the union and the reader last as
        // long as the form that prints from them.
        QObject::connect(zones, &QPushButton::clicked, &window, [&, shown, release] {
            nsPrintSbor::TUnionRegion united(release, false, false, nullptr);
            if (!united.Ok()) {
                shown->setText(QStringLiteral("Документ не выпущен"));
                return;
            }
            nsPrintSbor::TMakeSborRazd reader(united.UnitedPath(), true);
            if (!reader.Ok()) {
                shown->setText(QStringLiteral("Документ не выпущен"));
                return;
            }
            const QString file = folder + QStringLiteral("/sbornik_zones.rtf");
            CtOutFrmSborWithRazd form(progress, file, reader.GetSbornik(), true, nullptr);
            form.SetParamFiles(settings, settings);
            const bool written = form.Run();
            progress.hide();
            shown->setText(written ? QStringLiteral("Документ: ") + file : QStringLiteral("Документ не выпущен"));
        });
    }
    // The program folder is set once, before any click can load the support library. A base of
    // /work/NB/demo gives /work/bin.
    if (!base.isEmpty()) {
        // The program root of the base: <root>/NB/<base>, the support library in <root>/bin/DLL.
        TCommonDLL::SetProgramDir(QDir(base + QStringLiteral("/../../bin")).absolutePath());
        // Inside this block the name release means the button and hides the folder string of the
        // same name; the window height below reads the string again.
        auto* release = new QPushButton(QStringLiteral("Параметры модуля выпуска"), panel);
        auto* taken = new QLabel(panel);
        layout->addWidget(release);
        layout->addWidget(taken);
        QObject::connect(release, &QPushButton::clicked, &window, [&, taken] {
            // Declared outside the try block because the code maker, the dialog and the version
            // chooser use the library after loading. A failed load ends the click with the message
            // as text.
            std::unique_ptr<TCommonDLL> dll;
            try {
                dll = std::make_unique<TCommonDLL>();
            } catch (const ELocException& e) {
                taken->setText(QStringLiteral("Параметры не приняты: ") + e.Message());
                return;
            }
            const ClGetKod codes(*dll, QStringLiteral("G"));
            TParametersForModuleB8Dialog1 dialog(&window);
            // The first collection of unit rates, "Е01": the letter in 866 and the packed "01".
            dialog.SetParams(base, QStringLiteral("G"), QByteArray("\x85"), QByteArray("\x11\x11\x56"), settings);
            // The fourth part of the key is left empty, so the code is that of a table and not of
            // a single norm. An empty string tells the dialog that no code could be made.
            dialog.PrintTable = [&](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) {
                QString code;
                return codes.MakeKod({tip, sbor, tabl, QByteArray()}, 'G', code) ? code : QString();
            };
            // versions is both input and output: the chooser starts from it, and it changes only
            // when the choice is accepted, so a cancel keeps the earlier selection.
            dialog.ChooseVersions = [&](QString& versions) {
                TSelectVersionDialog1 chooser(&dialog);
                chooser.SetParams(*dll, versions, base);
                if (chooser.exec() != QDialog::Accepted)
                    return false;
                versions = chooser.GetCheckedVersions();
                return true;
            };
            // Called once the parameters and both callbacks are set, so it can rely on them.
            dialog.FormActivate();
            nsPrintSbor::TModuleB8Params params;
            // GetParams is asked only after the dialog was accepted; a refusal by either gives the
            // same text.
            if (dialog.exec() != QDialog::Accepted || !dialog.GetParams(params)) {
                taken->setText(QStringLiteral("Параметры не приняты"));
                return;
            }
            // The three strings go in with one call, so a percent sign followed by a digit inside
            // one of them is not taken for a place to fill.
            taken->setText(QStringLiteral("Параметры: вариант %1, процент %2, таблицы %3 - %4, версии %5")
                               .arg(params.Variant)
                               .arg(QString(Str::FloatToStr(params.Procent)))
                               .arg(QString(params.TablStart), QString(params.TablEnd), QString(params.StrVersion)));
        });
    }
    // The height follows the number of buttons: 160 for the test form alone, 540 with a base, 620
    // with the two buttons of the release folder as well.
    window.resize(360, base.isEmpty() ? 160 : release.isEmpty() ? 540 : 620);
    window.move(600, 40);
    window.show();
    return app.exec();
}
