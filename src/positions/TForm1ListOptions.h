#pragma once
// The options of the positions list (menu "Параметры"), kept in section
// SpisokNormativov of the settings file as 1/0: the ordinal-number order,
// the ordinal-number column and the closed-rate icon. The menu has turned
// the check mark over when a command runs; the command writes it and applies
// what the window's state holds (the window shows the column and repaints).

class PositionsGrid;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1ListOptions {
public:
    TForm1ListOptions(TForm1& form, TForm1View& view, TForm1Controls& controls, PositionsGrid& grid)
        : m_form(form), m_view(view), m_controls(controls), m_grid(grid)
    {
    }

    // O_POZ_Table (and the grid) in the order of NPTSTP_IND when checked, of
    // TSTPR_IND otherwise, staying on the position it stood on. A positions
    // file without the ordinal-number fields keeps TSTPR_IND.
    void SortForNPItem1Click();
    // Whether column 0 shows; the panels are laid out again.
    void ShowNPItem1Click();
    // The closed-rate icon of the code column.
    void ShowZakrNormaItem1Click();

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    PositionsGrid& m_grid;
};
