#pragma once
// The report trees of protocol files of a comparison of two bases: tab-
// separated lines in the OEM code page, read by their number of fields.
//
//   4 fields   a header line (3 a name, 4 a value): the first fills the root
//              (Name, Value, ReportFileName), the others are "Header" children
//              listed before every other child;
//   10 fields  a contents line (field 2 begins, in lower case, with
//              "раздел", "отдел", "подраздел" or "таблица": Code, Name, Type
//              "Contents", Contents "1"), or a data line once field 1 begins
//              with "ГЭСН" or an earlier line was a contents or data line
//              (Code when field 1 is not empty, Old.. 2-5, New.. 7-10, Type
//              "Norm"; field 6 is not read); otherwise ignored;
//   others     ignored.
//
// Fields are trimmed of blanks; every child is added under the empty tag.

#include "core/CcReportElement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CcCustomReports {
public:
    // One tree per existing file, appended in the order of the paths; a
    // missing file is skipped. A file that exists but cannot be read (a
    // folder, no right to read, a read error) gives no tree; its path goes
    // to `unreadable` when given.
    static void LoadProtocols(const QStringList& paths, std::vector<std::unique_ptr<CcReportElement>>& trees,
                              QStringList* unreadable = nullptr);
    // The tree of one file's bytes; reportFileName its name without folder
    // and extension.
    static std::unique_ptr<CcReportElement> ProtocolTree(const QByteArray& oem, const QString& reportFileName);
};
