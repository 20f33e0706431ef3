#pragma once
// NBI_File: the root report element over a file of current price indices.
// It carries the file's path ("File") and reads the file only when the
// report library asks for its rows.

#include "core/CcReportElement.h"

class NBI_File : public CcReportElement {
public:
    explicit NBI_File(const QString& path);

    const QString& FileName() const { return m_path; }
    // Adds one child "Row" per record, with the attributes VID, NORM,
    // RAYON, NAIM and IND_1 to IND_6 (texts trimmed; fields the file lacks
    // left out); false when the file does not open. Reads once.
    bool Read();

private:
    QString m_path;
    bool m_read = false;
};
