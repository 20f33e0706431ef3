#pragma once
// RayonsFromFile: the second code of every region of a base (KOD_RAYON of its
// rayon.dbf, 866 to 1251, trimmed), read once, in the order of the records;
// regions without a second code are left out. Region codes are compared
// without their leading and trailing blanks on either side. A table that
// cannot be opened is named in a box and leaves the list empty.
// Qt Core only; one thread.

#include "core/CStr.h"

#include <QString>

#include <deque>

struct SRayons {
    Str::CStr Rayon;    // RAYON as read
    Str::CStr KodRayon; // KOD_RAYON, trimmed
};

class RayonsFromFile {
public:
    void Load(const QString& path);
    // The second code of the first region of that code; empty when none.
    Str::CStr GetKodRayon(const Str::CStr& rayon) const;

    bool IsEmpty() const { return m_list.empty(); }
    const SRayons& Front() const { return m_list.front(); }
    void PopFront() { m_list.pop_front(); }
    const std::deque<SRayons>& List() const { return m_list; }

private:
    std::deque<SRayons> m_list;
};
