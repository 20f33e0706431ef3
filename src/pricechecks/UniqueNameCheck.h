#pragma once
// "Проверить уникальность наименований материалов и машин...": the pairs of
// materials and machines (first rows of o_poz.dbf of type "С" or "Х", in
// TSTPR_IND order) whose names, made comparable by PrepareNameForCompare
// with the options' switches, are equal; with bCompareEdIzm the units (trimmed,
// lower case) must be equal too. Kalmora\protocol.txt holds the finding lines
// alone (no heading), 1251 with CR LF:
//   "%5d | %12s | %20s | %s" (number, code, unit, name of the first)
//   "      | %12s | %20s | %s" (the second) and an empty line.
// The names are grouped by their prepared text, so the run is linear; the
// pairs come out in the order and numbering of comparing every record with
// every later one. Reads through a handle of its own; changes nothing.

#include <QString>

#include <utility>
#include <vector>

class Protocols;
class TForm1;

// The five switches, section SravnitNormaNameDialog of kalmora.ini.
struct UniqueNameOptions {
    bool bRegister = true;
    bool bProbel = true;
    bool bComma = true;
    bool bEngToRus = true;
    bool bCompareEdIzm = false;

    static UniqueNameOptions Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
};

// The dialog TSravnitNormaNameDialog1: true on OK with the ticks in `options`.
class UniqueNameOptionsPort {
public:
    virtual ~UniqueNameOptionsPort() = default;
    virtual bool runSravnitNormaName(UniqueNameOptions& options) = 0;
};

class UniqueNameCheck {
public:
    struct Record {
        QString kod, naim, prepared, edIzm, edIzmKey;
    };
    // Every pair (i < j) of equal prepared names (and unit keys when
    // compareEdIzm), ordered by i, then j.
    static std::vector<std::pair<int, int>> Pairs(const std::vector<Record>& records, bool compareEdIzm);
    // The two lines of finding k.
    static QStringList FindingLines(int k, const Record& first, const Record& second);

    enum class Outcome { NotStarted, Failed, Cancelled, Success, Text };

    explicit UniqueNameCheck(TForm1& form) : m_form(form) {}

    // The options (written back on OK), the walk, the protocol shown: the
    // success note without a finding, else the text.
    Outcome Check(UniqueNameOptionsPort& dialog, Protocols* protocols);
    // The records of the walk, in TSTPR_IND order; false when o_poz.dbf does
    // not open (its box) or on a cancel (cancelled set).
    bool Records(const UniqueNameOptions& options, std::vector<Record>& records, bool& cancelled);

private:
    TForm1& m_form;
};
