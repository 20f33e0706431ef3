#pragma once
// "Выпуск сборников единичных расценок (по старой технологии)..."
// (PrintSbornik1Click): in book variant 1 a collection of unit rates is
// issued (VypuskEdRaszenki) and a resource collection ("С", "Х") gets its
// price list through the hook given; in book variant 2 the rates under the
// contents nodes selected are issued. Variants of the issue: 1 the RTF
// collection "SbornikWRazdWithoutB8", 2 its workbook
// "SbornikWRazdWithoutB8_LorvikExcel", both printed from the print model in
// the regions chosen; 0 through the collection-issue program B8.
//
// 1. The current region and the current collection record are as before the
//    command, on every path (the print model reads each region without
//    switching the current one).
// 2. With two or more regions the C1 check across regions runs first
//    (materials, machines and labour, open resources counted); a finding
//    (its protocol shown) or a cancel ends the command.
// 3. Variant 0 of a base "G" warns first about closed resources in the
//    collection or the nodes (yes goes on); it makes the exchange folder
//    SM_R/RAB/SBOR_PRN afresh with its contents list (of the nodes chosen, or
//    of the collection's tables in the interval: none is the box about
//    "oglavl.txt"), then needs SM_R/B8 ("Не найден файл: " and its path).
//    The last RAB/gesnnorm.xls is removed (one that cannot be is a box, and
//    the issue stops with the base open), the base is closed, the range or
//    the nodes exported into the exchange folder, the tables renamed, the
//    work compositions grouped, SM_R/instal1.dbf and the parameter files
//    written, and B8 run in SM_R (its wait window can end it). Its workbook
//    is opened; an exit code other than 0 is a box with the line of b8.log.
//    On every path instal1.dbf is removed and the base opened again, on the
//    collection and region of before. Nothing is written in the base
//    folder: the command takes no undo step.
//    Variants 1 and 2 need no outside program and leave the exchange
//    folder SM_R/RAB/SBOR_PRN and the last RAB/gesnnorm.xls alone.
// 4. The contents choice of book variant 2 (stKnigaIDOglavl: the nodes with
//    their descendants and the caption) is kept for the next run, until a
//    base is opened (ClearOglavl).

#include "contents/WKnigaIDSelection.h"
#include "ground/RegionState.h"
#include "openbase/OpeningPorts.h"
#include "platform/ui/RunAndWait.h"
#include "reports/collections/ModuleB8Params.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class IssueDialogPort;
class Protocols;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1VypuskEdRaszenki {
public:
    using RV = WKnigaIDSelection::RV;

    // The main window's last contents choice of this command.
    struct stKnigaIDOglavl {
        bool Chosen = false;
        QByteArray ID;
        std::vector<RV> Nodes;
        QString Caption, Hint;
    };
    // What book variant 2 hands the command: the contents selection.
    struct Selection {
        QByteArray ID;
        QByteArray TIP, SBOR, TABL; // of the node selected
        std::vector<RV> Nodes;      // the nodes chosen with their descendants
        QString Text;               // the node's caption
    };

    enum class Result { NotRun, Cancelled, Stopped, Issued, Failed };

    // The protocol of the price check is shown through protocols.
    TForm1VypuskEdRaszenki(TForm1& form, Protocols& protocols) : m_form(form), m_protocols(protocols) {}

    // The menu command. bookVariant2: the contents tree by identifiers is the
    // page shown; selection gives its choice (asked only then).
    Result PrintSbornik1Click(IssueDialogPort& dialogs, bool bookVariant2, const std::function<Selection()>& selection);
    Result VypuskEdRaszenki(IssueDialogPort& dialogs, bool bookVariant2, const std::function<Selection()>& selection);

    // The resource price list of a collection "С" or "Х" (none: nothing is done).
    void SetPrintSbornikResurs(std::function<void()> run) { m_priceList = std::move(run); }
    // The window the base is closed and opened again through, with the
    // opening's ports (variant 0; without it variant 0 stops before the base
    // is closed).
    struct BaseWindow {
        TForm1View& view;
        TForm1Controls& controls;
        OpeningPorts opening;
    };
    void SetBaseWindow(const BaseWindow& window) { m_window.emplace(window); }
    // The top node of a contents node, for the collection kind.
    void SetTopNode(std::function<QByteArray(const QByteArray&)> top) { m_top = std::move(top); }

    const stKnigaIDOglavl& Oglavl() const { return m_oglavl; }
    void ClearOglavl() { m_oglavl = {}; }

    // The closed-resource warnings: true to go on.
    bool WarnClosedResursSbornik();
    bool WarnClosedResursOglavl(const std::vector<RV>& nodes);

    // The table nodes of a collection from the table of code `start` to that
    // of `end` (codes after the collection's, as the parameters dialog shows
    // them; blanks and dashes do not count), in key order; none when the
    // interval matches no table.
    std::vector<RV> TablIntervalNodes(const QByteArray& tip, const QByteArray& sbor, const QString& start,
                                      const QString& end);

    // The document the last RTF issue wrote (empty when none).
    const QString& WrittenFile() const { return m_written; }

    static inline const QString kClosedResources =
        QStringLiteral("Внимание! Попытка выпуска сборника, содержащего закрытые ресурсы.\n"
                       "В большинстве случаев это является ошибкой. Для ее устранения воспользуйтесь командой "
                       "\"Открыть сборники...\". Тем не менее, Вы можете продолжить, если "
                       "хотите выпустить сборник с принудительным исключением из расчета части ресурсов, "
                       "не подлежащих привязке, которые при выпуске станут неучтенными.");

    // What the last run of the release program ended with (its exit code,
    // -1 when it did not finish).
    const ui::RunOutcome& B8Outcome() const { return m_b8; }
    // The first line of SM_R/RAB/SBOR_PRN/b8.log (code page 1251); empty
    // when there is none.
    static QString B8LogLine(const QString& smr);

private:
    struct Collection {
        QByteArray TIP, SBOR, TABL;
        QString kod, name;
    };
    Result runB8(IssueDialogPort& dialogs, const nsPrintSbor::TModuleB8Params& params, const Collection& collection);
    // Export, renaming, work compositions, instal1.dbf and the parameter
    // files, with the base closed; false (its box shown) stops the issue.
    bool prepareB8(const nsPrintSbor::TModuleB8Params& params, const Collection& collection);
    Collection collectionOf(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    void warn(const QString& text) const;
    bool closedResourceAnswer();
    bool checkC1(bool bookVariant2, const std::vector<RegionState::sRayon>& regions);

    TForm1& m_form;
    Protocols& m_protocols;
    std::optional<BaseWindow> m_window;
    ui::RunOutcome m_b8;
    stKnigaIDOglavl m_oglavl;
    std::function<void()> m_priceList;
    std::function<QByteArray(const QByteArray&)> m_top;
    QString m_written;
};
