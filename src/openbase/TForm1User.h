#pragma once
// The identity of the person who edits the base (section UserParameter of
// the settings) and the change stamps written with it.

#include "domain/PositionKey.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

class OpenBaseDialogPort;
class TForm1;
class TForm1View;

class TForm1User {
public:
    TForm1User(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // UserParameter/UserName, or the logon name when that is empty or blank.
    QString GetUserName() const;
    // Edits the identity in TUserNameDialog1; writes both keys on OK.
    void UserInformationItem1Click(OpenBaseDialogPort& dialogs);
    // Opens a new letter to the e-mail address of the current row of the
    // replacement-history grid, only when it holds one valid address (the
    // text is base data).
    void SendEMailItem1Click();
    // One address: a local part and a dotted domain around one "@", without
    // blanks, separators or URL characters.
    static bool IsOneEmailAddress(const QString& text);
    // "Информация в Интернете": the support page of Program/InternetNB,
    // opened only when it is an http or https address (else a box says so).
    void InternetNBItem1Click();
    // Program/InternetNB, trimmed; empty when not set (the item is off).
    QString SupportPageAddress() const;
    // Writes the change stamp, the user and the e-mail into the main row of a
    // position (key parts as stored) through O_POZ_Table2; nothing when that
    // table is not open.
    void StampPositionChange(const PositionKey& key);

    // The name of the logged-on user (at most 64 characters).
    static QString LogonUserName();

    // The change stamp "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d%4d": local date and
    // time, then the time-zone bias in minutes (UTC = local + bias), right-aligned.
    static QString ChangeStampText(const QDateTime& local, int bias);
    // The standard bias of a zone at a moment: without daylight saving.
    static int TimeZoneBias(const QTimeZone& zone, const QDateTime& at);
    // The stamp of this moment in the system's zone (TDateTimeStr's clock and
    // bias), for the positions table and the replacement history alike.
    static QString ChangeStamp();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
