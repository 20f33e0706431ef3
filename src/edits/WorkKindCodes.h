#pragma once
// The work-kind reference DOP\Kod_SRO.dbf of the dictionaries folder, which
// the reference books provide: EditingDialogPort's work-kind methods go to
// it, and its items stay disabled without it.

#include <QByteArray>
#include <QString>

class WorkKindCodes {
public:
    virtual ~WorkKindCodes() = default;
    // Modal from the stored code `current` (packed); true on OK with the
    // chosen code, unpacked and right-trimmed (empty for a row without one).
    virtual bool KodSRODialog(const QString& dictFolder, bool many, const QByteArray& current, QString& chosen) = 0;
};
