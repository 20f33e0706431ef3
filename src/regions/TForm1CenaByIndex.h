#pragma once
// The prices of resources in the current region from the prices of its
// base-price region times a typed index: both prices C1 and C2 of the
// materials, machines and labour of a range of positions ("Все цены ресурсов
// (С1 и С2)..."), or the machinists' wages alone ("Отдельно для ЗПМ...").
// Each position is read in both regions through the one region reader (the
// current region stays); the writes go to the current region, one command
// (one undo step, one guard, ChangeCount once).

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/PriceCommandsDialogPort.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TForm1;
class MainWindowState;

class TForm1CenaByIndex {
public:
    static inline const QString kCaption = QStringLiteral("Все цены ресурсов (С1 и С2)");
    static inline const QString kZPMCaption = QStringLiteral("Отдельно для ЗПМ");
    static inline const QString kSection = QStringLiteral("TSelectDiapasonNBDialog1");
    static inline const QString kDone = QStringLiteral("Расчет цен на основе индекса закончен.");
    static inline const QString kZPMDone = QStringLiteral("Расчет з/п машинистов закончен.");

    enum Vid { AllNB = 0, TekSbornik = 1, Oglavl = 2, SelectPosition = 3 };

    explicit TForm1CenaByIndex(TForm1& form)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_regions(PartOf<RegionState>(form))
    {
    }

    // The index of a typed text ("," read as "."); none, after a box under
    // `caption` that says why, when the text is no number.
    static std::optional<long double> ReadIndex(const QString& text, const QString& caption);

    // The base-price region of the current region (entry 0 of the list
    // when it has none).
    RegionState::sRayon BaseRayon() const;

    // The positions of a range: main rows of the whole base (record order),
    // of the current collection, or bound to each node of `nodes` in turn;
    // kind 3 is the caller's `selected`.
    std::vector<PositionKey> Diapason(int vid, const std::vector<QByteArray>& nodes,
                                      const std::vector<PositionKey>& selected) const;

    // Sets C1 and C2 of every material, machine and labour resource of `keys`
    // to the base region's prices times the index (rounded to 2 decimals;
    // a price of magnitude up to 1e-8 as read). onlyZero keeps every price
    // of the current region above 1e-8 as stored. One command; the number of
    // prices written, none when the command failed.
    std::optional<int> CalcCenaByIndexDiapason(long double index, const RegionState::sRayon& base,
                                               const std::vector<PositionKey>& keys, bool onlyZero);
    // The machinists' wages (C2 of the machines) of the whole base; with
    // overwrite off only the zero ones. The number written, none on failure.
    std::optional<int> CalcZPMByIndex(long double index, const RegionState::sRayon& base, bool overwrite);

    // The keys of range 3 in the book of variant 1: the resource of the
    // current row of the resource grid (`resursRow`, an entry of ResursRows)
    // when the current position is no resource; else the selected rows, or
    // the current row alone when fewer than two rows or none are selected.
    static std::vector<PositionKey> SelectedVariant1(const PositionKey& current, const std::vector<PositionKey>& rows,
                                                     qint64 recordCount, const PositionRecords::RV* resursRow);

    // The items. `selected` gives the keys of range 3 when it is asked for.
    void CalcCenaHandleItem2Click(PriceCommandsDialogPort& dialogs,
                                  const std::function<std::vector<PositionKey>()>& selected);
    void CalcZPMHandleItem1Click();

    // Whether a type letter as stored (OEM) is a material, machine or labour one.
    static bool IsPriced(QByteArrayView tip);

private:
    // The question before a fill; true on Yes.
    bool ask(const QString& what, const QString& index, const RegionState::sRayon& base) const;
    void finish(const QString& text, const std::optional<int>& written);
    TForm1& m_form;
    MainWindowState& m_state;
    RegionState& m_regions;
};
