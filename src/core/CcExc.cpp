/*
 * Fills in the texts of the calculation exceptions, formats the place of a throw, and shows such
 * an exception to the user, telling it from others by its dynamic type.
 */
#include "core/CcExc.h"

#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

namespace {
const char* const kGeneralText = "Ошибка в расчетном модуле локальной сметы!";
}

CcExc::CcExc() : m_generalText(kGeneralText) {}

CcExc::CcExc(const char* specificText, const Str::CStr& placeText, const Str::CStr& generalText) : CcExc()
{
    InitTexts(placeText, generalText);
    m_specificText = specificText;
    // what() returns a pointer into these bytes, so they are kept in the exception itself.
    m_what = m_specificText.toUtf8();
}

void CcExc::InitTexts(const Str::CStr& placeText, const Str::CStr& generalText)
{
    m_generalText = generalText.isEmpty() ? Str::CStr(kGeneralText) : generalText;
    m_placeText = placeText;
}

Str::CStr CcExc::makePlaceText(const char* buildDate, const char* operation, const char* file, int line)
{
    QString name = QString::fromUtf8(file);
    // The later of the two separators ends the folder part. With neither present both searches
    // give -1, and the name is kept whole from 0.
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    return Str::CStr("Дата сборки: ") + buildDate + '\n' + operation + '\n' + name + ':' + Str::IntToStr(line);
}

bool showCcExc(const std::exception& e, const QString& caption)
{
    const auto* calc = dynamic_cast<const CcExc*>(&e);
    if (!calc)
        return false;
    ui::cursor().reset();
    ui::messageBox(QStringLiteral("Ошибка в расчетном модуле!\n") + calc->GetText(), caption, ui::MsgButtons::Ok,
                   ui::MsgIcon::Warning, 1, true);
    return true;
}
