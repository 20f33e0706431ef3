/*
 * Rethrows the stored exception to choose the box's text by its type; EAbort returns before any
 * box is shown. The pointer must not be null, as rethrow_exception requires.
 */
#include "ground/StandardException.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/MessageService.h"

void ShowStandardException(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const ELocException& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        // what() is decoded as UTF-8, so texts thrown with non-Latin letters must be in that
        // encoding.
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Неизвестная ошибка");
    }
    // The standard box ends the message with a full stop.
    if (!message.isEmpty() && message.back() > u'.')
        message += u'.';
    ui::messageBox(message, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
}
