#pragma once
// WZamenaResurs: the replacement history of the open base, ZEN\r_zamena.dbf
// (tags TSTP_IND, TSTPIP_IND). A base without the table gets the template
// Kalmora\Shablon\Resurs\r_zamena.dbf of the program folder. The history
// stamps its records with the user's name and e-mail given by SetUserInfo.

#include "core/WDbfFile.h"

#include <QString>

class WZamenaResurs {
public:
    WZamenaResurs();
    ~WZamenaResurs();
    WZamenaResurs(const WZamenaResurs&) = delete;
    WZamenaResurs& operator=(const WZamenaResurs&) = delete;

    QString Description;
    WDbfFile::TablePtr Table;

    // Opens the table of the base folder; false (after the opener's box) when
    // neither the table nor its template can be opened.
    bool Open(const QString& baseFolder);
    // Closes the table; nothing when it is closed.
    void Close();
    bool IsOpen() const { return Table && Table->Active(); }

    void SetUserInfo(const QString& userName, const QString& email);
    const QString& UserName() const { return m_userName; }
    const QString& Email() const { return m_email; }

private:
    QString m_userName;
    QString m_email;
};
