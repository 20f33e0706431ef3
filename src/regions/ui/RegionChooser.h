#pragma once
// What the region and zone choosers share: the main window's state they
// choose in, the table they list, the grid in its group box and the button
// row that ends in Back, Next, Cancel and Help.

#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/grid/ui/Chooser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>

class TForm1;

class RegionChooserDialog : public grid::ChooserDialog {
protected:
    RegionChooserDialog(TForm1& form, QWidget* owner)
        : grid::ChooserDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)),
          m_regions(PartOf<RegionState>(form))
    {
    }

    // The chooser's grid (given back in grid) alone in a group box "GroupBox1".
    QGroupBox* FramedGrid(QTableView*& grid)
    {
        auto* box = new QGroupBox(this);
        box->setObjectName(QStringLiteral("GroupBox1"));
        grid = chooser().Grid();
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(grid);
        return box;
    }

    // The widgets of the dialog on the left, then Back, Next, Cancel and Help
    // on the right.
    static QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, QWidget* back, QWidget* next, QWidget* cancel,
                                  QWidget* help)
    {
        auto* row = new QHBoxLayout;
        for (QWidget* w : left)
            row->addWidget(w);
        row->addStretch();
        for (QWidget* w : {back, next, cancel, help})
            row->addWidget(w);
        return row;
    }

    // Places the dialog's handle on the record of `row`.
    bool gotoRow(int row) { return GotoRow(m_table.get(), row); }

    TForm1& m_form;
    MainWindowState& m_state;
    RegionState& m_regions;
    WDbfFile::TablePtr m_table;
};
