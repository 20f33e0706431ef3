// Report forms run as the desktop will run them, for the acceptance suite:
// a button starts a test form that asks its parameters in the real dialog,
// shows the real progress window and writes a table of two columns (code and
// name, a width parameter for each page format) into the documents folder.
// Given a base folder, the price lists and requirement lists of that base's
// regions have their buttons too (PriceListButtons.cpp).
//
//   kalmora-report-forms SETTINGS-FILE DOCUMENTS-FOLDER [BASE-FOLDER]

#include "PriceListButtons.h"

#include "reportengine/CRTFFile.h"
#include "reportengine/CtBaseFormMain.h"
#include "reportengine/ui/TPrmOutFrm.h"
#include "reportengine/ui/TProgressBarPlanPrForm.h"

#include "platform/ui/QtServices.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Its rows: the (code, name) pairs it was given.
class TestForm final : public CtBaseFormMain {
public:
    TestForm(ui::Feedback& feedback, QList<QPair<QString, QString>> rows, QString folder)
        : CtBaseFormMain(feedback), m_rows(std::move(rows)), m_folder(std::move(folder))
    {
    }
    void InitFormInfo() override
    {
        Section = "TestReportForm";
        Title = QStringLiteral("Проверочная форма");
        bAskParams = true;
        bShowProgress = true;
    }
    void RegisterParams() override
    {
        CtBaseFormMain::RegisterParams();
        Params.Params().Get(OrientPortrait).SetBool(true);
        Params.Params().Get(OrientLandScape).SetBool(false);
        for (const char* f : {"A4PT", "A4LS", "A3PT", "A3LS"}) {
            const Str::CStr format = QString::fromLatin1(f);
            Params.Widths().Set("ColCode" + format,
                                CtFrmParamRow_Width("ColCode" + format, QStringLiteral("Код"), 3.0L));
            Params.Widths().Set("ColName" + format,
                                CtFrmParamRow_Width("ColName" + format, QStringLiteral("Наименование"), 8.0L));
        }
        SetParamsSection(Section);
    }
    bool Run() override
    {
        InitFormInfo();
        if (!PrepareFrameParams())
            return false;
        ShowProgress();
        CtPage page;
        ApplyPageParams(page, 1.0L);
        const Str::CStr format = PageSizeCode + OrientCode;
        page.SetColumnWidth(0, TwipsFromCm(Params.Widths().Get("ColCode" + format).GetWidth()));
        page.SetColumnWidth(1, TwipsFromCm(Params.Widths().Get("ColName" + format).GetWidth()));
        SetProgressMax(int(m_rows.size()));
        document = MakeUniqueOutFileName(m_folder, QStringLiteral("test"), QStringLiteral("rtf"));
        if (document.isEmpty())
            return false;
        CRTFFile rtf;
        return RunOutput(rtf, document, page, [&] {
            for (const auto& [code, name] : m_rows) {
                page.Cell(0, 0).Text() = code;
                page.Cell(0, 0).SetWidth(page.GetColumnWidth(0));
                page.Cell(0, 1).Text() = name;
                page.Cell(0, 1).SetWidth(page.GetColumnWidth(1));
                rtf.WritePage(page);
                page.RemoveRows(-1, 0);
                StepProgress(false);
            }
        });
    }
    QString document;

private:
    QList<QPair<QString, QString>> m_rows;
    QString m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtServices();
    ui::installQtTranslations();
    installFormParamsDialog();
    if (argc < 3)
        return 2;
    const QString settings = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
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
    TProgressBarPlanPrForm progress(&window);
    QObject::connect(start, &QPushButton::clicked, &window, [&] {
        TestForm form(progress, rows, folder);
        form.SetParamFiles(settings, settings);
        const bool written = form.Run();
        progress.hide();
        shown->setText(written ? QStringLiteral("Документ: ") + form.document : QStringLiteral("Документ не выпущен"));
    });
    if (argc > 3) {
        layout->removeWidget(shown);
        AddPriceListButtons(window, panel, layout, shown, progress, settings, folder, QString::fromLocal8Bit(argv[3]));
        layout->addWidget(shown);
    }
    window.resize(360, argc > 3 ? 300 : 160);
    window.move(600, 40);
    window.show();
    return app.exec();
}
