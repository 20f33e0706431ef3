#pragma once
// Commands and routines of the main window's views: the stored view options,
// the calculated row of the price panels, the tolerance field, the clearing
// of the position display, the collection commands' switch, and the binding
// of a position to a contents node.

#include <QByteArrayView>
#include <QString>

class MainWindowState;
class TForm1;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1ViewCommands {
public:
    TForm1ViewCommands(TForm1& form, TForm1View& view);

    // Check items whose state is stored at once.
    void AutoChangeDateTimeInNBIniItem1Click();
    void SmallFontForProtocolItem1Click();
    // The calculated row: the button's state stored, CenaPanel1 78 pixels
    // high with both rows, 54 with the first; the card refreshed.
    void CalcResPanelSpeedButton1Click();
    void ApplyCalcResPanelHeight();
    // The tolerance field takes digits, "." and backspace; Enter refreshes
    // the card. Pasted text keeps only those characters.
    static bool ResCalcParamEdit1KeyPress(QChar key);
    static QString ResCalcParamText(const QString& typed);
    void ResCalcParamEdit1Enter();
    // Empties the name, the collection title, the sixteen price panels, status
    // panels 1 to 8, the work composition, the prices in all regions and the
    // base corrections; the remembered sizes of the book and price panels.
    void ClearPositionView();
    void EnableSbornikCommands(bool on);

    // The ID of the table node TIP+SBOR+TABL (main row) of a contents table
    // searched by its active tag; empty when there is none.
    QString FindTablRow(dbf::Table& contents, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl) const;
    // Binds the position a data set stands on to a contents node: DED of its
    // main row, then of its rows "Б" to "Я", under one write guard; the
    // change counter rises once. False when the writes were put back.
    bool SetDedPosition(dbf::Table& positions, const QString& id);

private:
    void refreshCard();

    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
};
