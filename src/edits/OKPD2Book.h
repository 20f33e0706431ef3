#pragma once
// The OKPD2 book "Справочник ОКПД2", which the reference books provide:
// EditingDialogPort's OKPD2 methods go to it, and "Справочник ОКПД2...",
// "Внести код ОКПД2..." and the "..." of the extra parameters stay disabled
// without it.

#include <QString>

class OKPD2Book {
public:
    virtual ~OKPD2Book() = default;
    // Modal over okpd2.dbf of `baseFolder` (stored form), on `code`;
    // `accept` shows "F5 - Принять". True on OK with the chosen code.
    virtual bool OKPD2BookDialog(const QString& baseFolder, const QString& code, bool accept, QString& chosen) = 0;
};
