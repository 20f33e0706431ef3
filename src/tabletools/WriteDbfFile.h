#pragma once
// The one way the dBASE file tools write a file the user chose. A table of the
// open base (under its folder) is written in place through RunCommand: one
// guard, one undo step named by the caption. Any other file is written into a
// complete copy beside it, which is renamed over it only when every write
// went through (Writes::UserFiles, no step), so a failure half way leaves it
// byte for byte as it was. Either way a failure is one box under the caption.
//
// `writes` gets the table open on the file to change (the copy, for a file
// outside the base) and throws to stop. No handle of the caller may hold a
// file outside the base while it runs: its copy is renamed over it.

#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Field;
class Table;
} // namespace dbf

// True when the file lies in the open base's folder or below it.
bool IsBaseFile(TForm1& form, const QString& path);

// Throws, with the box's text, when the field is a memo field: the number of
// its block in the .dbt is never written over.
void RefuseMemoField(const dbf::Field& field);

bool WriteDbfFile(TForm1& form, const QString& path, const QString& caption,
                  const std::function<void(dbf::Table& table)>& writes);
