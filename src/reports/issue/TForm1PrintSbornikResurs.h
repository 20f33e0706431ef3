#pragma once
// "Выпуск сборников ресурсов (по старой технологии)..." (PrintSbornikResurs):
// the price list of resources with C1 and C2 in the regions chosen, over the
// current collection (with its code range), the whole base, the kinds С, Х, З
// or the contents nodes chosen; "Forma1" for one region, "Forma1_Vertical" or
// "Forma1_Gorizont" (its workbook with FormaExcel) for several. By contents
// with a machines node first (and no workbook) the machine collection
// "FormaMech" is issued instead.
//
// 1. The settings are those the print options dialog wrote to [PrintSbornik];
//    the command only reads them (PrintSbornikSettings::ReadIssue: a missing
//    key keeps the commands' own default).
// 2. Every region is read through the region reader: the current region,
//    the window's record and its tables are as before on every path.
// 3. The filters in their order: the code file (read into memory, never
//    written or indexed), materials Сxxx-9xxx of a base "G", one "-" after
//    the first, an ordinal number, request status, the code range (current
//    collection only), the edition (whole numbers of the list), a
//    representative resource. The headings of a table are looked up once,
//    when TIP, SBOR or TABL change, before its first position that passes.
// 4. C1 and C2 are the region reader's numbers, as the grids show them
//    (GetC1Text, GetC2Text), a price the region lacks counting 0.
// 5. A list without a resource is "Список пустой!" ("Список с оглавлением
//    пустой!" by contents); a cancel issues nothing; a model failure while
//    the form writes is one box, no document left.

#include "contents/WKnigaIDSelection.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "ground/RegionState.h"
#include "reports/issue/IssueDialogPort.h"
#include "reports/pricelists/PrintSbornikSettings.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TForm1;
class TForm1KodNormativa;
namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}
namespace LocalSmetaCalculation {
class CcSbornik;
}
namespace PrintSbor {
class CSbornikMech;
}

class TForm1PrintSbornikResurs {
public:
    using RV = WKnigaIDSelection::RV;
    using Choice = IssueDialogPort::PriceListChoice;
    enum class Result { NotRun, Cancelled, Empty, Issued, Failed };
    enum class Fill { Filled, Cancelled, Failed };

    explicit TForm1PrintSbornikResurs(TForm1& form) : m_form(form) {}

    // The menu item: the current collection record is put back afterwards.
    // bookVariant2: the contents tree is the page shown; tree gives its choice.
    Result PrintSbornikForOglavl1Click(IssueDialogPort& dialogs, bool bookVariant2,
                                       const std::function<Choice()>& tree);
    Result PrintSbornikResurs(IssueDialogPort& dialogs, bool bookVariant2, const std::function<Choice()>& tree);

    // The caption's title of the current collection: "Х" and the number
    // unpacked (a base "M": "2.0001"), a blank and the name in quotes.
    QString SbornikTitle() const;

    // The list of ranges 0, 2, 3 into `tree`.
    Fill FillByRange(const PrintSbornikSettings& s, const std::vector<RegionState::sRayon>& regions,
                     LocalSmetaCalculation::CcSbornik& tree, ui::Feedback& progress);
    // The list of the contents nodes chosen (each followed by its descendants).
    Fill FillByOglavl(const PrintSbornikSettings& s, const Choice& choice,
                      const std::vector<RegionState::sRayon>& regions, LocalSmetaCalculation::CcSbornik& tree,
                      ui::Feedback& progress);
    // The machine collection of the contents nodes chosen.
    Fill FillMech(const PrintSbornikSettings& s, const std::vector<RV>& nodes,
                  const std::vector<RegionState::sRayon>& regions, PrintSbor::CSbornikMech& model,
                  ui::Feedback& progress);

    // C1 and C2 of a position in each region, as the list prints them.
    struct Prices {
        long double c1 = 0, c2 = 0;
    };
    std::vector<Prices> ReadPrices(const PositionKey& key, const std::vector<RegionState::sRayon>& regions,
                                   QString* mass = nullptr);

    // The first three headings of a table in the contents table (on
    // TST_IND): section, subsection and group names; the identifier and
    // parent of the last one read. False when there is none.
    static bool GetRazdelNames(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor,
                               const QByteArray& tabl, QString& razdel, QString& subRazdel, QString& group,
                               QByteArray& id, QByteArray& ded);
    // The category letter (1251 byte) of a type letter: З, Х, С, П, else N.
    static unsigned char GetResursLetter(QChar tip);

    const Choice& LastOglavl() const { return m_last; }
    void ClearOglavl() { m_last = {}; }

    // The texts the command shows.
    static inline const QString kBadRange = QStringLiteral("Ошибка в задании диапазона кодов!");
    static inline const QString kEmpty = QStringLiteral("Список пустой!");
    static inline const QString kEmptyOglavl = QStringLiteral("Список с оглавлением пустой!");

private:
    struct Row;
    struct Walk;
    // The fields of the current positions row the filters and the element need.
    static Row readRow(dbf::Table& positions, const TForm1KodNormativa& kody);
    // The code range of range 0 into the walk; false after the box when a bound does not split.
    bool rangeBounds(Walk& w) const;
    // The filters of a row in their order.
    bool passes(const Walk& w, const Row& row) const;
    void addResource(const Walk& w, const Row& row, LocalSmetaCalculation::CcSbornik& tree);
    // The contents and positions tables on these tags, the code filter file
    // read between them as the settings ask; false when one fails.
    bool openTables(Walk& w, const char* contentsTag, const char* positionsTag, WDbfFile::TablePtr& contents,
                    WDbfFile::TablePtr& positions) const;
    // The codes of the filter file, read once; nullopt (after a box) when it cannot be read.
    std::optional<QSet<QByteArray>> readCodeFilter(const QString& path) const;
    Result issue(LocalSmetaCalculation::CcSbornik& tree, const PrintSbornikSettings& s, size_t regions,
                 const QString& empty);
    Result issueMech(const PrintSbornikSettings& s, const std::vector<RV>& nodes,
                     const std::vector<RegionState::sRayon>& regions);
    std::optional<std::vector<RegionState::sRayon>> chooseRegions(IssueDialogPort& dialogs);
    void warn(const QString& text) const;

    TForm1& m_form;
    Choice m_last;
};
