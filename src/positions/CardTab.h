#pragma once
// A side tab of the position card filled by a subsystem above the card (the
// base adjustments, the work composition, the prices in every region,
// the replacement history). The card asks every provided tab whenever it
// shows a position; a tab fills itself only while it is the page shown.

namespace dbf {
class Table;
}

// The pages of PageControl1, the card's side tabs.
enum class CardPage { Naim = 0, Oglavl = 1, CenaForAllRayons = 2, SostavRabot = 3, BazPop = 5 };

class CardTab {
public:
    virtual ~CardTab() = default;
    // The position the positions table stands on.
    virtual void ShowTab(dbf::Table& positions) = 0;
};
