#pragma once
// "Печать..." of the pairs list: the norms by resource as a document of the
// report library ("NBNormByRes.xml"), the names of the codes from the open
// base.

#include "protocols/ProtocolList.h"

class ReportLibrary;
class TForm1;

namespace ProtocolList {

// The display name of a code of the open base; empty when it does not split
// or names no position.
QString PositionName(TForm1& form, const QString& code);
// Hands the tree of the pairs to the report library; nothing for no pairs.
// "Ошибка при выпуске формы" when there is no library or it failed.
void PrintPairs(TForm1& form, ReportLibrary* library, const std::vector<Pair>& pairs);

} // namespace ProtocolList
