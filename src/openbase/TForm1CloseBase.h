#pragma once
// Closing the open base: its tables and worker objects are closed, nb.ini is
// stamped when the base was changed, and on the two ends of the work with a
// base (another base opened, the window closed) a changed base is packed.

#include <QDateTime>
#include <QString>

class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1CloseBase {
public:
    TForm1CloseBase(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    // Closes every table of the base and switches the base-dependent controls
    // off; with no base open it only resets the window. The name dictionary's
    // object stays (closed), so BaseFolder() still names the base.
    void CloseNormBase();
    // Packs the tables of a changed base (ChangeCount not 0), closing each first.
    void PackBaseTables();
    // Packs one table file; false when it is missing, cannot be opened or
    // the pack failed (the file is then as it was). Never shows a box.
    bool PackDbfFile(const QString& path);

    // The folder of the base whose name dictionary the window holds (open or
    // closed by packing), with a trailing '/'; empty when there is none.
    QString BaseFolder() const;

    // "dd.MM.yyyy hh:mm:ss" of a local time: the stamp of Version/Date.
    static QString DateStamp(const QDateTime& local);

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
