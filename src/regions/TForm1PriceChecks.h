#pragma once
// The checks of the prices in the menu "Проверка": the components of the unit
// rates that are zero in some chosen regions and not in others (each rate read
// in every region through the one region reader, the current region kept),
// and the items that run the price-file checks and base checks of the port
// PriceChecks.

#include "ground/RegionState.h"
#include "regions/PriceChecks.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

class TForm1;

class PriceCommandsDialogPort;
class Protocols;
class RegionsDialogPort;
class TForm1View;

class TForm1PriceChecks {
public:
    static inline const QString kZeroCenaHeading =
        QStringLiteral("Протокол проверки ненулевых составляющих цен единичных расценок для выбранных районов.");
    static inline const QString kZeroCenaDone = QStringLiteral(
        "Проверка ненулевых составляющих цен единичных расценок для выбранных районов успешно закончена.");
    static inline const QString kTwoRayons =
        QStringLiteral("Для данной проверки необходимо выбрать минимум два района!");
    // The settings of the transport check, in the dialog's order.
    static inline const QString kSectionC1poTR = QStringLiteral("CheckC1poTR");

    explicit TForm1PriceChecks(TForm1& form) : m_form(form) {}

    // Writes the protocol of the unit-rate components C2, C3, C4, C5 and
    // С5прочие that are zero (below 1e-6; an absent one is not) in some of
    // `regions` and not in others: the rates of the whole base (types Е, Ц, У,
    // Р, Э, К, Б, Т), or with useNodes those bound to each node of `nodes` in
    // turn. 0 when a line was written, 1 otherwise.
    int CheckZeroCena2_5Rayon(std::span<const RegionState::sRayon> regions, const std::vector<QByteArray>& nodes,
                              bool useNodes);
    // The nodes of the item: in the contents book by identifiers, when it is
    // the page shown, the selected nodes with every node below them, the tree
    // hidden while they are gathered and the selected node closed afterwards
    // (useNodes on; none after a selection refused); else none, useNodes off.
    static std::vector<QByteArray> SelectedContentsNodes(TForm1& form, TForm1View& view, bool& useNodes);
    // The item: the regions chosen (at least two), the check, then the
    // protocol shown or the message of success; nothing with useNodes and no
    // node.
    void CheckZeroCena2_5RayonEdRaszenkasForMPSItem1Click(RegionsDialogPort& dialogs, Protocols* protocols,
                                                          const std::vector<QByteArray>& nodes, bool useNodes);

    // "Проверить расчет сметных цен по транспортным калькуляциям...".
    void CheckC1poTRItem1Click(PriceChecks& checks, PriceCommandsDialogPort& dialogs, Protocols* protocols);
    // "Проверить отсутствие цен у абстрактных ресурсов (с кодами Сххх-9ххх)".
    void CheckCenaAbstractResursItem1Click(PriceChecks& checks, Protocols* protocols);
    // "Проверить наличие отрицательных и некорректных цен...".
    static void CheckOtrizatelCenaItem1Click(PriceChecks& checks);
    // "Проверить массу нетто и брутто у материалов".
    static void CheckNettoBruttoItem1Click(PriceChecks& checks);

private:
    // The price-file check of `kind` on the materials file into a fresh
    // protocol with `heading` and a blank line; the result shown.
    void checkMaterials(PriceChecks& checks, Protocols* protocols, const QString& heading, int kind,
                        const PriceChecks::CenaFileOptions& options, bool withKtr);
    TForm1& m_form;
};
