#pragma once
// What the comparisons of prices between regions share: the positions in
// scope, the regions' dialogs and the read of one position in every region
// chosen (one seek for all of them; the window's region and record are never
// switched).

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class TForm1;
class TForm1Normativ;

// One position in scope with its contents node.
struct PriceScopeRow {
    PositionKey key; // as stored, TIP in OEM
    QByteArray ded;
};

// The settings of "Проверка соответствия цен ресурсов" (section
// SelectVidCenaDialog).
struct VidCenaParams {
    int vidCena = 1; // 1 estimate prices, 2 release prices
    bool checkVertical = false;
    QString vertical;
    bool checkGorizont = false;
    QString gorizont;

    // One key a call, each with its default.
    static VidCenaParams Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
};

// The dialogs of the comparisons. The Qt dialogs are in ui/; tests script it.
class RegionPricesDialogPort {
public:
    virtual ~RegionPricesDialogPort() = default;
    // The region chooser over every region of the base, none ticked: the
    // regions chosen (a single region confirms itself); empty on cancel.
    virtual std::vector<RegionState::sRayon> runSelectRayons() = 0;
    // "Ввод значения" / "Процент расхождения цен:" over `text` (the
    // system's input box), asked again until a number (TypedNumber); false
    // on cancel.
    virtual bool runPercentInput(QString& text);
    // TSelectVidCenaDialog1 over `params`; false on cancel.
    virtual bool runSelectVidCena(VidCenaParams& params) = 0;
};

// The longest leading number of a trimmed text; 0 without one.
namespace pricechecks {
long double LeadingNumber(const QString& text);
} // namespace pricechecks

class RegionPriceScope {
public:
    static inline const QString kNoNodes = QStringLiteral("Не выбраны узлы оглавления");

    explicit RegionPriceScope(TForm1& form);
    ~RegionPriceScope();

    // Book variant 1 (useNodes off): the first rows of the closed materials
    // (TIP "С") of the whole base; variant 2: the first rows bound to each
    // node in turn, of every kind. Each node's, and the materials, in key
    // order. False after one box naming the node or the table and saying
    // that the check is incomplete.
    bool ReadRows(bool useNodes, const std::vector<QByteArray>& nodes, std::vector<PriceScopeRow>& rows) const;

    // The reader's first (estimate) and second (release) price of `key` in
    // each region of `regions`; a position the region does not have gets 0
    // and 0. False after the box of an incomplete check when the price file
    // cannot be read.
    bool ReadPrices(const PositionKey& key, std::span<const RegionState::sRayon> regions,
                    std::vector<long double>& first, std::vector<long double>& second);

    // The box of a check that stops with a part read: `what` and the reason.
    static void Incomplete(const QString& what, const QString& reason);

private:
    TForm1& m_form;
    PositionRecords::stNormativRead m_read;
    std::unique_ptr<TForm1Normativ> m_reader;
};
