#pragma once
// "Автоматически рассчитать средние цены на основе индексов" > "... по группе
// оглавления...": the missing prices of one category of resources (materials,
// equipment, machines) in the current region from the average index of their
// contents group.
//
// 1. Step 1, for the category node and every node below it (parents first):
//    the group index is the mean of current price / base price over the
//    group's resources that have both; each resource of an indexed group with
//    a base price and no current price gets base price × index. The group's
//    row of the work table oglavind.dbf holds the index ("%.3f", empty for
//    none); the category node itself gets none.
// 2. Step 2, with "При отсутствии цен в группе использовать индекс от
//    вышестоящих позиций оглавления": a group without an index takes the mean
//    of its subgroups' (their own or obtained the same way), then each
//    resource still without a price takes the stored index of its group or of
//    its nearest indexed ancestor. The walks stop at a node already passed and
//    after kMaxLevels levels.
// 3. Base prices: a region of the open base read with the current one in one
//    read of the row, or a region of another installed base (WNormBase), its
//    prices converted by the unit factor; a resource missing there is a line
//    of the protocol at every look-up. No region switch: the current region
//    is the same on every way out.
// 4. Only the computed price of the pair is written, through the one-price
//    writer (the other keeps its bytes); "о" equipment is written like "п".
// 5. One command: the template copied over oglavind.dbf and every price in
//    one guard and one undo step, named by the menu caption; a failure puts
//    them all back with one box.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class TForm1;

class CalculationDialogPort;
class Protocols;
class TForm1View;

class TForm1CalcSredCena {
public:
    // One of the six menu commands.
    struct Command {
        const char* item;        // menu item
        const char16_t* caption; // its text
        const char16_t* letter;  // the letter of the contents category of the resources
        int priceNumber;         // 1: estimate price / machine-hour; 2: release price / wages
        const char16_t* line1;   // first line of the dialog
        const char16_t* done;    // the final box, followed by the count
    };
    static const std::array<Command, 6>& Commands();
    // The key of a command's category node in ZEN\n_tabl.dbf.
    static QByteArray RootKey(const Command& command);

    struct Params {
        QByteArray rootKey;
        int baseRayonIndex = 0; // the base-price region in the region list (open base)
        int priceNumber = 1;
        bool useUpper = false;
        bool external = false;
        MainWindowState::stInstall install; // the external base
        RegionState::sRayon rayon;          // its region (RAYON, RAYON_X, POYAS)
    };

    static constexpr int kMaxLevels = 32;

    TForm1CalcSredCena(TForm1& form, TForm1View& view);
    ~TForm1CalcSredCena();
    TForm1CalcSredCena(const TForm1CalcSredCena&) = delete;
    TForm1CalcSredCena& operator=(const TForm1CalcSredCena&) = delete;

    // The item: the dialog (the base-price region of the current region
    // proposed, the first listed without one), the run, then the final box
    // with the count, after every run. Cancel changes nothing.
    void CalcSredCenaItemClick(const Command& command, CalculationDialogPort& dialogs, Protocols& protocols);

    // The whole run under `caption`; the number of prices replaced, 0 when
    // it ended early or failed (a box said why).
    int CalcSredCena(const Params& params, const QString& caption, Protocols& protocols);

    // Price 2 of a pair for price number 2, else price 1; 0 unless above 1e-8.
    static long double GetCenaForNumber(long double c1, long double c2, int priceNumber);
    // An index as the work table keeps it: "%.3f".
    static QString IndexText(long double index);

private:
    struct Run;
    struct Row;
    struct Prices;

    bool setUp(Run& run);
    std::vector<Row> rowsOf(Run& run, const QByteArray& node);
    Prices readPrices(Run& run, const Row& row);
    long double basePrice(Run& run, const Row& row, const Prices& read);
    // The base price times the index written as the row's price, counted when written.
    void writeFromBase(Run& run, const Row& row, const Prices& read, long double index);
    long double GetSredIndex(Run& run, const std::vector<Row>& rows);
    void step1(Run& run);
    void FillOglavlIndexes(Run& run);
    long double CalcOglavlIndex(Run& run, const QByteArray& id, std::vector<QByteArray>& passed);
    void WriteCenaFromUpperIndex(Run& run);
    bool WriteSredCena(const Row& row, long double price, int priceNumber);
    void protocolLine(Run& run, const Row& row);
    void status(const char16_t* step, size_t at, size_t of);

    TForm1& m_form;
    TForm1View& m_view;
};
