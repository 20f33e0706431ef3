/*
 * Turns a request for one price file into a run of CenaFileCheck and brings the result back
 * through the caller's counters; a numbered check is passed straight on.
 */
#include "pricechecks/PriceChecksPort.h"

#include "checks/CheckProtocol.h"
#include "checks/InstallChecks.h"
#include "pricechecks/CenaFileCheck.h"

bool PriceChecksPort::CheckCenaFile(const QString& folder, const QString& table, int kind,
                                    const CenaFileOptions& options, QIODevice& protocol, int& number,
                                    int& filesWithFindings, dbf::Table* ktr)
{
    // The file is the open base's own; the folder names where it lies.
    (void)folder;
    if (kind != 27 && kind != 28)
        return false;
    // Numbering starts from the caller's number and the last one is handed back below, so files
    // checked in turn can share one sequence.
    CheckProtocol writer(protocol, number);
    SravnitCenaOptions o;
    o.korzina = options.korzina;
    o.zayavka = options.zayavka;
    o.cxxx9 = options.abstractCodes;
    o.ktr = kind == 27 ? ktr : nullptr;
    const CenaFileCheck::Walk walk = CenaFileCheck(m_form).CheckFile(table, kind, o, writer);
    number = writer.Number();
    // A file with findings adds one here, however many lines it wrote.
    if (walk == CenaFileCheck::Walk::Findings)
        ++filesWithFindings;
    return walk != CenaFileCheck::Walk::Skipped;
}

void PriceChecksPort::RunCheckNB(int number)
{
    m_numbered.RunCheckNB(number);
}
