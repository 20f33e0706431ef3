#include "openbase/TForm1User.h"

#include "core/TDateTimeStr.h"

#include "core/WIniFile.h"
#include "core/WMessage.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageService.h"

#include <QStringList>

QString TForm1User::LogonUserName()
{
    return WMessage::GetUserName().left(64);
}

QString TForm1User::GetUserName() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString stored = TForm1Settings(state.IniFileName).ReadUser().UserName;
    return stored.trimmed().isEmpty() ? LogonUserName() : stored;
}

void TForm1User::UserInformationItem1Click(OpenBaseDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QString name = GetUserName();
    QString email = TForm1Settings(state.IniFileName).ReadUser().Email;
    if (dialogs.runUserNameDialog(name, email))
        TForm1Settings(state.IniFileName).WriteUser({name, email});
}

bool TForm1User::IsOneEmailAddress(const QString& text)
{
    const QStringList parts = text.split(u'@');
    if (parts.size() != 2 || parts[0].isEmpty())
        return false;
    // No blanks, separators or URL characters: nothing but the one address.
    for (const QChar c : text)
        if (c.isSpace() || QStringView(u",;:?&=/\\<>\"'()[]%#").contains(c))
            return false;
    const QStringList labels = parts[1].split(u'.');
    if (labels.size() < 2)
        return false;
    for (const QString& label : labels) {
        if (label.isEmpty() || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label)
            if (!c.isLetterOrNumber() && c != u'-')
                return false;
    }
    return true;
}

void TForm1User::SendEMailItem1Click()
{
    const QString address = m_view.currentRowText(QStringLiteral("ZamenaResursStringGrid1"), 7).trimmed();
    if (IsOneEmailAddress(address))
        ui::openUrl(ui::mailtoUrl(address));
}

QString TForm1User::SupportPageAddress() const
{
    QString address;
    WIniFile().ReadString(PartOf<MainWindowState>(m_form).IniFileName, "Program", "InternetNB", address);
    return address.trimmed();
}

void TForm1User::InternetNBItem1Click()
{
    const QString address = SupportPageAddress();
    if (address.isEmpty())
        return;
    // The setting is text anyone may edit: nothing but a web page opens.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        ui::messageBox(QStringLiteral("Адрес страницы поддержки должен начинаться с http:// или https://: ") + address,
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    ui::openUrl(url);
}

void TForm1User::StampPositionChange(const PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* table = state.O_POZ_Table2.get();
    if (!table || !table->Active())
        return;
    const QString stamp = ChangeStamp();
    const QString name = GetUserName();
    const QString email = TForm1Settings(state.IniFileName).ReadUser().Email;

    const QList<QByteArray> range = {tip, sbor, tabl, poz, state.RowLetterFirst};
    table->CancelRange();
    table->SetRange(range, range);
    for (table->First(); !table->Eof(); table->Next()) {
        table->Edit();
        table->FieldByName("DATETIME").SetAsText(stamp);
        table->FieldByName("USERNAME").SetAsText(name);
        table->FieldByName("EMAIL").SetAsText(email);
        table->Post();
    }
    table->CancelRange();
}

QString TForm1User::ChangeStampText(const QDateTime& local, int bias)
{
    const QDate d = local.date();
    const QTime t = local.time();
    return QString::asprintf("%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d%4d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second(), bias);
}

int TForm1User::TimeZoneBias(const QTimeZone& zone, const QDateTime& at)
{
    return -zone.standardTimeOffset(at) / 60;
}

QString TForm1User::ChangeStamp()
{
    return ChangeStampText(TDateTimeStr::Now(), TDateTimeStr::SystemBias());
}
