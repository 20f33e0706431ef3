#pragma once
// The document page of a catalogue folder, as the corrections' deletes reach
// it: an item's anchor removed from the document of the folder it belongs
// to, and that document saved. Until the page is built nothing is provided
// and the deletes pass null.

#include <QString>

class CorrectionsDocument {
public:
    virtual ~CorrectionsDocument() = default;
    // subdir: the folder (its SUBDIR) whose item id is.
    virtual void DeleteAnchor(const QString& subdir, const QString& id) = 0;
    virtual void SaveDocument(const QString& subdir) = 0;
};
