/*
 * Walks the labour resource file record by record and compares two readings of one grade: the tail
 * of the record's code and the RAZRYAD field. Both are normalised to text first and compared as
 * numbers, so the protocol shows the texts while the test ignores how they are written. The file
 * and its field are checked before the protocol is opened, and the protocol is closed before its
 * state is asked for or it is shown.
 */
#include "checks/CheckRazryad.h"

#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <cmath>

namespace razryad {

QString OfKod(const QString& kod, bool* compared)
{
    // Without a dash this is -1, so the tail starts at 0 and the whole code is read: "35" gives
    // "3.5" and counts as compared.
    const qsizetype dash = kod.lastIndexOf(u'-');
    if (compared)
        *compared = dash != 0;
    if (dash == 0)
        return {};
    const QString tail = kod.mid(dash + 1).trimmed();
    // Its leading digits after an optional sign.
    qsizetype i = 0;
    bool negative = false;
    if (i < tail.size() && (tail[i] == u'+' || tail[i] == u'-')) {
        negative = tail[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    // Only ASCII digits count, and reading stops at the first other character. The bound is tested
    // before a digit is added, so the value stays below 10^12 and cannot overflow.
    for (; i < tail.size() && tail[i].isDigit() && tail[i].unicode() < 128 && value < 100000000000LL; ++i)
        value = value * 10 + (tail[i].unicode() - u'0');
    QString text = QString::number(negative ? -value : value);
    // The sign is not a digit: -12 has two and becomes "-1.2", while -4 has one and stays as it
    // is.
    const qsizetype digits = negative ? text.size() - 1 : text.size();
    if (digits >= 2)
        text.insert(text.size() - 1, u'.');
    return text;
}

QString Stored(const QString& razryad)
{
    QString text = razryad.trimmed();
    // Needed before the conversion to a number, which accepts only "." as the decimal sign.
    text.replace(u',', u'.');
    if (text == QStringLiteral("I"))
        return QStringLiteral("1");
    if (text == QStringLiteral("II"))
        return QStringLiteral("2");
    if (text == QStringLiteral("III"))
        return QStringLiteral("3");
    return text;
}

} // namespace razryad

namespace {

// Text that is no number counts as 0, so an empty stored grade agrees with a code whose tail has
// no digits.
double number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

CheckEngine::Outcome CheckRazryad(TForm1& form, Protocols* protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    WDbfFile files;
    WDbfFile::TablePtr labour;
    if (!files.Open(labour, state.Base.File(schema::TableId::ZPozL).str(), 1))
        return CheckEngine::Outcome::Failed;
    dbf::Field* grade = labour->FindField("RAZRYAD");
    if (!grade) {
        ui::messageBox(QStringLiteral("Проверка невозможна, в базе отсутствует поле \"RAZRYAD\"!"), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return CheckEngine::Outcome::Failed;
    }

    const QString path = state.ProgramFolder + QStringLiteral("Kalmora/protocol_razryad.txt");
    CheckProtocol protocol(path);
    {
        ui::BusyCursor busy;
        if (!protocol.OpenBare(
                QStringLiteral("Протокол проверки соответствия разряда рабочих и машинистов их коду."))) {
            protocol.ShowCannotCreate(state.ProgramTitle);
            return CheckEngine::Outcome::Failed;
        }
        const TForm1KodNormativa codes(form);
        dbf::Field& tip = labour->FieldByName("TIP");
        dbf::Field& sbor = labour->FieldByName("SBOR");
        dbf::Field& tabl = labour->FieldByName("TABL");
        dbf::Field& poz = labour->FieldByName("POZ");
        for (labour->First(); !labour->Eof(); labour->Next()) {
            const QString kod =
                codes.MakeKodNormativa(PositionKey(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes()));
            // This code is left out of the comparison; its tail would otherwise read as grade 1.
            // Upper case lets a lower-case type letter match too.
            if (kod.toUpper() == QStringLiteral("З1000-0001"))
                continue;
            bool compared = false;
            const QString ofKod = razryad::OfKod(kod, &compared);
            if (!compared)
                continue;
            const QString stored = razryad::Stored(grade->AsText());
            // Compared as numbers with a tolerance: a tail 0040 gives "4.0", which agrees with a
            // stored "4".
            if (std::fabs(number(ofKod) - number(stored)) > 1e-7)
                protocol.Line(QStringLiteral("Код %1. Разряд %2 в коде не соответствует разряду %3 в НБ")
                                  .arg(kod, ofKod, stored));
        }
        protocol.Close();
    }
    if (protocol.Clean()) {
        ui::showMessage(QStringLiteral("Проверка успешно закончена."));
        return CheckEngine::Outcome::Success;
    }
    if (protocols)
        protocols->ViewProtocolFile(path);
    return CheckEngine::Outcome::Text;
}
