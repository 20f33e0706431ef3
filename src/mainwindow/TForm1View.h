#pragma once
// What the main window's commands ask of the window, without Qt Widgets.
// The Qt window (ui/TForm1Window) implements it; tests use a recording view.
// Controls are named by the system's control names ("CheckOKP1",
// "StringGridResurs1"); a name the window does not know is a programming
// error that the window reports.

#include <QString>
#include <QStringList>

class TForm1View {
public:
    virtual ~TForm1View() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& text) = 0;
    // The text of a panel of StatusBar1, repainted at once.
    virtual void setStatusText(int panel, const QString& text) = 0;

    // Menu items and buttons are enabled or disabled, other controls shown or hidden.
    virtual void setEnabled(const QString& control, bool on) = 0;
    virtual void setVisible(const QString& control, bool on) = 0;
    virtual bool isDown(const QString& button) const = 0;

    // Geometry of a control in pixels.
    virtual int width(const QString& control) const = 0;
    virtual int height(const QString& control) const = 0;
    virtual int left(const QString& control) const = 0;
    virtual void setWidth(const QString& control, int value) = 0;
    virtual void setHeight(const QString& control, int value) = 0;
    virtual void setTop(const QString& control, int value) = 0;

    // Grids: column count, titles, widths (-1 hides a column), visibility;
    // cutting to a number of rows with the last kept row emptied.
    virtual int columnCount(const QString& grid) const = 0;
    virtual QString columnTitle(const QString& grid, int column) const = 0;
    virtual int columnWidth(const QString& grid, int column) const = 0;
    virtual bool columnVisible(const QString& grid, int column) const = 0;
    virtual void setColumnWidth(const QString& grid, int column, int width) = 0;
    virtual void cutRows(const QString& grid, int rowCount) = 0;
    // The text of a cell of the grid's current row; empty when there is none.
    virtual QString currentRowText(const QString& grid, int column) const = 0;

    // The index of the active page of a page control; its editable text.
    virtual int activePage(const QString& pageControl) const = 0;
    virtual QString text(const QString& control) const = 0;

    // The user identity dialog TUserNameDialog1; true and the edited values on OK.
    virtual bool runUserNameDialog(QString& name, QString& email) = 0;
    // The About box TAboutDialog1 with the version text.
    virtual void runAboutDialog(const QString& version) = 0;
    // The region chooser SelectRayonDialog1 over the base in TForm1::Install:
    // 1 chosen (CurRayon set), 0 Back, -1 Cancel (CurRayon unchanged).
    virtual int runSelectRayonDialog() = 0;
    // The zone chooser SelectZonaDialog1 of that base (CurRayon already set):
    // 1 chosen (ZonaState set, or emptied when the base has no zones listed),
    // 0 Back, -1 Cancel.
    virtual int runSelectZonaDialog() = 0;

    // Installs TForm1Startup::AppException as the application's exception hook.
    virtual void installExceptionHook() = 0;
    // Closes and frees the start-up splash window (nothing when there is none).
    virtual void closeSplash() = 0;
    // Sets the active page of a page control.
    virtual void setActivePage(const QString& pageControl, int index) = 0;
    // Sets an editable text; ticks a check item.
    virtual void setText(const QString& control, const QString& text) = 0;
    virtual void setChecked(const QString& control, bool on) = 0;
    virtual bool isChecked(const QString& control) const = 0;

    // Repaints the window at once.
    virtual void refresh() = 0;
    // The choosers of the open-base wizard; each returns 1 (Next: a row was
    // accepted and the window's record set), 0 (Back) or -1 (Cancel).
    // TSelectNormBase1 fills Install (the region and zone choosers are
    // runSelectRayonDialog and runSelectZonaDialog).
    virtual int runSelectNormBase() = 0;
    // TSelectSbornikDialog1 sets CurSbornik.
    virtual int runSelectSbornik() = 0;
    // TNBInformationDialog1 fed through its three setters.
    virtual void runNBInformationDialog(const QString& tipText, const QString& path, const QString& rayon,
                                        const QString& zona) = 0;
    // TRedaktInfoDialog1 for the editions of a base.
    virtual void runRedaktInfoDialog(const QString& baseFolder, const QByteArray& red, bool readOnly,
                                     const QString& rayon) = 0;
    // TNBBackupDialog1: true and the edited values on "Принять".
    virtual bool runBackupDialog(bool& useBackupMode, QString& path, int& maxCopies) = 0;
};
