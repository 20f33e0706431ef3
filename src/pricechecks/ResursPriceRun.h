#pragma once
// The run the neighbour and the regional mean price checks share: the
// regions chosen, the price of every position in scope read in the
// reference region (the current one) and in each region chosen, a protocol
// of the check's heading, its comparison, the result shown. The window's
// region and record are never switched.

#include "domain/PositionKey.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class CheckProtocol;
class Protocols;
class RegionPricesDialogPort;
class TForm1;

// One position with its prices: cena[0] in the reference region, cena[i + 1]
// in the i-th region chosen.
struct CenaResRow {
    PositionKey key;
    QByteArray ded;
    std::vector<long double> cena;
};

class ResursPriceRun {
public:
    enum class Mode { Neighbour, Mean };
    enum class Outcome { NotStarted, Failed, Cancelled, Success, Text };
    static inline const QString kThreeRayons =
        QStringLiteral("Для данной проверки необходимо выбрать минимум три района!");
    static inline const QString kProcentSection = QStringLiteral("CheckCenaResursForMPS");

    // The comparison of a check over the rows: true when it wrote nothing.
    using Comparison = std::function<bool(CheckProtocol& protocol, const std::vector<CenaResRow>& rows,
                                          std::span<const RegionState::sRayon> chosen, long double share)>;

    explicit ResursPriceRun(TForm1& form) : m_form(form) {}

    static QString Heading(Mode mode, int vidCena, const RegionState::sRayon& reference);
    // A run over contents nodes has some; else the box "Не выбраны узлы
    // оглавления" and false.
    static bool HasNodes(bool useNodes, const std::vector<QByteArray>& nodes);
    // The closing lines of a protocol that listed `count` resources (none
    // when it listed none).
    static void WriteCount(CheckProtocol& protocol, int count);
    static QString Done(Mode mode, int vidCena, const RegionState::sRayon& reference);

    // vidCena 1 estimate prices, else release prices. useNodes: book
    // variant 2 over `nodes`. The share (mean mode) is the percentage asked
    // for × 0.01.
    Outcome CheckCenaResursForMPS(Mode mode, int vidCena, bool useNodes, const std::vector<QByteArray>& nodes,
                                  RegionPricesDialogPort& dialogs, const Comparison& compare, Protocols* protocols);

    // The rows of the positions in scope over `regions` (the reference
    // first); false after the box of an incomplete check, or on a cancel
    // (cancelled set).
    bool ReadRows(int vidCena, bool useNodes, const std::vector<QByteArray>& nodes,
                  std::span<const RegionState::sRayon> regions, std::vector<CenaResRow>& rows, bool& cancelled);

private:
    TForm1& m_form;
};
