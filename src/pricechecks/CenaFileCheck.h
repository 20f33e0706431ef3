#pragma once
// The price-file checks: every record of the ticked price files (ZEN\z_poz_*.dbf)
// read through a reader of its own for the current region and tested by the
// kind; one protocol numbered across all files. The window's record, tables
// and region are as they were afterwards.

#include "ground/PositionRecords.h"
#include "regions/PriceFilePlaces.h"

#include <QString>

class CheckProtocol;
namespace dbf {
class Table;
}
class Protocols;
class TForm1;
class ViewDialogPort;

namespace ui {
class Feedback;
}

// The settings of section SravnitCena, in the options dialog's order.
struct SravnitCenaOptions {
    bool korzina = false; // basket positions too
    bool zayavka = false; // request positions too
    bool cxxx9 = false;   // the materials Cxxx-9xxx of z_poz_c.dbf too
    // Kind 27: TR_CALC\ktr.dbf on KTRVR_IND, opened by the caller (not a setting).
    dbf::Table* ktr = nullptr;

    static SravnitCenaOptions Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
};

// The options dialog "Учет позиций".
class CenaOptionsPort {
public:
    virtual ~CenaOptionsPort() = default;
    // True on OK with the ticks in `options` (given as the initial ticks).
    virtual bool runCenaOptions(SravnitCenaOptions& options) = 0;
};

class CenaFileCheck {
public:
    explicit CenaFileCheck(TForm1& form) : m_form(form) {}

    // The kinds with their own record check.
    static bool IsBuilt(int kind);
    // The phrase after "Протокол проверки " ("" for a kind without one).
    static QString Phrase(int kind);

    enum class Outcome { NotStarted, Failed, Cancelled, Success, Text };
    // The whole command: the file choice, the options (written back on OK),
    // the protocol, the ticked files in table order, the result shown.
    Outcome CheckCenaFiles(int kind, ViewDialogPort& files, CenaOptionsPort& dialog, Protocols* protocols);
    // The files of `ticks` into an open protocol; false on a cancel, which
    // ends the run (files not yet walked are skipped). filesWithFindings is
    // raised per file that gave a line or could not be walked.
    bool CheckFiles(int kind, const price_places::Ticks& ticks, const SravnitCenaOptions& options,
                    CheckProtocol& protocol, int& filesWithFindings);

    enum class Walk { Clean, Findings, Skipped, Cancelled };
    // One price file of the open base by its table name (any case), into an
    // open protocol; Skipped when the base has no such file or it does not open.
    Walk CheckFile(const QString& table, int kind, const SravnitCenaOptions& options, CheckProtocol& protocol);

private:
    // Kind 27 for one material read: its transport costs from its calculation,
    // its storage costs and estimate price from them, against those stored;
    // true when it wrote no line.
    bool recomputeFromTransport(const QString& kod, const PositionRecords::stNormativRead& read, dbf::Table& ktr,
                                CheckProtocol& protocol);
    // One price file (index of TForm1::PriceLetter); Findings also when it
    // cannot be walked.
    Walk checkFile(int table, int kind, const SravnitCenaOptions& options, CheckProtocol& protocol);
    TForm1& m_form;
};
