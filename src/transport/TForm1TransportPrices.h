#pragma once
// "4.1.1 Сметную/отпускную цену материалов...": the transport costs of every
// material of the open base in the chosen regions, from the first of the
// seven sources that yields them, and from them its estimate price (from the
// release price) or its release price (from the estimate price), into C5_R,
// TN5_R, STORE_R, TR_R and TR_PRC_R of each region. The findings go into the
// numbered protocol Kalmora/protocol.txt (1251, CR LF).
//
// A material's row is read once for all regions by the region reader,
// computed region by region in the chooser's order and posted once; the
// window's current region and current-position record are not touched. The
// run is one command under one write guard; a cancel commits the materials
// done.

#include "domain/PositionKey.h"
#include "ground/RegionState.h"
#include "transport/TransportCalcSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Protocols;
class TForm1;

class TransportDialogPort;

namespace ui {
class Feedback;
}

namespace transport {
class BaseTransportLookups;
}

class TForm1TransportPrices {
public:
    static inline const QString kCaption = QStringLiteral("Сметную/отпускную цену материалов");
    static inline const QString kHeading = QStringLiteral("Протокол проверки расчета цен материалов.");
    static inline const QString kProgressText = QStringLiteral("Расчет цен материалов...");

    explicit TForm1TransportPrices(TForm1& form) : m_form(form) {}

    // The menu command: the settings dialog (its keys written back on
    // "Принять"), the regions, the run, then "Прервано пользователем.", the
    // protocol or "Расчет цен закончен.".
    void RunTransportCalcItem1Click(TransportDialogPort& dialogs, Protocols& protocols);

    // The run over the chosen regions: the protocol's counter (-1: cancelled),
    // or none when it did not run or its writes were put back (a box said why).
    std::optional<int> Run(const transport::TransportCalcSettings& settings,
                           const std::vector<RegionState::sRayon>& regions, ui::Feedback& feedback);

    // One material of the positions table.
    struct Material {
        PositionKey key;
        QByteArray kei, ded;
        QString status; // STATUS, Windows text, trimmed
    };

private:
    struct RunTables;
    // One material in every region: its protocol lines appended, its fields
    // posted when some region computed.
    void CalcCenaMaterial(const Material& material, RunTables& run, transport::BaseTransportLookups& lookups,
                          QStringList& lines, int& counter);
    // The first chosen region without a field the run writes: its message.
    QString MissingField(const std::vector<RegionState::sRayon>& regions) const;

    TForm1& m_form;
    transport::TransportCalcSettings m_settings;
    std::vector<RegionState::sRayon> m_regions;
    bool m_wrote = false;
};
