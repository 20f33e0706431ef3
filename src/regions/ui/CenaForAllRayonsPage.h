#pragma once
// The card's page "Цены по всем районам": one column a region of the list, the
// region panel above it, the colours drawn by a delegate, the region names as
// hints on the title row and the copy and paste popup of a resource's prices.
// It fills itself only while it is the page shown: at each card refresh, when
// it is brought up and after each change of the base.

#include "ground/HandedLater.h"
#include "positions/CardTab.h"
#include "regions/ui/PricesPorts.h"

#include <QObject>

class QLabel;
class QMenu;
class QTableWidget;
class Protocols;
class TForm1Window;

class CenaForAllRayonsPage final : public QObject, public CardTab {
public:
    CenaForAllRayonsPage(TForm1Window& w, Protocols& protocols, const HandedLater<PricesPorts>& ports);

    void ShowTab(dbf::Table& positions) override;
    // Fills the page for the current position when it is the page shown.
    void Refresh();

protected:
    // Ctrl+Shift+P and Ctrl+Backslash anywhere in the main window show the protocol.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shown() const;
    void layOutColumns();
    void showRayonName(int column);
    void commit(int row, int column);
    void copy(int row);
    void paste(int row, bool all);

    TForm1Window& m_w;
    Protocols& m_protocols;
    const HandedLater<PricesPorts>& m_ports;
    QTableWidget* m_grid;
    QLabel* m_panel;
    QMenu* m_menu;
    bool m_filling = false;
    bool m_resource = false;
};

void InstallCenaForAllRayons(TForm1Window& w, Protocols& protocols, const HandedLater<PricesPorts>& ports);
