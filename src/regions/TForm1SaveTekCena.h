#pragma once
// The command "Создать файл  с текущими ценами ресурсов...": the base and
// current prices of the resources for chosen current-price regions, written
// into a current-price file of the user (settings section FileTekCena).
//
// 1. Only the user's file is written: the base is not, and no companion
//    index file is made; the key look-ups of the file use a tag in memory.
// 2. Two chosen regions paired with the same base-price region would share
//    the key RAYON: they are refused, in a box naming both, before any write.
// 3. Prices are read through the position reader's own handles: the window's
//    current region, tables and current position stay as they were.
// 4. A failure keeps the records posted before it and is shown in one box.
// 5. A run that wrote says so in one box naming the file and its records.

#include "domain/PositionKey.h"
#include "ground/PositionState.h"
#include "ground/TForm1.h"

#include <QString>

#include <memory>
#include <span>
#include <utility>
#include <vector>

class PricesDialogPort;
class TForm1Normativ;
namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1SaveTekCena {
public:
    // The three keys of the settings section, in the dialog's order.
    struct Params {
        bool SaveOnlyNoZeroCena = true;
        bool Cxxx9xxxCheck = false;
        bool AddTCheck = false;
        static Params Read(const QString& iniFile);
        void Write(const QString& iniFile) const;
    };

    explicit TForm1SaveTekCena(TForm1& form);
    ~TForm1SaveTekCena();

    void SaveTekCenaItem1Click(PricesDialogPort& dialogs);

    // The template of a new current-price file.
    QString TemplateFile() const;
    // A price as the file holds it: 0 below 1e-10 in magnitude, the marker
    // 1e-9 below 1e-8 (two decimals read it as 0.00), else rounded half away
    // from zero to 2 decimals.
    static double CenaValue(long double value);
    // The box text refusing two regions that share a base-price region;
    // empty when every chosen region has a base-price region of its own.
    QString SharedBaseRayons(const std::vector<TForm1::sRayon>& regions) const;

    // The C1 and C2 values of a resource (key as stored, parts of 3) in each
    // region, in order, through the one region reader (the row sought once):
    // what the positions list shows, below 1e-8 read as 0; a freight
    // resource's C1 is C2 + C3 + C5 + NR + SP of its position, its C2 0.
    using Cena = std::pair<long double, long double>;
    std::vector<Cena> ReadCenaRayons(const PositionKey& key, const QString& code,
                                     std::span<const TForm1::sRayon> regions);
    // Whether the resource's C1 is 0 in every region.
    bool IsZeroCenaInRayons(const PositionKey& key, const QString& code, std::span<const TForm1::sRayon> regions);
    static bool IsZeroCena(std::span<const Cena> values);

    // Writes the resources of the base into the open file for the regions
    // with write mode 1 (an emptied copy of the template), 2 (keys already
    // there kept) or 3 (keys already there rewritten). False when cancelled.
    // Throws what the engine throws.
    bool WriteTekCena(dbf::Table& file, const std::vector<TForm1::sRayon>& regions, const Params& params, int mode,
                      ui::Feedback& progress);

private:
    TForm1& m_form;
    std::unique_ptr<PositionState::stNormativRead> m_read;
    std::unique_ptr<TForm1Normativ> m_reader;
};
