#include "platform/base/Publisher.h"

#include <QDebug>

namespace publisher_detail {

void warn(const char* what)
{
    qWarning().noquote() << "A subscriber failed:" << what;
}

} // namespace publisher_detail
