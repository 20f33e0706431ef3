#pragma once
// Runs a command's writes so that a failure's one box opens with the
// command's own text and gives the reason below it: the failure is thrown
// on as an EBaseLocExcept of both (a silent EAbort goes on as it is), for
// the guard around to put the tables back and show.

#include "core/WDbfFile.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"

#include <QString>

#include <exception>
#include <functional>

namespace corrections {

inline void WithFailureHeading(const QString& heading, const std::function<void()>& writes)
{
    const auto failed = [&](const QString& reason) {
        return EBaseLocExcept(heading + QStringLiteral("\n\n") + reason);
    };
    try {
        writes();
    } catch (const EAbort&) {
        throw;
    } catch (const dbf::DbfError& e) {
        throw failed(WDbfFile::FailureText(e));
    } catch (const ELocException& e) {
        throw failed(e.Message());
    } catch (const std::exception& e) {
        throw failed(QString::fromUtf8(e.what()));
    }
}

} // namespace corrections
