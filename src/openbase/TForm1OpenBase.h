#pragma once
// Opening a base: the open-base command (a wizard of the base, region and,
// for type codes beginning with "4", zone choosers, with Next, Back and
// Cancel), the opening of the chosen base (calculation set-up, units,
// accruals, tables and dictionaries, upgrading older tables on the way) and
// the first collection view.

#include "openbase/OpeningPorts.h"

#include <QString>

class OpenBaseDialogPort;
class RayonChooser;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1OpenBase {
public:
    TForm1OpenBase(TForm1& form, TForm1View& view, TForm1Controls& controls, const OpeningPorts& ports)
        : m_form(form), m_view(view), m_controls(controls), m_ports(ports)
    {
    }

    // The open-base command; rayons: the wizard's region and zone steps.
    void OpenNormBase1Click(OpenBaseDialogPort& dialogs, RayonChooser& rayons);
    // Opens the base that Install describes; showChooser 1 lets the user
    // choose a collection. 1 opened, 0 stepped back in the collection
    // chooser, -1 failed or cancelled.
    int OpenNormBase(int showChooser);
    // Opens the tables and dictionaries; reduced mode (after an undo restore)
    // skips nb.ini, the closing and the upgrades.
    bool OpenBaseTables(bool reduced);
    // -1 cancelled, 0 stepped back, else ShowSbornikPositions' result.
    int SelectSbornik();

    // Side tables of the open base; OpenZenPriceTable opens PriceTables[i]
    // when its file exists.
    bool OpenZenPriceTable(int i);
    bool OpenAbcAndZonaTables();
    bool OpenOkpTable();
    static bool OpenResursy0Table(TForm1& form);

    // The collection's positions listed by the navigator handed over; its answer.
    int ShowSbornikPositions(const QString& kod);

    // "<title>: "<base name>"" and with the region "<title>: "<base name>".  Район: <region>".
    QString BaseCaption() const;
    QString BaseRayonCaption() const;
    static QString BaseRayonCaption(const TForm1& form);
    // The caption true to the window's state: BaseRayonCaption() while a base
    // is open, the program title alone otherwise.
    QString StateCaption() const;

private:
    QString basePath(const QString& relative) const;
    void cancelWizard();
    bool fail(const QString& format, const QString& path);

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    OpeningPorts m_ports;
};
