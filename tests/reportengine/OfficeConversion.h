#pragma once
// LibreOffice headless for the tests labelled libreoffice: one call converts
// all the files of a test, in a profile of its own; the text of a document
// read from its flat ODT, so that one conversion serves both.

#include <QString>
#include <QStringList>

namespace office {

// The soffice program, empty when it is not installed.
QString program();
// Converts the files into outDir ("fodt", "txt", "fods", ...; infilter for
// workbooks); the converted texts by input, in order, empty on a failure
// (with the reason in error).
QStringList convert(const QStringList& files, const QString& to, const QString& outDir, QString& error,
                    const QString& infilter = {});

// The text of a flat ODT as Writer's plain-text export ("txt") gives it: a
// line a paragraph or heading of the body, tables' cells in order (an empty
// line for each row a cell merged down covers), list items after their
// labels, fields as shown, a note's number; the notes' text, comments,
// frames, headers and footers left out. Not given: a text Writer holds in a
// cell merged down, which the flat ODT drops (its RTF import puts the code
// of a TOC entry there). Empty when the XML is not whole.
QString plainText(const QString& flatOdt);
QStringList plainTexts(const QStringList& flatOdts);

} // namespace office
