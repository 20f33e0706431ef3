#pragma once
// Edition numbers (RED) of many positions at once: written into the positions
// a range and a filter choose, or blanked over the current collection or the
// whole base. Only base rows are walked; a write covers every row of its
// position, under one write guard a position, so a failure or a cancel leaves
// each position either as it was or wholly written.

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QSet>

#include <functional>
#include <vector>

class MainWindowState;
class TForm1;
class TForm1View;
class VersionDialogPort;
namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1Version {
public:
    // Filter kinds of the version command.
    enum Kind { EmptyOnly = 2, ByCode = 3, All = 4, NoC1 = 5, C1NoC2 = 6, ResursParty = 7 };

    // The settings of the version command (section "RedaktSettings").
    struct Settings {
        QString VersionNumber;
        int VidDiapason = 0; // 0 the current collection, 1 all
        int VidFilter = All;
        QString StrFilter;
        bool NoUsedCxxx_9xxx = false;
    };
    static Settings ReadSettings(const QString& iniFile);
    static void WriteSettings(const QString& iniFile, const Settings& s);
    // The warning that keeps the settings dialog open; empty when the settings can be taken.
    static QString CheckSettings(const Settings& s);

    struct Outcome {
        int written = 0;        // positions written
        bool cancelled = false; // stopped by the user after a position
        bool failed = false;    // a write failed: that position was put back, one box said why
    };

    TForm1Version(TForm1& form, TForm1View& view);

    // "Внести номер версии...". False when nothing was run.
    bool MakeVersion1Click(VersionDialogPort& dialogs);
    // "Удалить номер версии...".
    bool DeleteVersion1Click(VersionDialogPort& dialogs);

    // Writes the number into the positions of `walked` the filter chooses.
    Outcome WriteVersion(dbf::Table& walked, const QString& number, int kind, const QString& filter, bool skip9xxx,
                         ui::Feedback& feedback);
    // Writes the packed number into every row of a position of `writing`
    // (TSTP_IND); false when the write failed (put back, one box shown).
    bool WriteVersionToPosition(dbf::Table& writing, const PositionKey& key, const QByteArray& packed);
    // Blanks RED in every position of `table`.
    Outcome ClearVersion(dbf::Table& table, ui::Feedback& feedback);

private:
    // The distinct keys of the materials and machines of a norm's resource part.
    void gatherResources(const PositionKey& key, std::vector<QByteArray>& resources, QSet<QByteArray>& seen);
    // Writes `packed` into the positions of the walked table's base rows the kind picks.
    Outcome walk(dbf::Table& walked, const QByteArray& packed, int kind, const QString& filter, bool skip9xxx,
                 ui::Feedback& feedback);
    bool openPositions(WDbfFile::TablePtr& table) const;
    // Runs the work as one command (its step, one notice; each position its
    // own guard) over the current collection (range 0) or the whole positions
    // file, under the busy cursor and a progress window; says how many were
    // done when cancelled.
    Outcome run(const QString& caption, int range, const std::function<Outcome(dbf::Table&, ui::Feedback&)>& work);

    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
};
