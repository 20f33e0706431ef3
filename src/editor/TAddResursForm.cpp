/*
 * Translates keys, change stamps and status letters into values the dialog can act on or show. The
 * functions keep no state, so each answer depends on the arguments alone. The status functions
 * share one numbering: StatusIndex turns the stored letter into a list index, and StatusLetter and
 * StatusColours take that index back.
 */
#include "editor/TAddResursForm.h"

#include <Qt>

TAddResursForm::KeyCommand TAddResursForm::CommandOfKey(int key, bool ctrl, bool alt, bool leftOfOne, bool completing)
{
    const bool mod = ctrl || alt;
    // Tested before the key code, because the code of this physical key changes with the keyboard
    // layout.
    if (leftOfOne && ctrl)
        return {Command::DropPrefix};
    switch (key) {
    case Qt::Key_Escape:
        // While the completion list is showing, Esc and Enter give no command, so they cannot
        // close or accept the dialog.
        return {completing ? Command::None : Command::Close};
    case Qt::Key_PageDown:
        return {mod ? Command::NextPos : Command::None};
    case Qt::Key_PageUp:
        return {mod ? Command::PrevPos : Command::None};
    case Qt::Key_F1:
        return {Command::Help};
    case Qt::Key_F5:
        return {Command::FocusVersion};
    case Qt::Key_F6:
        return {Command::FocusSostav};
    case Qt::Key_F7:
        return {ctrl ? Command::FocusEdIzm : Command::EdIzmBook};
    case Qt::Key_F8:
        return {Command::Trud4};
    case Qt::Key_F9:
        return {Command::Emkosti};
    case Qt::Key_F10:
        return {Command::Oglavlenie};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {completing ? Command::None : Command::Accept};
    default:
        break;
    }
    // Alt is tested before Ctrl, so Ctrl+Alt+1 chooses the prefix. Ctrl+3 gives FocusCena with
    // index 2.
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        if (alt && key == Qt::Key_1)
            return {Command::ChoosePrefix};
        if (alt && key == Qt::Key_2)
            return {Command::FocusName};
        if (ctrl)
            return {Command::FocusCena, key - Qt::Key_1};
    }
    return {};
}

QString TAddResursForm::DateTimeCaption(const QString& stamp)
{
    const QString s = stamp.trimmed();
    QString date, time, zone;
    // A shorter stamp leaves date, time and zone empty.
    if (s.size() >= 14) {
        date = s.mid(6, 2) + u'-' + s.mid(4, 2) + u'-' + s.left(4);
        time = s.mid(8, 2) + u':' + s.mid(10, 2) + u':' + s.mid(12, 2);
        bool ok = false;
        // A bias of -180 becomes +03:00 and 0 becomes 00:00 without a sign. A missing or
        // unreadable bias leaves the zone empty.
        const int bias = s.mid(14).trimmed().toInt(&ok);
        if (ok) {
            // UTC = local + bias: the zone is the bias with its sign inverted.
            const int minutes = -bias;
            const QString sign = minutes > 0 ? QStringLiteral("+") : minutes < 0 ? QStringLiteral("-") : QString();
            zone = QString::asprintf("%s%2.2d:%2.2d", qPrintable(sign), std::abs(minutes) / 60, std::abs(minutes) % 60);
        }
    }
    return QStringLiteral(" Дата: ") + date + u' ' + time + u' ' + zone;
}

QStringList TAddResursForm::StatusItems()
{
    return {QString(), QStringLiteral("Заявочный"), QStringLiteral("Корзиночный")};
}

int TAddResursForm::StatusIndex(const QString& letter)
{
    const QString l = letter.trimmed();
    if (l.isEmpty())
        return 0;
    if (l == u"З")
        return 1;
    if (l == u"К")
        return 2;
    return -1;
}

QString TAddResursForm::StatusLetter(int index, const QString& stored)
{
    switch (index) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("З");
    case 2:
        return QStringLiteral("К");
    // Index -1 from StatusIndex ends here, so an unknown letter survives a save.
    default:
        return stored.trimmed();
    }
}

TAddResursForm::Colours TAddResursForm::StatusColours(int index)
{
    if (index == 1)
        return {false, 0x008040, 0xFFFFFF};
    if (index == 2)
        return {false, 0x800000, 0xFFFFFF};
    return {};
}
